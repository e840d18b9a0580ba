// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "app/command_options.h"
#include "core/categories.h"

namespace tolvane::app {
namespace {

// An option as given, with its value (empty for an option that takes none).
struct GivenOption {
  const CommandOption* option;
  std::string value;
};

// The arguments sorted into options and the rest.
struct Arguments {
  std::vector<GivenOption> options;  // in the order given
  std::vector<std::string> positional;

  bool isSet(std::string_view name) const {
    return std::any_of(options.begin(), options.end(),
                       [&](const GivenOption& given) { return given.option->name == name; });
  }
  // The value given last.
  std::string value(std::string_view name) const {
    const auto last = std::find_if(options.rbegin(), options.rend(),
                                   [&](const GivenOption& given) { return given.option->name == name; });
    return last != options.rend() ? last->value : std::string();
  }
};

// A file or queue name, or a paper's: a value that may not begin with "-" unless given after "=".
bool takesName(const CommandOption& option) { return option.valueName == "FILE" || option.valueName == "NAME"; }

UsageError missingValue(const std::string& typed) { return {typed + " には値が要ります"}; }

// A number's value never looks like an option: "-" before a digit is a minus sign.
bool looksLikeOption(std::string_view argument) {
  return argument.size() >= 2 && argument.front() == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

UsageError optionLikeValue(const std::string& typed, const CommandOption& option, const std::string& value) {
  std::string ways = typed + "=" + value;
  if (option.valueName == "FILE") ways += " か ./" + value;
  return {missingValue(typed).message + "（「" + value + "」はオプションに見えます。- で始まる名前なら " + ways +
          " と書いてください）"};
}

// Reads the options by the table: "--name" or "-name", the value as the next argument or after "=";
// "--" ends the options. A name given as the next argument may not begin with "-". The error is the first argument at
// fault.
std::variant<Arguments, UsageError> readArguments(const std::vector<std::string>& arguments) {
  Arguments read;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
      read.positional.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string typed = argument.substr(0, equals);
    const CommandOption* option = findOption(std::string_view(typed).substr(typed.starts_with("--") ? 2 : 1));
    if (option == nullptr)
      return UsageError{"不明なオプション「" + typed + "」です（" + dashed(kHelpOption) + " で一覧）"};
    GivenOption given{option, {}};
    if (option->valueName.empty()) {
      if (equals != std::string::npos) return UsageError{typed + " に値は付けられません"};
    } else if (equals != std::string::npos) {
      given.value = argument.substr(equals + 1);
    } else {
      if (i + 1 == arguments.size()) return missingValue(typed);
      given.value = arguments[++i];
      // A forgotten value must not take the next option for one ("--pdf --no-answers", "--category --pdf").
      if (takesName(*option) && given.value.starts_with('-')) return optionLikeValue(typed, *option, given.value);
      if (looksLikeOption(given.value)) return missingValue(typed);
    }
    read.options.push_back(std::move(given));
  }
  return read;
}

UsageError badValue(std::string_view option, std::string_view value, std::string_view allowed) {
  return {dashed(option) + " の値「" + std::string(value) + "」は使えません（使える値: " + std::string(allowed) + "）"};
}

// A whole number in decimal digits, a sign before them and ASCII white space around allowed;
// a minus sign only where the type has negative numbers.
template <typename Int>
std::optional<Int> readInteger(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kSpace) + 1 - first);
  const bool negative = text.starts_with('-');
  if (negative && !std::numeric_limits<Int>::is_signed) return std::nullopt;
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::uint64_t magnitude = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), magnitude).ec != std::errc()) return std::nullopt;
  if (magnitude > std::uint64_t(std::numeric_limits<Int>::max())) return std::nullopt;
  return negative ? Int(-Int(magnitude)) : Int(magnitude);
}

// The value an option gives its setting (a number, a choice's index, a switch turned round), or the error to report.
std::variant<int, UsageError> optionValue(const Setting& setting, std::string_view text) {
  switch (setting.kind) {
    case SettingKind::Number:
      if (const std::optional<int> value = readInteger<int>(text); value && setting.allows(*value)) return *value;
      return UsageError{dashed(setting.option) + " の値「" + std::string(text) + "」は使えません。" +
                        rangeMessage(setting)};
    case SettingKind::Choice: {
      const std::vector<std::string> values = choiceValues(setting);
      const auto found = std::find(values.begin(), values.end(), text);
      if (found == values.end()) return badValue(setting.option, text, joined(values));
      return int(found - values.begin());
    }
    case SettingKind::Switch:
      return 1 - setting.defaultValue;
  }
  return UsageError{};
}

bool sameLetters(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The rest of the settings, read once the category is known; nullopt when all are valid.
std::optional<UsageError> readSettings(const Arguments& given, PrintRequest& request) {
  for (const Setting* setting : kSettings) {
    if (setting->option.empty() || !given.isSet(setting->option)) continue;
    const auto value = optionValue(*setting, given.value(setting->option));
    if (const auto* error = std::get_if<UsageError>(&value)) return *error;
    print::setSettingValue(request.settings, *setting, std::get<int>(value));
  }
  if (given.isSet(kPresetSetting.option)) {
    const auto value = optionValue(kPresetSetting, given.value(kPresetSetting.option));
    if (const auto* error = std::get_if<UsageError>(&value)) return *error;
    request.settings.pagePreset = std::get<int>(value);
  }
  return std::nullopt;
}

// The destination and its paper; nullopt when they are valid.
std::optional<UsageError> readDestination(const Arguments& given, PrintRequest& request) {
  int destinations = 0;
  std::vector<std::string> names;
  for (const DestinationOption& option : kDestinationOptions) {
    names.push_back(dashed(option.option));
    if (!given.isSet(option.option)) continue;
    ++destinations;
    request.destination = option.destination;
    request.target = given.value(option.option);
    if (request.target.empty()) return badValue(option.option, request.target, "空でない名前");
  }
  if (destinations > 1) return UsageError{"出力先は " + joined(names) + " のどれか一つだけにしてください"};

  if (!given.isSet(kPaperOption)) return std::nullopt;
  const std::string text = given.value(kPaperOption);
  const auto named = std::find_if(print::kPaperSizes.begin(), print::kPaperSizes.end(),
                                  [&](const print::PaperSize& paper) { return sameLetters(text, paper.name); });
  if (named == print::kPaperSizes.end()) return badValue(kPaperOption, text, paperNamesText());
  if (given.isSet(kPresetOption))
    return UsageError{dashed(kPaperOption) + " と " + dashed(kPresetOption) +
                      " は一緒に使えません（どちらか一つにしてください）"};
  if (request.destination != Destination::Pdf && request.destination != Destination::Printer)
    return UsageError{dashed(kPaperOption) + " は " + destinationOptionText(Destination::Pdf) + " か " +
                      destinationOptionText(Destination::Printer) + " と一緒に使います"};
  request.paper = named->paper;
  return std::nullopt;
}

}  // namespace

Command parseCommandLine(const std::vector<std::string>& arguments) {
  auto read = readArguments(arguments);
  if (auto* error = std::get_if<UsageError>(&read)) return *error;
  const Arguments& given = std::get<Arguments>(read);
  if (!given.positional.empty()) return UsageError{"余分な引数「" + given.positional.front() + "」があります"};

  if (given.isSet(kHelpOption)) return ShowHelp{helpText()};
  if (given.isSet(kVersionOption)) return ShowVersion{versionText()};
  if (given.isSet(kListOption)) return ListCategories{};
  if (!given.isSet(kCategoryOption)) {
    if (!given.options.empty())
      return UsageError{dashed(given.options.front().option->name) + " は " + dashed(kCategoryOption) +
                        " と一緒に使います"};
    return OpenWindow{};
  }

  PrintRequest request;
  {
    const std::string text = given.value(kCategoryOption);
    const std::optional<int> button = readInteger<int>(text);
    if (!button || findCategory(*button) == nullptr) return badValue(kCategoryOption, text, categoryNumbersText());
    request.category = *button;
  }
  if (auto error = readSettings(given, request)) return *error;
  if (auto error = readDestination(given, request)) return *error;
  if (given.isSet(kSeedOption)) {
    const std::string text = given.value(kSeedOption);
    const std::optional<std::uint64_t> seed = readInteger<std::uint64_t>(text);
    if (!seed)
      return badValue(kSeedOption, text,
                      rangeText(std::uint64_t(0), std::numeric_limits<std::uint64_t>::max()) + " の整数");
    request.seed = seed;
  }
  return request;
}

bool isHeadless(const Command& command) { return !std::holds_alternative<OpenWindow>(command); }

}  // namespace tolvane::app
