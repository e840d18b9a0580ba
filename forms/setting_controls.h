#pragma once

#include <array>

#include "core/settings_table.h"

class QRadioButton;

namespace Ui {
class MainWindow;
}

namespace tolvane::forms {

// The radio items of １枚あたり and of 結果約分, in the order of their choices.
std::array<QRadioButton*, kPerSheetSetting.choices.size()> perSheetItems(const Ui::MainWindow& ui);
std::array<QRadioButton*, kReducedSetting.choices.size()> reductionItems(const Ui::MainWindow& ui);

// Gives the settings' controls their captions, ranges and defaults from the settings table.
void applySettingsTable(Ui::MainWindow& ui);

}  // namespace tolvane::forms
