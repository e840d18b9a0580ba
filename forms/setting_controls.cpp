// SPDX-License-Identifier: MIT
#include "setting_controls.h"

#include <algorithm>
#include <vector>

#include "sheet/sheet_settings.h"
#include "table_text.h"
#include "ui_main_window.h"

namespace tolvane::forms {

namespace {

// The control of one setting: a spin box, radio items or a check box.
struct SettingControl {
  // setting is always set. For the controls that settingControls builds, exactly one of spin,
  // items and box is filled; for a setting with no control, none is.
  const Setting* setting;
  QSpinBox* spin = nullptr;
  std::vector<QRadioButton*> items = {};
  QCheckBox* box = nullptr;
};

// Rebuilt from the window on each call, in this order: the number spin boxes, the per-sheet items,
// the reduction items, the captioned boxes, then the print options.
std::vector<SettingControl> settingControls(const Ui::MainWindow& ui) {
  std::vector<SettingControl> controls;
  for (const NumberControls& number : numberControls(ui)) controls.push_back({number.setting, number.spin});
  const auto perSheet = perSheetItems(ui);
  controls.push_back({&kPerSheetSetting, nullptr, {perSheet.begin(), perSheet.end()}});
  const auto reduction = reductionItems(ui);
  controls.push_back({&kReducedSetting, nullptr, {reduction.begin(), reduction.end()}});
  for (const CaptionedBox& captioned : captionedBoxes(ui))
    controls.push_back({captioned.setting, nullptr, {}, captioned.box});
  for (const OptionBox& option : printOptions(ui)) controls.push_back({option.setting, nullptr, {}, option.box});
  return controls;
}

// Matches by pointer, so setting must be the table's own object, not a copy. A setting with no
// control gets an empty SettingControl, so controlValue returns -1 and showValue changes nothing.
SettingControl controlOf(const Ui::MainWindow& ui, const Setting& setting) {
  const std::vector<SettingControl> controls = settingControls(ui);
  const auto found = std::find_if(controls.begin(), controls.end(),
                                  [&](const SettingControl& control) { return control.setting == &setting; });
  return found != controls.end() ? *found : SettingControl{&setting};
}

// N comes from the item arrays, which perSheetItems and reductionItems size from setting.choices,
// so each item has its choice. setting.defaultValue must lie in 0 to N-1.
template <std::size_t N>
void applyChoices(QGroupBox& group, const std::array<QRadioButton*, N>& items, const Setting& setting) {
  group.setTitle(tableText(setting.caption));
  group.setToolTip(tableText(setting.explanation));
  for (std::size_t i = 0; i < N; ++i) {
    items[i]->setText(tableText(setting.choices[i].caption));
    items[i]->setToolTip(tableText(setting.choices[i].explanation));
  }
  items[std::size_t(setting.defaultValue)]->setChecked(true);
}

}  // namespace

std::array<NumberControls, 4> numberControls(const Ui::MainWindow& ui) {
  return {{{ui.Label1, ui.spinedit1, &kMaxDenSetting},
           {ui.Label2, ui.SpinEdit2, &kMaxAnswerDenSetting},
           {ui.Label3, ui.SpinEdit3, &kSheetsSetting},
           {ui.Label4, ui.SpinEdit4, &kMaxWholeSetting}}};
}

// The same spin boxes as numberControls, in the same order.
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

// The spin box is tried first, then the check box, then the radio items. A radio value is the
// index of the checked item, so the third item checked gives 2.
int controlValue(const Ui::MainWindow& ui, const Setting& setting) {
  const SettingControl control = controlOf(ui, setting);
  if (control.spin != nullptr) return control.spin->value();
  if (control.box != nullptr) return control.box->isChecked() ? 1 : 0;
  const auto checked = std::find_if(control.items.begin(), control.items.end(),
                                    [](const QRadioButton* item) { return item->isChecked(); });
  return checked != control.items.end() ? int(checked - control.items.begin()) : -1;
}

void showValue(const Ui::MainWindow& ui, const Setting& setting, int value) {
  const SettingControl control = controlOf(ui, setting);
  // A spin box clamps the value to the range that applySettingsTable gave it.
  if (control.spin != nullptr) control.spin->setValue(value);
  if (control.box != nullptr) control.box->setChecked(value != 0);
  // click() fires the item's signals as the teacher's click would. A value outside 0 to size-1, or
  // a setting with no radio items, leaves the items untouched.
  if (value >= 0 && value < int(control.items.size())) control.items[std::size_t(value)]->click();
}

// A value the setting does not allow, such as -1 from a group with nothing checked, is skipped, so
// that field keeps the default it has in SheetSettings.
print::SheetSettings controlSettings(const Ui::MainWindow& ui) {
  print::SheetSettings settings;
  for (const Setting* setting : kSettings) {
    if (const int value = controlValue(ui, *setting); setting->allows(value))
      print::setSettingValue(settings, *setting, value);
  }
  return settings;
}

void applySettingsTable(Ui::MainWindow& ui) {
  for (const NumberControls& number : numberControls(ui)) {
    number.caption->setText(tableText(number.setting->caption));
    number.caption->setToolTip(tableText(number.setting->explanation));
    number.spin->setToolTip(tableText(number.setting->explanation));
    // The range is set before the default value, so setValue is not clamped by the spin box's
    // earlier range.
    number.spin->setRange(number.setting->low, number.setting->high);
    number.spin->setValue(number.setting->defaultValue);
  }
  applyChoices(*ui.RadioGroup1, perSheetItems(ui), kPerSheetSetting);
  applyChoices(*ui.RadioGroup3, reductionItems(ui), kReducedSetting);
  for (const CaptionedBox& captioned : captionedBoxes(ui)) {
    captioned.caption->setText(tableText(captioned.setting->caption));
    captioned.caption->setToolTip(tableText(captioned.setting->explanation));
    captioned.box->setToolTip(tableText(captioned.setting->explanation));
    // Any nonzero default checks the box; 0 leaves it unchecked.
    captioned.box->setChecked(captioned.setting->defaultValue != 0);
  }
  for (const OptionBox& option : printOptions(ui)) {
    option.box->setText(tableText(option.setting->caption));
    // The accessible name repeats the caption, so assistive tools read the same words the teacher
    // sees.
    option.box->setAccessibleName(tableText(option.setting->caption));
    option.box->setToolTip(tableText(option.setting->explanation));
    option.box->setChecked(option.setting->defaultValue != 0);
  }
}

}  // namespace tolvane::forms
