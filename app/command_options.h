// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "core/settings_table.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_settings.h"

// The options the program takes: the parser reads them and the help lists them
// from the tables here.
namespace tolvane::app {

// The name the help and the version give the program, whatever it was started as.
inline constexpr std::string_view kProgramName = "tolvane";

// Option names, as typed after "--" (or "-"), of the options no setting names.
inline constexpr std::string_view kCategoryOption = "category";
inline constexpr std::string_view kListOption = "list-categories";
inline constexpr std::string_view kPresetOption = "preset";
inline constexpr std::string_view kPaperOption = kPaperSetting.option;
inline constexpr std::string_view kSeedOption = "seed";
inline constexpr std::string_view kHelpOption = "help";
inline constexpr std::string_view kVersionOption = "version";

// What an omitted --preset or --paper leaves.
inline constexpr std::string_view kDestinationsPaper = "出力先の用紙";

// 用紙の大きさ: the fixed presets; 0, the destination's own page, is what leaving it out gives.
inline constexpr Setting kPresetSetting{.caption = "用紙の大きさ",
                                        .option = kPresetOption,
                                        .explanation = "決まった大きさのページに印刷します",
                                        .low = 1,
                                        .high = print::kPagePresetCount - 1,
                                        .defaultValue = 0};

struct DestinationOption {
  std::string_view option;
  std::string_view valueName;
  std::string_view help;
  Destination destination;
};

inline constexpr std::array kDestinationOptions{
    DestinationOption{"pdf", "FILE", "PDF ファイルに出力する", Destination::Pdf},
    DestinationOption{"printer", "NAME", "CUPS のプリンタに出力する", Destination::Printer},
    DestinationOption{"trace", "FILE", "描画の記録をファイルに書く", Destination::Trace},
};

// An option as the parser reads it and the help shows it.
struct CommandOption {
  std::string_view name;       // after "--" or "-"
  std::string_view shortName;  // "h" for -h; empty for most
  std::string valueName;       // "N", "FILE"; empty for an option that takes no value
  std::string description;     // the help's words
};

// Every option the program takes, in the order the help lists them.
const std::vector<CommandOption>& commandOptions();
// The option either of whose names is `name`, or nullptr.
const CommandOption* findOption(std::string_view name);

std::string helpText();
std::string versionText();

// "1〜100"
template <typename Int>
std::string rangeText(Int low, Int high) {
  return std::to_string(low) + "〜" + std::to_string(high);
}
// The category buttons' numbers, "10 11 13 …".
std::string categoryNumbersText();
// "--pdf", the option a destination is given by.
std::string destinationOptionText(Destination destination);
// "A4, B5, A3, B4, Letter, Legal"
std::string paperNamesText();
// "--name"
std::string dashed(std::string_view name);
// The values a choice setting's option takes, in the order of its choices.
std::vector<std::string> choiceValues(const Setting& setting);

// The items with the separator between them.
std::string joined(const std::vector<std::string>& items, std::string_view separator = ", ");

}  // namespace tolvane::app
