// SPDX-License-Identifier: MIT
#pragma once

class QButtonGroup;

namespace Ui {
class MainWindow;
}

namespace tolvane::forms {

// Makes the main window usable without seeing it and without a mouse: screen
// readers name each setting by its caption, a click on the caption 名前 or
// 答え is a click on its check box, and Tab goes through the settings first,
// then the category frames in the table's order, so that the first focus is on
// a setting and no key prints by accident; a ring marks the focused control.
void makeAccessible(Ui::MainWindow& ui, const QButtonGroup& categoryButtons);

}  // namespace tolvane::forms
