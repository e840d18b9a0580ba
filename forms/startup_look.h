// SPDX-License-Identifier: MIT
#pragma once

class QButtonGroup;
class QWidget;

namespace Ui {
class MainWindow;
}

namespace tolvane::forms {

// The main window's colours and fonts as the start-up window shows them, before
// the layout gives the controls their sizes: navy with white captions, the
// settings on sky blue, the four totals by kind of number in maroon, and the
// start-up version line in black on white.
void applyStartupLook(QWidget& form, Ui::MainWindow& ui, const QButtonGroup& categoryButtons);

}  // namespace tolvane::forms
