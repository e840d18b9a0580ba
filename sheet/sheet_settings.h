// SPDX-License-Identifier: MIT
#pragma once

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
  int reductionFilter = kReducedSetting.defaultIndex;  // 0 混合, 1 あり, 2 なし
  bool nameLine = kNameLineSetting.defaultValue;
  bool answers = kAnswersSetting.defaultValue;
  int pagePreset = 0;  // 0: the printer's own page; 1–8: fixed presets
  // 解答を別紙に: each sheet without answers, followed by its key (the sheet
  // with answers, marked 解答), whatever `answers` says.
  bool answerKey = kAnswerKeySetting.defaultValue;
  // Rows × columns of problems: the １枚あたり choice, its default until one is made.
  SheetGrid grid = kDefaultGrid;
  // 通分: no sign between the operands, the second converted fraction in the
  // answers and no reduction filter. Set by a 通分 category's run, never by the user.
  bool commonDenMode = false;
};

}  // namespace tolvane::print
