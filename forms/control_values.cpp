// SPDX-License-Identifier: MIT
#include "control_values.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

#include "setting_controls.h"
#include "ui_main_window.h"

namespace tolvane::forms {

namespace {

// Returns the position of the first checked item in the order the items are given, or -1 when none
// is checked, which is the "none" value ControlValues keeps for perSheet and reduced.
template <typename Items>
int checkedIndex(const Items& items) {
  const auto found =
      std::find_if(items.begin(), items.end(), [](const QRadioButton* item) { return item->isChecked(); });
  return found == items.end() ? -1 : int(found - items.begin());
}

// Clicks the item at `index`; an index outside the items, such as -1 for "none", leaves the group
// exactly as it was.
template <typename Items>
void clickItem(const Items& items, int index) {
  // A click rather than setChecked, so the item's group emits idClicked and RadioGroup1Click takes
  // up the new grid.
  if (index >= 0 && index < int(items.size())) items[std::size_t(index)]->click();
}

}  // namespace

// Reads the controls in the same order setControlValues writes them, so a value taken here and
// handed back returns each control to where it stood.
ControlValues controlValues(const Ui::MainWindow& ui) {
  ControlValues values;
  const std::array<QSpinBox*, 4> spins = spinBoxes(ui);
  for (std::size_t i = 0; i < spins.size(); ++i) values.numbers[i] = spins[i]->value();
  values.perSheet = checkedIndex(perSheetItems(ui));
  values.reduced = checkedIndex(reductionItems(ui));
  const std::array<CaptionedBox, 2> captioned = captionedBoxes(ui);
  for (std::size_t i = 0; i < captioned.size(); ++i) values.captionedBoxes[i] = captioned[i].box->isChecked();
  const std::array<OptionBox, 2> options = printOptions(ui);
  for (std::size_t i = 0; i < options.size(); ++i) values.printOptions[i] = options[i].box->isChecked();
  return values;
}

void setControlValues(Ui::MainWindow& ui, const ControlValues& values) {
  const std::array<QSpinBox*, 4> spins = spinBoxes(ui);
  for (std::size_t i = 0; i < spins.size(); ++i) spins[i]->setValue(values.numbers[i]);
  // When no item was checked (perSheet is -1), the item now checked stays checked.
  clickItem(perSheetItems(ui), values.perSheet);
  clickItem(reductionItems(ui), values.reduced);
  const std::array<CaptionedBox, 2> captioned = captionedBoxes(ui);
  for (std::size_t i = 0; i < captioned.size(); ++i) captioned[i].box->setChecked(values.captionedBoxes[i]);
  const std::array<OptionBox, 2> options = printOptions(ui);
  for (std::size_t i = 0; i < options.size(); ++i) options[i].box->setChecked(values.printOptions[i]);
}

}  // namespace tolvane::forms
