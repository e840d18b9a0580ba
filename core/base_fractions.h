#pragma once

#include <cstdint>

#include "problem_store.h"

namespace tolvane {

// Every reduced proper fraction num/den with 2 <= den <= maxDen, ordered by
// denominator, then numerator. Records maxDen in store.MaxDenSetting.
void buildBaseFractions(ProblemStore& store, std::int32_t maxDen);

}  // namespace tolvane
