// SPDX-License-Identifier: MIT
#include "sheet/sheet_settings.h"

#include <algorithm>
#include <array>

namespace tolvane::print {
namespace {

// Where a row of the settings table lives in SheetSettings.
struct SettingField {
  const Setting* setting;
  // Captureless lambdas convert to these plain function pointers, which lets kFields be constexpr.
  int (*get)(const SheetSettings&);
  void (*set)(SheetSettings&, int);
};

// Each member pointer gets its own instantiation, so every field has its own get and set without
// capturing anything.
template <int SheetSettings::*Member>
constexpr SettingField numberField(const Setting& setting) {
  return {&setting, [](const SheetSettings& s) { return s.*Member; }, [](SheetSettings& s, int v) { s.*Member = v; }};
}

template <bool SheetSettings::*Member>
constexpr SettingField switchField(const Setting& setting) {
  // Switches read as 0 or 1; setting stores true for any nonzero value.
  return {&setting, [](const SheetSettings& s) { return s.*Member ? 1 : 0; },
          [](SheetSettings& s, int v) { s.*Member = v != 0; }};
}

// Searches the choices for an equal grid, so the index follows the table order; for example, 10 ×
// 2 is index 3.
int perSheetIndex(const SheetSettings& settings) {
  const auto found = std::find_if(ProblemsPerSheetChoices.begin(), ProblemsPerSheetChoices.end(),
                                  [&](const ProblemsPerSheetChoice& choice) { return choice.grid == settings.grid; });
  return found == ProblemsPerSheetChoices.end() ? -1 : int(found - ProblemsPerSheetChoices.begin());
}

void setPerSheet(SheetSettings& settings, int index) {
  // An index without a grid leaves the grid as it was.
  if (const std::optional<SheetGrid> grid = problemsPerSheetGrid(index)) settings.grid = *grid;
}

// Entries correspond to the rows of kSettings one to one by key. Their order need not match
// kSettings, since fieldOf searches.
constexpr std::array kFields{
    numberField<&SheetSettings::maxDen>(kMaxDenSetting),
    numberField<&SheetSettings::maxAnswerDen>(kMaxAnswerDenSetting),
    numberField<&SheetSettings::sheets>(kSheetsSetting),
    numberField<&SheetSettings::maxWhole>(kMaxWholeSetting),
    SettingField{&kPerSheetSetting, perSheetIndex, setPerSheet},
    numberField<&SheetSettings::reductionFilter>(kReducedSetting),
    switchField<&SheetSettings::nameLine>(kNameLineSetting),
    switchField<&SheetSettings::answers>(kAnswersSetting),
    switchField<&SheetSettings::preview>(kPreviewSetting),
    switchField<&SheetSettings::answerKey>(kAnswerKeySetting),
};

// A row added to the settings table without its field here does not build. Rows are
// told apart by their keys: the sanitizers' builds do not compare addresses at compile time.
constexpr bool everyRowHasItsField() {
  return std::all_of(kSettings.begin(), kSettings.end(), [](const Setting* setting) {
    return std::count_if(kFields.begin(), kFields.end(),
                         [&](const SettingField& f) { return f.setting->key == setting->key; }) == 1;
  });
}
// Equal sizes plus exactly one field per row rule out both missing and extra entries.
static_assert(kFields.size() == kSettings.size() && everyRowHasItsField());

const SettingField& fieldOf(const Setting& setting) {
  // setting must be one of the kSettings objects themselves, since the match here is by address
  // rather than by key.
  return *std::find_if(kFields.begin(), kFields.end(), [&](const SettingField& f) { return f.setting == &setting; });
}

}  // namespace

int settingValue(const SheetSettings& settings, const Setting& setting) { return fieldOf(setting).get(settings); }

void setSettingValue(SheetSettings& settings, const Setting& setting, int value) {
  fieldOf(setting).set(settings, value);
}

std::string settingsProblem(const SheetSettings& settings) {
  for (const Setting* setting : kSettings) {
    // Rows are checked in kSettings order, and the first message wins.
    if (std::string problem = settingProblem(*setting, settingValue(settings, *setting)); !problem.empty())
      return problem;
  }
  // The page preset is no row of the table, so it is checked here; 0, the printer's own page, is
  // allowed.
  if (settings.pagePreset < 0 || settings.pagePreset >= kPagePresetCount)
    return "用紙の大きさの選び方が正しくありません。";
  return {};
}

}  // namespace tolvane::print
