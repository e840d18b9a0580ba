#pragma once

namespace tolvane::print {

// The main window's settings as printing reads them, at the moment of use.
struct SheetSettings {
  int maxDen = 25;          // 問題最大分母 (3–40)
  int maxAnswerDen = 60;    // 答え最大分母 (3–60)
  int sheets = 1;           // 作成枚数 (1–100)
  int maxWhole = 7;         // 最大整数 (2–50)
  int reductionFilter = 0;  // 結果約分: 0 混合, 1 あり, 2 なし
  bool nameLine = true;     // 名前
  bool answers = true;      // 答え
  int pagePreset = 0;       // 0: the printer's own page; 1–8: fixed presets
  // 解答を別紙に: each sheet without answers, followed by its key (the sheet
  // with answers, marked 解答), whatever `answers` says.
  bool answerKey = false;
};

}  // namespace tolvane::print
