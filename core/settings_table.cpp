// SPDX-License-Identifier: MIT
#include "core/settings_table.h"

namespace tolvane {

// Both bounds are inclusive, as in allows for a Number, so the message names the lowest and the
// highest value a user may enter.
std::string rangeMessage(const Setting& setting) {
  return std::string(setting.caption) + "は " + std::to_string(setting.low) + " から " + std::to_string(setting.high) +
         " までの数にしてください。";
}

std::string valueMessage(const Setting& setting) {
  // Only a Number has a range to state; a Choice or a Switch gets the caption with a general
  // message instead.
  if (setting.kind == SettingKind::Number) return rangeMessage(setting);
  return std::string(setting.caption) + "の選び方が正しくありません。";
}

std::string settingProblem(const Setting& setting, int value) {
  // An allowed value gives an empty string, so an empty result means no problem.
  return setting.allows(value) ? std::string() : valueMessage(setting);
}

}  // namespace tolvane
