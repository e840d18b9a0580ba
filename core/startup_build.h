// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "problem_banks.h"
#include "random_source.h"
#include "settings_table.h"

namespace tolvane {

// The banks are built once for the settings' defaults.
inline constexpr std::int32_t kStartupMaxDen = kMaxDenSetting.defaultValue;
inline constexpr std::int32_t kStartupAnswerLimit = kMaxAnswerDenSetting.defaultValue;

// The one-time build of start-up: base list, addition and subtraction banks
// with their shuffles, then the common-denominator bank. The random source
// goes on to serve the runs that follow.
void buildAllBanks(ProblemBanks& banks, RandomSource& random, std::int32_t maxDen = kStartupMaxDen,
                   std::int32_t answerLimit = kStartupAnswerLimit);

}  // namespace tolvane
