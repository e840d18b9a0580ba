// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "fraction.h"
#include "problem_record.h"

namespace tolvane {

// The operation, plus the reduced flag when the answer has a fraction part
// whose denominator differs from the operands' common denominator.
constexpr std::int32_t answerKind(std::int32_t operation, std::int32_t commonDen, const Fraction& answer) {
  return answer.den != commonDen && answer.num > 0 ? operation + kKindReducedFlag : operation;
}

}  // namespace tolvane
