// SPDX-License-Identifier: MIT
#pragma once

class QButtonGroup;

namespace Ui {
class MainWindow;
}

namespace tolvane::forms {

// Gives the laid-out main window's captions, spin values and radio groups the
// largest fonts, at most `cellHeight` high, in which every text fits its room
// on one line. Controls of one kind share one font; the labels take the size of
// their text.
void fitCaptions(Ui::MainWindow& ui, const QButtonGroup& categoryButtons, int cellHeight);

}  // namespace tolvane::forms
