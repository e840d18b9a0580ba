// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace tolvane {

// The worksheet settings the window, the command line and the web page offer.
// Each setting is one row, stated here and nowhere else: its caption, its
// command-line option, its range or choices and default, its explanation for
// the teacher, the key the window keeps it under and the page's name for it.
// Which field of the sheet's settings it sets is sheet/sheet_settings.h's
// settingValue and setSettingValue. Texts are UTF-8.

enum class SettingKind {
  Number,  // a whole number within a range: a spin box, --option N
  Choice,  // one of a few values: radio buttons, --option VALUE; its value is the choice's index
  Switch,  // yes or no: a check box, an option that turns the default round; its value is 0 or 1
};

struct Choice {
  std::string_view caption;           // as on its radio button
  std::string_view value;             // as the command line takes it
  std::string_view explanation = {};  // what choosing it does, for a tooltip or a title
};

struct Setting {
  SettingKind kind = SettingKind::Number;
  std::string_view caption = {};      // as the window labels it
  std::string_view option = {};       // the command line's --option; empty where the command line has none
  std::string_view key = {};          // the window keeps it as sheet/KEY in the settings file
  std::string_view webName = {};      // the page's field and remembered name; empty where the page has none
  std::string_view explanation = {};  // what it decides, for a teacher: a tooltip or a title
  int low = 0;                        // a Number's range
  int high = 0;
  int defaultValue = 0;  // a Number's default, a Choice's default index, a Switch's 0 or 1
  std::span<const Choice> choices = {};
  std::string_view help = {};  // how --help names it when not by its caption; a Switch's: what the option does

  // Whether `value` is one of the setting's: within the range, a choice's index, 0 or 1.
  constexpr bool allows(int value) const {
    switch (kind) {
      case SettingKind::Number:
        return value >= low && value <= high;
      case SettingKind::Choice:
        return value >= 0 && value < int(choices.size());
      case SettingKind::Switch:
        return value == 0 || value == 1;
    }
    return false;
  }
};

inline constexpr Setting kMaxDenSetting{.caption = "問題最大分母",
                                        .option = "max-den",
                                        .key = "max-den",
                                        .webName = "maxDen",
                                        .explanation = "問題の分数の分母を、この数までにします",
                                        .low = 3,
                                        .high = 40,
                                        .defaultValue = 25};
inline constexpr Setting kMaxAnswerDenSetting{.caption = "答え最大分母",
                                              .option = "max-answer-den",
                                              .key = "max-answer-den",
                                              .webName = "maxAnswerDen",
                                              .explanation = "答えの分母が、この数までの問題だけを出します",
                                              .low = 3,
                                              .high = 60,
                                              .defaultValue = 60};
inline constexpr Setting kSheetsSetting{.caption = "作成枚数",
                                        .option = "sheets",
                                        .key = "sheets",
                                        .webName = "sheets",
                                        .explanation = "一度に印刷するプリントの枚数です",
                                        .low = 1,
                                        .high = 100,
                                        .defaultValue = 1};
inline constexpr Setting kMaxWholeSetting{.caption = "最大整数",
                                          .option = "max-whole",
                                          .key = "max-whole",
                                          .webName = "maxWhole",
                                          .explanation = "帯分数の整数部分を、この数までにします",
                                          .low = 2,
                                          .high = 50,
                                          .defaultValue = 7};

// １枚あたり: the index is the problems-per-sheet choice (its grid is in the sheet's layout).
inline constexpr std::array<Choice, 5> kPerSheetChoices{
    {{"  ５題", "5"}, {"１０題", "10"}, {"１５題", "15"}, {"２０題", "20"}, {"３０題", "30"}}};
inline constexpr Setting kPerSheetSetting{.kind = SettingKind::Choice,
                                          .caption = "１枚あたり",
                                          .option = "per-sheet",
                                          .key = "per-sheet",
                                          .webName = "perSheet",
                                          .explanation = "プリント１枚に印刷する問題の数です",
                                          .defaultValue = 1,
                                          .choices = kPerSheetChoices,
                                          .help = "１枚あたりの問題数"};

// 結果約分: the index is SheetSettings::reductionFilter.
inline constexpr std::array<Choice, 3> kReducedChoices{
    {{"混合", "any", "約分する答えの問題と、約分しない答えの問題をまぜて出します"},
     {"あり", "yes", "答えを約分する問題だけを出します"},
     {"なし", "no", "答えを約分しなくてよい問題だけを出します"}}};
inline constexpr Setting kReducedSetting{.kind = SettingKind::Choice,
                                         .caption = "結果約分",
                                         .option = "reduced",
                                         .key = "reduced",
                                         .webName = "reduced",
                                         .explanation = "答えを約分する問題を出すかどうかを選びます",
                                         .defaultValue = 0,
                                         .choices = kReducedChoices};

// The switches' options turn the default round (--no-name unticks 名前, --answer-key ticks 解答を別紙に).
inline constexpr Setting kNameLineSetting{.kind = SettingKind::Switch,
                                          .caption = "名前",
                                          .option = "no-name",
                                          .key = "name-line",
                                          .webName = "nameLine",
                                          .explanation = "プリントの上に、名前を書く欄を印刷します",
                                          .defaultValue = 1,
                                          .help = "名前の欄を印刷しない"};
inline constexpr Setting kAnswersSetting{.kind = SettingKind::Switch,
                                         .caption = "答え",
                                         .option = "no-answers",
                                         .key = "answers",
                                         .webName = "answers",
                                         .explanation = "問題といっしょに、その答えも印刷します",
                                         .defaultValue = 1,
                                         .help = "答えを印刷しない"};
// The page shows every run before it is printed: it has no 印刷前にプレビュー.
inline constexpr Setting kPreviewSetting{.kind = SettingKind::Switch,
                                         .caption = "印刷前にプレビュー",
                                         .key = "preview",
                                         .explanation = "印刷する前に、できあがりを画面で確かめます",
                                         .defaultValue = 0};
inline constexpr Setting kAnswerKeySetting{
    .kind = SettingKind::Switch,
    .caption = "解答を別紙に",
    .option = "answer-key",
    .key = "answer-key",
    .webName = "answerKey",
    .explanation = "答えのない問題のプリントと、その答えを書いた解答のプリントを、組にして印刷します",
    .defaultValue = 0,
    .help = "解答を別紙に: 答えのない問題と、その解答の2ページずつ印刷する"};

// Every setting, in the order the window and the page show them.
inline constexpr std::array kSettings{&kMaxDenSetting,   &kMaxAnswerDenSetting, &kSheetsSetting,   &kMaxWholeSetting,
                                      &kPerSheetSetting, &kReducedSetting,      &kNameLineSetting, &kAnswersSetting,
                                      &kPreviewSetting,  &kAnswerKeySetting};

// The paper a run is printed on: its choices are the papers' table (canvas/),
// so the row names and explains it only; the window chooses it in the printer
// set-up and keeps it with the printer.
inline constexpr Setting kPaperSetting{.kind = SettingKind::Choice,
                                       .caption = "用紙",
                                       .option = "paper",
                                       .webName = "paper",
                                       .explanation = "印刷する紙の大きさです"};

// "問題最大分母は 3 から 40 までの数にしてください。": what a Number's value out of its range is told.
std::string rangeMessage(const Setting& setting);
// What a value the setting does not allow is told: a Number's range message, a choice's or a switch's own.
std::string valueMessage(const Setting& setting);
// The value message when `value` is not one the setting allows; empty when it is.
std::string settingProblem(const Setting& setting, int value);

}  // namespace tolvane
