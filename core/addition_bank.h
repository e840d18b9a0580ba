#pragma once

#include <cstdint>

#include "problem_store.h"

namespace tolvane {

// Every unordered pair of base fractions (a fraction with itself included)
// whose reduced sum has a denominator of at most answerLimit, operands in a
// random order. Not shuffled: see shuffleAdditionBank.
void buildAdditionBank(ProblemStore& store, std::int32_t answerLimit);
void shuffleAdditionBank(ProblemStore& store);

}  // namespace tolvane
