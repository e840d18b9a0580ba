// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

namespace tolvane {

// The worksheet settings as the window, the command line and the web page
// offer them: each setting's caption, command-line option, range and default,
// stated here and nowhere else. Texts are UTF-8.

// A number the user sets within a range (a spin box, --option N).
struct NumberSetting {
  std::string_view caption;  // as the window labels it
  std::string_view option;   // the command line's --option
  int low = 0;
  int high = 0;
  int defaultValue = 0;
  std::string_view tooltip = {};  // what the number decides, for a tooltip or a title
};

inline constexpr NumberSetting kMaxDenSetting{
    "問題最大分母", "max-den", 3, 40, 25, "問題の分数の分母を、この数までにします"};
inline constexpr NumberSetting kMaxAnswerDenSetting{
    "答え最大分母", "max-answer-den", 3, 60, 60, "答えの分母が、この数までの問題だけを出します"};
inline constexpr NumberSetting kSheetsSetting{"作成枚数", "sheets", 1, 100, 1, "一度に印刷するプリントの枚数です"};
inline constexpr NumberSetting kMaxWholeSetting{"最大整数", "max-whole", 2,
                                                50,         7,           "帯分数の整数部分を、この数までにします"};

// One of a few values (radio buttons, --option VALUE).
struct Choice {
  std::string_view caption;  // as on its radio button
  std::string_view value;    // as the command line takes it
  std::string_view tooltip = {};
};

template <std::size_t N>
struct ChoiceSetting {
  std::string_view caption;
  std::string_view option;
  std::array<Choice, N> choices;
  int defaultIndex = 0;
  std::string_view help = {};  // how --help names the setting, when not by its caption
};

// 結果約分: the index is SheetSettings::reductionFilter.
inline constexpr ChoiceSetting<3> kReducedSetting{
    "結果約分",
    "reduced",
    {{{"混合", "any", "約分する答えの問題と、約分しない答えの問題をまぜて出します"},
      {"あり", "yes", "答えを約分する問題だけを出します"},
      {"なし", "no", "答えを約分しなくてよい問題だけを出します"}}},
    0};

// １枚あたり: the index is the problems-per-sheet choice (its grid is in the sheet's layout).
inline constexpr ChoiceSetting<5> kPerSheetSetting{
    "１枚あたり",
    "per-sheet",
    {{{"  ５題", "5"}, {"１０題", "10"}, {"１５題", "15"}, {"２０題", "20"}, {"３０題", "30"}}},
    1,
    "１枚あたりの問題数"};

// A yes-or-no setting (a check box); the option turns the default round
// (--no-name unticks 名前, --answer-key ticks 解答を別紙に).
struct SwitchSetting {
  std::string_view caption;
  std::string_view option;
  bool defaultValue = false;
  std::string_view help;  // what the option does, for --help
};

inline constexpr SwitchSetting kNameLineSetting{"名前", "no-name", true, "名前の欄を印刷しない"};
inline constexpr SwitchSetting kAnswersSetting{"答え", "no-answers", true, "答えを印刷しない"};
inline constexpr SwitchSetting kAnswerKeySetting{"解答を別紙に", "answer-key", false,
                                                 "解答を別紙に: 答えのない問題と、その解答の2ページずつ印刷する"};
inline constexpr SwitchSetting kPreviewSetting{"印刷前にプレビュー", "", false, ""};

}  // namespace tolvane
