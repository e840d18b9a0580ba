// SPDX-License-Identifier: MIT
#pragma once

#include <array>

namespace Ui {
class MainWindow;
}

namespace tolvane::forms {

// What the settings' controls of the main window hold at one moment, in the
// order setting_controls.h lists them, to be put back as a whole.
struct ControlValues {
  std::array<int, 4> numbers{};
  int perSheet = -1;  // the checked item of １枚あたり; -1 for none
  int reduced = -1;   // and of 結果約分
  std::array<bool, 2> captionedBoxes{};
  std::array<bool, 2> printOptions{};

  friend bool operator==(const ControlValues&, const ControlValues&) = default;
};

ControlValues controlValues(const Ui::MainWindow& ui);
// Sets every control to its value; a radio item is clicked, so that its group tells the window.
void setControlValues(Ui::MainWindow& ui, const ControlValues& values);

}  // namespace tolvane::forms
