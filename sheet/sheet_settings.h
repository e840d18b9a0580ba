// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "core/settings_table.h"
#include "sheet/sheet_geometry.h"

namespace tolvane::print {

// The main window's settings as printing reads them, at the moment of use:
// everything a run needs to know besides its problems.
struct SheetSettings {
  int maxDen = kMaxDenSetting.defaultValue;
  int maxAnswerDen = kMaxAnswerDenSetting.defaultValue;
  int sheets = kSheetsSetting.defaultValue;
  int maxWhole = kMaxWholeSetting.defaultValue;
  int reductionFilter = kReducedSetting.defaultValue;  // 0 混合, 1 あり, 2 なし
  bool nameLine = kNameLineSetting.defaultValue != 0;
  bool answers = kAnswersSetting.defaultValue != 0;
  int pagePreset = 0;  // 0: the printer's own page; 1–8: fixed presets
  // 解答を別紙に: each sheet without answers, followed by its key (the sheet
  // with answers, marked 解答), whatever `answers` says.
  bool answerKey = kAnswerKeySetting.defaultValue != 0;
  // 印刷前にプレビュー: the window shows the run before it prints; the other media make no preview.
  bool preview = kPreviewSetting.defaultValue != 0;
  // Rows × columns of problems: the １枚あたり choice, its default until one is made.
  SheetGrid grid = kDefaultGrid;
  // 通分: no sign between the operands, the second converted fraction in the
  // answers and no reduction filter. Set by a 通分 category's run, never by the user.
  bool commonDenMode = false;
};

// Each row of the settings table (kSettings) as a value of the settings: a
// number as it is, a choice's index, a switch's 0 or 1. One mapping for every
// medium: the window's controls, the command line, the remembered settings
// and the page go through these.
//
// The setting's value; -1 for a grid that is none of the １枚あたり choices.
int settingValue(const SheetSettings& settings, const Setting& setting);
// Sets the setting to `value`, which must be one the setting allows (Setting::allows).
void setSettingValue(SheetSettings& settings, const Setting& setting, int value);
// A message for the user naming the first setting whose value is not one it
// allows, or a page preset that is none; empty when all are.
std::string settingsProblem(const SheetSettings& settings);

}  // namespace tolvane::print
