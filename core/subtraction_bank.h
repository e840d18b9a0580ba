#pragma once

#include <cstdint>

#include "problem_store.h"

namespace tolvane {

// Every ordered pair of base fractions whose reduced difference has a
// denominator of at most answerLimit; a smaller minuend borrows a whole 1.
// Not shuffled: see shuffleSubtractionBank.
void buildSubtractionBank(ProblemStore& store, std::int32_t answerLimit);
void shuffleSubtractionBank(ProblemStore& store);

}  // namespace tolvane
