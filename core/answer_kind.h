// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "problem_record.h"
#include "register_file.h"

namespace tolvane {

// The operation, plus the reduced flag when the answer R has a fraction part
// whose denominator differs from the operands' common denominator DenA.
inline std::int32_t answerKind(std::int32_t operation, RegisterFile& reg) {
  return reg.DenR() != reg.DenA() && reg.NumR() > 0 ? operation + kKindReducedFlag : operation;
}

}  // namespace tolvane
