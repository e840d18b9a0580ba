// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "core/settings_table.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace Ui {
class MainWindow;
}

namespace tolvane::print {
struct SheetSettings;
}

namespace tolvane::forms {

// Which control of the main window shows which setting of the settings table.

// A number: its caption and its spin box.
struct NumberControls {
  QLabel* caption;
  QSpinBox* spin;
  const Setting* setting;
};

// 名前 and 答え: a caption lying over a check box that has no text of its own.
struct CaptionedBox {
  QLabel* caption;
  QCheckBox* box;
  const Setting* setting;
};

// 印刷前にプレビュー and 解答を別紙に: check boxes with their own text.
struct OptionBox {
  QCheckBox* box;
  const Setting* setting;
};

// In the order the window lists them, top to bottom and left to right.
std::array<NumberControls, 4> numberControls(const Ui::MainWindow& ui);
std::array<QSpinBox*, 4> spinBoxes(const Ui::MainWindow& ui);
std::array<CaptionedBox, 2> captionedBoxes(const Ui::MainWindow& ui);
std::array<OptionBox, 2> printOptions(const Ui::MainWindow& ui);
// The radio items of １枚あたり and of 結果約分, in the order of their choices.
std::array<QRadioButton*, kPerSheetSetting.choices.size()> perSheetItems(const Ui::MainWindow& ui);
std::array<QRadioButton*, kReducedSetting.choices.size()> reductionItems(const Ui::MainWindow& ui);

// Any setting of the table through its control: a number, the index of the
// checked choice (-1 for none), a box's 0 or 1.
int controlValue(const Ui::MainWindow& ui, const Setting& setting);
// Shows the value in the setting's control; a choice is clicked, as the teacher would.
void showValue(const Ui::MainWindow& ui, const Setting& setting, int value);
// Every setting as its control shows it.
print::SheetSettings controlSettings(const Ui::MainWindow& ui);

// Gives the settings' controls their captions, explanations, ranges and defaults from the settings table.
void applySettingsTable(Ui::MainWindow& ui);

}  // namespace tolvane::forms
