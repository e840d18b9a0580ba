// SPDX-License-Identifier: MIT
#include "main_window_layout.h"

#include <algorithm>

namespace tolvane::forms {

namespace {

// One column of five category buttons and the grid column, 0 to 3, that they take.
struct CategoryColumnStep {
  std::array<std::string_view, 5> buttons;  // bottom row first
  std::int32_t column;
};

// Rows 6 to 10 of the four columns, filled from the bottom row up.
constexpr std::array<CategoryColumnStep, 4> kCategoryColumns{{
    {{"Button34", "Button33", "Button32", "Button31", "Button30"}, 3},
    {{"Button29", "Button28", "Button27", "Button26", "Button25"}, 2},
    {{"Button24", "Button23", "Button22", "Button21", "Button20"}, 1},
    {{"Button19", "Button18", "Button17", "Button16", "Button15"}, 0},
}};

}  // namespace

// Every place is a whole multiple of the row unit U and the column unit Q, plus small pixel
// offsets. Buttons are 20 pixels shorter than a row and 30 narrower than a column, which leaves
// gaps between neighbours. For example, a 1920 by 1080 screen gives U 70 and Q 283, so each button
// is 253 by 50.
std::vector<ControlPlacement> mainWindowLayout(const LayoutUnits& units) {
  const std::int32_t U = units.U;
  const std::int32_t Q = units.Q;
  const std::int32_t font = units.controlFontHeight;
  const std::int32_t buttonHeight = U - 20;
  const std::int32_t buttonWidth = Q - 30;
  const auto columnLeft = [Q](std::int32_t column) { return column * Q + 20; };

  std::vector<ControlPlacement> layout;
  layout.reserve(45);
  const auto button = [&](std::string_view name, std::int32_t left, std::int32_t top) {
    layout.push_back({name, left, top, buttonHeight, buttonWidth, font, false});
  };

  // Index i 0 is the bottom row, with top 10*U+10, and i 4 is row 6, with top 6*U+10. With U 70
  // these tops run from 710 down to 430.
  for (const CategoryColumnStep& step : kCategoryColumns) {
    for (std::int32_t i = 0; i < 5; ++i)
      button(step.buttons[static_cast<std::size_t>(i)], columnLeft(step.column), (10 - i) * U + 10);
  }
  // These eight buttons fill rows 2 to 5 beside the category columns, each row's top 10 pixels
  // above k*U.
  button("Button10", 20, 4 * U - 10);
  button("Button11", Q + 20, 4 * U - 10);
  button("Button13", 20, 5 * U - 10);
  button("Button14", Q + 20, 5 * U - 10);
  button("Button38", 2 * Q + 20, 5 * U - 10);
  button("Button37", 2 * Q + 20, 4 * U - 10);
  button("Button36", 2 * Q + 20, 3 * U - 10);
  button("Button35", 2 * Q + 20, 2 * U - 10);

  // The four labels step down by half a row from row 1. With U 70, U/2 truncates to 35, giving
  // tops 80, 115, 150 and 185.
  const std::int32_t label1Top = U + 10;
  const std::int32_t label2Top = U + (U / 2) + 10;
  const std::int32_t label3Top = 2 * U + 10;
  const std::int32_t label4Top = 2 * U + (U / 2) + 10;
  layout.push_back({"Label1", 20, label1Top, U - 20, Q / 2, font, false});
  layout.push_back({"Label2", 20, label2Top, U - 20, Q - 40, font, false});
  layout.push_back({"Label3", 20, label3Top, U - 20, Q - 40, font, false});
  layout.push_back({"Label4", 20, label4Top, U - 20, Q - 40, font, false});

  // Each spin box shares its label's top and starts halfway into column 0, to the right of
  // Label1's half-column width.
  const std::int32_t spinLeft = (Q / 2) + 20;
  layout.push_back({"spinedit1", spinLeft, label1Top, U - 20, Q / 4, font, false});
  layout.push_back({"SpinEdit2", spinLeft, label2Top, U - 20, Q / 4, font, false});
  layout.push_back({"SpinEdit3", spinLeft, label3Top, U - 20, Q / 4, font, false});
  layout.push_back({"SpinEdit4", spinLeft, label4Top, U - 20, Q / 4, font, false});

  button("BitBtn1", 3 * Q + 20, 30);
  const std::int32_t nameTop = 20;
  layout.push_back({"name", 2 * Q + 20, nameTop, U - 20, Q / 2, font, false});
  layout.push_back({"CheckBox1", 2 * Q + (Q / 2) - 5, nameTop, U - 20, Q / 2, font, false});
  // These two labels keep their own size and are raised above the controls they overlap.
  layout.push_back({"Label5", 2 * Q + 20 + (Q / 2), 32, std::nullopt, std::nullopt, font, true});
  layout.push_back({"Label6", 2 * Q + (Q / 6), 32, std::nullopt, std::nullopt, font, true});
  layout.push_back({"RadioGroup3", Q + (Q / 2) + 30, 30, 2 * U, (3 * Q) / 7 - 10, font, false});
  layout.push_back({"RadioGroup1", Q + 20, 30, 3 * U, (3 * Q) / 7 + 10, font, false});
  return layout;
}

// Row 11, below the last category row at 10*U+10, holds one checkbox in each half of the window.
std::vector<ControlPlacement> printOptionsLayout(const LayoutUnits& units) {
  const std::int32_t U = units.U;
  const std::int32_t Q = units.Q;
  const std::int32_t top = 11 * U + 10;
  const std::int32_t width = 2 * Q - 40;
  const std::int32_t height = U - 20;
  return {
      {"PreviewCheckBox", 20, top, height, width, units.controlFontHeight, false},
      {"AnswerKeyCheckBox", 2 * Q + 20, top, height, width, units.controlFontHeight, false},
  };
}

// OpenFolderButton and UndoResetButton take the same rectangle. resetSettings shows 元に戻す only
// after showReport has hidden 「フォルダを開く」 for its empty folder.
std::vector<ControlPlacement> sideColumnLayout(const LayoutUnits& units) {
  const std::int32_t U = units.U;
  const std::int32_t Q = units.Q;
  const std::int32_t left = 3 * Q + 20;
  const std::int32_t width = Q - 30;
  const std::int32_t font = units.controlFontHeight;
  return {
      {"StatusLine", left, U + 15, 2 * U - 35, width, font, false},
      {"OpenFolderButton", left, 3 * U - 10, U - 20, width, font, false},
      {"UndoResetButton", left, 3 * U - 10, U - 20, width, font, false},
      {"Button42", left, 4 * U - 10, U - 20, width, font, false},
      {"ResetSettingsButton", left, 5 * U - 10, U - 20, width, font, false},
  };
}

// Rebuilds the whole main layout on each call and searches it in order. Names from
// printOptionsLayout or sideColumnLayout are not in it, so they give nullopt.
std::optional<ControlPlacement> placementOf(const LayoutUnits& units, std::string_view name) {
  const std::vector<ControlPlacement> layout = mainWindowLayout(units);
  const auto found =
      std::find_if(layout.begin(), layout.end(), [name](const ControlPlacement& p) { return p.name == name; });
  if (found == layout.end()) return std::nullopt;
  return *found;
}

// Entry i pairs with heading i in paintFrameHeadings, which is Totals, DifferentDen, SameDen, then
// CommonDen. Reordering these entries moves the headings too.
std::array<FrameRect, 4> groupFrames(const LayoutUnits& units) {
  const std::int32_t U = units.U;
  const std::int32_t Q = units.Q;
  const std::int32_t half = units.halfWidth;
  return {{
      {10, 4 * U - 20, half - 10, 6 * U - 20},
      {10, 6 * U, half - 10, 11 * U},
      {half, 6 * U, units.layoutWidth - 20, 11 * U},
      {half, 2 * U - 20, half + Q - 10, 6 * U - 20},
  }};
}

// On a 1920 by 1080 screen, top is 81 plus 2*U, which is 221. The centred outer window is 1172
// wide at x 374, so left is 374 + 1172 + 10, which is 1556.
HintWindowPlacement hintWindowPlacement(const LayoutUnits& units) {
  const std::int32_t U = units.U;
  const std::int32_t Q = units.Q;
  HintWindowPlacement hint;
  hint.top = units.screenHeight * 15 / 200 + 2 * U;
  // Beside the window, right of its frame: column 3 under the printer set-up
  // button holds controls, and the centred window leaves room on either side.
  const OuterSize outer = mainWindowOuterSize(units);
  hint.left = centredOnScreen(units, outer).x + outer.width + kHintWindowGap;
  hint.height = 4 * U;
  hint.width = (2 * Q) / 3;
  hint.fontHeight = U / 3;
  hint.labelFontHeight = (3 * U) / 7;
  // The hint lines start 25 pixels down, one every half row. With U 70 they fall at 25, 60, 95,
  // 130, 165 and 200.
  for (std::int32_t k = 1; k <= kHintLineCount; ++k)
    hint.labelTops[static_cast<std::size_t>(k - 1)] = ((k - 1) * U) / 2 + 25;
  return hint;
}

}  // namespace tolvane::forms
