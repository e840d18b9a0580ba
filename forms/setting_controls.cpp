#include "setting_controls.h"

#include <tuple>
#include <utility>

#include "table_text.h"
#include "ui_main_window.h"

namespace tolvane::forms {

namespace {

template <std::size_t N>
void applyChoices(QGroupBox& group, const std::array<QRadioButton*, N>& items, const ChoiceSetting<N>& setting) {
  group.setTitle(tableText(setting.caption));
  for (std::size_t i = 0; i < N; ++i) items[i]->setText(tableText(setting.choices[i].caption));
  items[std::size_t(setting.defaultIndex)]->setChecked(true);
}

}  // namespace

std::array<QRadioButton*, kPerSheetSetting.choices.size()> perSheetItems(const Ui::MainWindow& ui) {
  return {ui.RadioGroup1Item0, ui.RadioGroup1Item1, ui.RadioGroup1Item2, ui.RadioGroup1Item3, ui.RadioGroup1Item4};
}

std::array<QRadioButton*, kReducedSetting.choices.size()> reductionItems(const Ui::MainWindow& ui) {
  return {ui.RadioGroup3Item0, ui.RadioGroup3Item1, ui.RadioGroup3Item2};
}

void applySettingsTable(Ui::MainWindow& ui) {
  for (const auto& [label, spin, setting] :
       {std::tuple{ui.Label1, ui.spinedit1, kMaxDenSetting}, std::tuple{ui.Label2, ui.SpinEdit2, kMaxAnswerDenSetting},
        std::tuple{ui.Label3, ui.SpinEdit3, kSheetsSetting}, std::tuple{ui.Label4, ui.SpinEdit4, kMaxWholeSetting}}) {
    label->setText(tableText(setting.caption));
    spin->setRange(setting.low, setting.high);
    spin->setValue(setting.defaultValue);
  }
  applyChoices(*ui.RadioGroup1, perSheetItems(ui), kPerSheetSetting);
  applyChoices(*ui.RadioGroup3, reductionItems(ui), kReducedSetting);

  // 名前 and 答え are captions over their check boxes, which have no text of their own.
  for (const auto& [caption, box, setting] :
       {std::tuple{ui.Label6, ui.name, kNameLineSetting}, std::tuple{ui.Label5, ui.CheckBox1, kAnswersSetting}}) {
    caption->setText(tableText(setting.caption));
    box->setChecked(setting.defaultValue);
  }
  for (const auto& [box, setting] :
       {std::pair{ui.PreviewCheckBox, kPreviewSetting}, std::pair{ui.AnswerKeyCheckBox, kAnswerKeySetting}}) {
    box->setText(tableText(setting.caption));
    box->setAccessibleName(tableText(setting.caption));
    box->setChecked(setting.defaultValue);
  }
}

}  // namespace tolvane::forms
