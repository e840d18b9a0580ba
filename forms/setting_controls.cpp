// SPDX-License-Identifier: MIT
#include "setting_controls.h"

#include "table_text.h"
#include "ui_main_window.h"

namespace tolvane::forms {

namespace {

template <std::size_t N>
void applyChoices(QGroupBox& group, const std::array<QRadioButton*, N>& items, const ChoiceSetting<N>& setting) {
  group.setTitle(tableText(setting.caption));
  for (std::size_t i = 0; i < N; ++i) {
    items[i]->setText(tableText(setting.choices[i].caption));
    items[i]->setToolTip(tableText(setting.choices[i].tooltip));
  }
  items[std::size_t(setting.defaultIndex)]->setChecked(true);
}

}  // namespace

std::array<NumberControls, 4> numberControls(const Ui::MainWindow& ui) {
  return {{{ui.Label1, ui.spinedit1, &kMaxDenSetting},
           {ui.Label2, ui.SpinEdit2, &kMaxAnswerDenSetting},
           {ui.Label3, ui.SpinEdit3, &kSheetsSetting},
           {ui.Label4, ui.SpinEdit4, &kMaxWholeSetting}}};
}

std::array<QSpinBox*, 4> spinBoxes(const Ui::MainWindow& ui) {
  const std::array<NumberControls, 4> numbers = numberControls(ui);
  return {numbers[0].spin, numbers[1].spin, numbers[2].spin, numbers[3].spin};
}

std::array<CaptionedBox, 2> captionedBoxes(const Ui::MainWindow& ui) {
  return {{{ui.Label6, ui.name, &kNameLineSetting}, {ui.Label5, ui.CheckBox1, &kAnswersSetting}}};
}

std::array<OptionBox, 2> printOptions(const Ui::MainWindow& ui) {
  return {{{ui.PreviewCheckBox, &kPreviewSetting}, {ui.AnswerKeyCheckBox, &kAnswerKeySetting}}};
}

std::array<QRadioButton*, kPerSheetSetting.choices.size()> perSheetItems(const Ui::MainWindow& ui) {
  return {ui.RadioGroup1Item0, ui.RadioGroup1Item1, ui.RadioGroup1Item2, ui.RadioGroup1Item3, ui.RadioGroup1Item4};
}

std::array<QRadioButton*, kReducedSetting.choices.size()> reductionItems(const Ui::MainWindow& ui) {
  return {ui.RadioGroup3Item0, ui.RadioGroup3Item1, ui.RadioGroup3Item2};
}

void applySettingsTable(Ui::MainWindow& ui) {
  for (const NumberControls& number : numberControls(ui)) {
    number.caption->setText(tableText(number.setting->caption));
    number.caption->setToolTip(tableText(number.setting->tooltip));
    number.spin->setToolTip(tableText(number.setting->tooltip));
    number.spin->setRange(number.setting->low, number.setting->high);
    number.spin->setValue(number.setting->defaultValue);
  }
  applyChoices(*ui.RadioGroup1, perSheetItems(ui), kPerSheetSetting);
  applyChoices(*ui.RadioGroup3, reductionItems(ui), kReducedSetting);
  for (const CaptionedBox& captioned : captionedBoxes(ui)) {
    captioned.caption->setText(tableText(captioned.setting->caption));
    captioned.box->setChecked(captioned.setting->defaultValue);
  }
  for (const OptionBox& option : printOptions(ui)) {
    option.box->setText(tableText(option.setting->caption));
    option.box->setAccessibleName(tableText(option.setting->caption));
    option.box->setChecked(option.setting->defaultValue);
  }
}

}  // namespace tolvane::forms
