#pragma once

#include <cstdint>

#include "problem_store.h"

namespace tolvane {

inline constexpr std::int32_t kStartupMaxDen = 25;
inline constexpr std::int32_t kStartupAnswerLimit = 60;

// The one-time build of start-up: base list, addition and subtraction banks
// with their shuffles, then the common-denominator bank.
void buildAllBanks(ProblemStore& store, std::int32_t maxDen = kStartupMaxDen,
                   std::int32_t answerLimit = kStartupAnswerLimit);

}  // namespace tolvane
