// SPDX-License-Identifier: MIT
#include "startup_look.h"

#include <QButtonGroup>
#include <array>

#include "core/categories.h"
#include "setting_controls.h"
#include "ui_main_window.h"
#include "window_look.h"

namespace tolvane::forms {

namespace {

// Character heights of the start-up window, in pixels.
constexpr int kFormFontHeight = 12;
constexpr int kLabelFontHeight = 13;
constexpr int kNameFontHeight = 19;

}  // namespace

void applyStartupLook(QWidget& form, Ui::MainWindow& ui, const QButtonGroup& categoryButtons) {
  fillBackground(form, kNavy);
  setTextColour(form, kWhite);
  form.setFont(characterHeightFont(proportionalGothic(), kFormFontHeight));

  for (const NumberControls& number : numberControls(ui))
    number.caption->setFont(characterHeightFont(proportionalGothic(), kLabelFontHeight));
  const std::array<QSpinBox*, 4> spins = spinBoxes(ui);
  for (QSpinBox* spin : spins) {
    // Half-width digits: the proportional face's digits are three quarters of an em wide.
    spin->setFont(characterHeightFont(fixedGothic(), kFormFontHeight));
    // Dark arrows and value on the light box, not the window's white.
    setTextColour(*spin, kBlack);
    setButtonTextColour(*spin, kBlack);
  }
  useSlimSpinButtons(spins, form);
  for (QGroupBox* group : {ui.RadioGroup1, ui.RadioGroup3}) {
    fillBackground(*group, kSkyBlue);
    // Navy on sky blue: white would be barely readable there.
    setTextColour(*group, kNavy);
    group->setFont(characterHeightFont(proportionalGothic(), kLabelFontHeight));
  }
  // The captions over the check boxes paint their own background in the window's colour.
  for (const CaptionedBox& captioned : captionedBoxes(ui)) {
    fillBackground(*captioned.caption, kNavy);
    setTextColour(*captioned.caption, kWhite);
  }
  fillBackground(*ui.name, kSkyBlue);
  ui.name->setFont(characterHeightFont(fixedGothic(), kNameFontHeight, true));
  fillBackground(*ui.CheckBox1, kSkyBlue);
  ui.CheckBox1->setFont(characterHeightFont(fixedGothic(), kFormFontHeight));
  ui.BitBtn1->setFont(characterHeightFont(proportionalGothic(), kFormFontHeight));

  // The four totals by kind of number have maroon captions.
  for (const CategoryInfo& category : categories()) {
    if (category.group == CategoryGroup::AdditionTotals || category.group == CategoryGroup::SubtractionTotals)
      setButtonTextColour(*categoryButtons.button(category.button), kMaroon);
  }

  for (const OptionBox& option : printOptions(ui)) {
    setTextColour(*option.box, kWhite);
    option.box->setFont(characterHeightFont(proportionalGothic(), kFormFontHeight));
  }

  fillBackground(*ui.Label11, kWhite);
  setTextColour(*ui.Label11, kBlack);
  ui.Label11->setFont(characterHeightFont(proportionalGothic(), kLabelFontHeight));
  ui.Label11->adjustSize();
}

}  // namespace tolvane::forms
