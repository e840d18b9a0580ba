// SPDX-License-Identifier: MIT
#include "command_options.h"

#include <algorithm>

#include "canvas/paper_sizes.h"
#include "core/categories.h"
#include "core/version.h"

namespace tolvane::app {
namespace {

// "（省略時は 25）", "（省略時は出力先の用紙）": a space only before numbers and Latin letters.
std::string whenOmitted(std::string_view value) {
  // Only the first byte is tested, and a byte below 0x80 is ASCII, so "25" gives "（省略時は 25）". A
  // UTF-8 Japanese word starts with a byte of 0x80 or more and gets no space, as does an empty
  // value.
  const bool latin = !value.empty() && static_cast<unsigned char>(value.front()) < 0x80;
  return std::string("（省略時は") + (latin ? " " : "") + std::string(value) + "）";
}

std::string categoryDescription() {
  // The buttons need not be in order in the table, so the lowest and highest are searched for by
  // button. At least one category is needed, because both results are dereferenced.
  const auto [lowest, highest] = std::minmax_element(categories().begin(), categories().end(),
                                                     [](const auto& a, const auto& b) { return a.button < b.button; });
  return "印刷する問題の種類（ボタン番号 " + rangeText(lowest->button, highest->button) + "）";
}

std::string numberDescription(const Setting& setting, std::string_view omitted = {}) {
  // The setting's default number is shown unless `omitted` names something else. The preset passes
  // the destination's paper because its default, 0, stands for no preset rather than a number to
  // show.
  return std::string(setting.caption) + " " + rangeText(setting.low, setting.high) +
         whenOmitted(omitted.empty() ? std::to_string(setting.defaultValue) : std::string(omitted));
}

// "用紙 A4, B5, …（B5, B4 は JIS）": the JIS sizes are those whose media name says so.
std::string paperDescription() {
  // Only the names are kept; the media string is used just to pick them out.
  std::vector<std::string> jis;
  for (const print::PaperSize& paper : print::kPaperSizes)
    if (paper.media.starts_with("jis_")) jis.emplace_back(paper.name);
  return std::string(kPaperSetting.caption) + " " + paperNamesText() + "（" + joined(jis) + " は JIS）" +
         whenOmitted(kDestinationsPaper);
}

// Choices that are numbers ("5, 10, 15") are listed alone, others each with its caption ("any（混合）, yes（あり）").
bool numericChoices(const Setting& setting) {
  // std::all_of is true for an empty range, so a setting with no choices, or a choice whose value
  // is empty, counts as numeric.
  return std::all_of(setting.choices.begin(), setting.choices.end(), [](const Choice& choice) {
    return std::all_of(choice.value.begin(), choice.value.end(), [](char c) { return c >= '0' && c <= '9'; });
  });
}

CommandOption choiceOption(const Setting& setting) {
  const bool numeric = numericChoices(setting);
  std::vector<std::string> values = choiceValues(setting);
  // A non-numeric choice list becomes its own value name, such as "any|yes", so the syntax column
  // shows every allowed word.
  const std::string valueName = numeric ? "N" : joined(values, "|");
  if (!numeric)
    for (std::size_t i = 0; i < values.size(); ++i) values[i] += "（" + std::string(setting.choices[i].caption) + "）";
  const std::string_view name = setting.help.empty() ? setting.caption : setting.help;
  return {
      setting.option,
      {},
      valueName,
      std::string(name) + " " + joined(values) + whenOmitted(setting.choices[std::size_t(setting.defaultValue)].value)};
}

// The settings of one kind that have an option, in the table's order.
template <typename Add>
void forOptions(SettingKind kind, Add add) {
  // A setting with an empty option name has no command-line option and is skipped.
  for (const Setting* setting : kSettings)
    if (setting->kind == kind && !setting->option.empty()) add(*setting);
}

std::vector<CommandOption> makeCommandOptions() {
  // The vector's order is the help's order, and findOption returns the first match in it.
  std::vector<CommandOption> options{
      {kCategoryOption, {}, "N", categoryDescription()},
      {kListOption, {}, {}, "問題の種類の一覧を表示する"},
  };
  forOptions(SettingKind::Number, [&](const Setting& setting) {
    options.push_back({setting.option, {}, "N", numberDescription(setting)});
  });
  options.push_back({kPresetSetting.option, {}, "N", numberDescription(kPresetSetting, kDestinationsPaper)});
  options.push_back({kPaperOption, {}, "NAME", paperDescription()});
  forOptions(SettingKind::Choice, [&](const Setting& setting) { options.push_back(choiceOption(setting)); });
  forOptions(SettingKind::Switch, [&](const Setting& setting) {
    options.push_back({setting.option, {}, {}, std::string(setting.help)});
  });
  for (const DestinationOption& option : kDestinationOptions)
    options.push_back({option.option, {}, std::string(option.valueName), std::string(option.help)});
  options.push_back({kSeedOption, {}, "N", "乱数の種（同じ種と設定なら同じプリントになる）"});
  // Help and version are the only options given a short name here.
  options.push_back({kHelpOption, "h", {}, "この説明を表示する"});
  options.push_back({kVersionOption, "v", {}, "版を表示する"});
  return options;
}

// "-h, --help", "--pdf <FILE>": an option as the help shows it.
std::string optionSyntax(const CommandOption& option) {
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "-" + std::string.
  std::string syntax;
  // For example, "h" and "help" give "-h, --help", and "pdf" with "FILE" gives "--pdf <FILE>".
  if (!option.shortName.empty()) {
    syntax += '-';
    syntax += option.shortName;
    syntax += ", ";
  }
  syntax += dashed(option.name);
  if (!option.valueName.empty()) {
    syntax += " <";
    syntax += option.valueName;
    syntax += '>';
  }
  return syntax;
}

}  // namespace

const std::vector<CommandOption>& commandOptions() {
  // The table is built on the first call only, with thread-safe static initialisation. The
  // pointers findOption returns point into it and stay valid for the rest of the run.
  static const std::vector<CommandOption> options = makeCommandOptions();
  return options;
}

const CommandOption* findOption(std::string_view name) {
  // Without this check, "--=x" would give an empty name that matches every option with an empty
  // shortName.
  if (name.empty()) return nullptr;
  for (const CommandOption& option : commandOptions())
    if (name == option.name || name == option.shortName) return &option;
  return nullptr;
}

std::string helpText() {
  std::size_t width = 0;
  // The width is the longest syntax, so the resize below only pads and never cuts.
  for (const CommandOption& option : commandOptions()) width = std::max(width, optionSyntax(option).size());
  std::string text = "使い方: " + std::string(kProgramName) +
                     " [オプション]\n"
                     "\n"
                     "オプションがなければウィンドウを開きます。" +
                     dashed(kCategoryOption) +
                     " があればウィンドウを開かずに印刷します。\n"
                     "終了状態: 0 印刷した, 1 何も印刷しなかった（理由は標準エラー）, 2 オプションの誤り,\n"
                     "          3 途中まで印刷した（印刷した分は標準出力、理由は標準エラー）\n"
                     "FILE と NAME の値が - で始まるときは --pdf=-x.pdf や ./-x.pdf のように書きます。\n"
                     "\n"
                     "オプション:\n";
  // Option names are ASCII, so padding in bytes lines the descriptions up.
  for (const CommandOption& option : commandOptions()) {
    std::string syntax = optionSyntax(option);
    // Adding 2 leaves at least two spaces between the longest syntax and its description.
    syntax.resize(width + 2, ' ');
    text += "  " + syntax + option.description + "\n";
  }
  return text;
}

std::string versionText() { return std::string(kProgramName) + " " + std::string(kVersion); }

std::string categoryNumbersText() {
  std::vector<std::string> numbers;
  for (const CategoryInfo& c : categories()) numbers.push_back(std::to_string(c.button));
  // The sort compares strings, so buttons 9, 10 and 13 are listed as "10 13 9".
  std::sort(numbers.begin(), numbers.end());
  return joined(numbers, " ");
}

std::string destinationOptionText(Destination destination) {
  for (const DestinationOption& option : kDestinationOptions)
    if (option.destination == destination) return dashed(option.option);
  // The default printer has no option in kDestinationOptions, so it gets an empty string.
  return {};
}

std::string paperNamesText() {
  std::vector<std::string> names;
  names.reserve(print::kPaperSizes.size());
  for (const print::PaperSize& paper : print::kPaperSizes) names.emplace_back(paper.name);
  return joined(names);
}

std::vector<std::string> choiceValues(const Setting& setting) {
  std::vector<std::string> values;
  for (const Choice& choice : setting.choices) values.emplace_back(choice.value);
  return values;
}

std::string dashed(std::string_view name) { return "--" + std::string(name); }

// The separator goes only between items: {"a","b"} gives "a, b", and an empty vector gives "".
std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) text += (i == 0 ? "" : std::string(separator)) + items[i];
  return text;
}

}  // namespace tolvane::app
