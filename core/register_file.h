// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "problem_record.h"

namespace tolvane {

// Named scratch integers through which the primitives take and return values.
// Den/Num/Whole are indexed by record position: 0 = A, 1 = B, 2 = R.
struct RegisterFile {
  std::int32_t WorkDen = 0;
  std::int32_t WorkNum = 0;
  std::int32_t WorkWhole = 0;
  std::array<std::int32_t, 3> Den{};
  std::array<std::int32_t, 3> Num{};
  std::array<std::int32_t, 3> Whole{};
  std::int32_t GcdX = 0;
  std::int32_t GcdY = 0;
  std::int32_t GcdResult = 0;

  friend bool operator==(const RegisterFile&, const RegisterFile&) = default;

  std::int32_t& DenA() { return Den[0]; }
  std::int32_t& DenB() { return Den[1]; }
  std::int32_t& DenR() { return Den[2]; }
  std::int32_t& NumA() { return Num[0]; }
  std::int32_t& NumB() { return Num[1]; }
  std::int32_t& NumR() { return Num[2]; }
  std::int32_t& WholeA() { return Whole[0]; }
  std::int32_t& WholeB() { return Whole[1]; }
  std::int32_t& WholeR() { return Whole[2]; }

  // The fractions of two codes into A and B; any whole part is ignored.
  void loadFractions(FractionCode first, FractionCode second) {
    Den[0] = denominatorOf(first);
    Num[0] = numeratorOf(first);
    Den[1] = denominatorOf(second);
    Num[1] = numeratorOf(second);
  }

  // The reduced fraction and whole part of the work registers become the answer R.
  void takeWorkAsAnswer() {
    Den[2] = WorkDen;
    Num[2] = WorkNum;
    Whole[2] = WorkWhole;
  }

  // Positions 0, 1, 2 of the record go to the triples A, B, R.
  void decodeRecord(const ProblemRecord& record) {
    for (int i = 0; i < 3; ++i) {
      const DecodedFraction f = decodeFraction(record.field(i));
      Whole[static_cast<std::size_t>(i)] = f.whole;
      Den[static_cast<std::size_t>(i)] = f.den;
      Num[static_cast<std::size_t>(i)] = f.num;
    }
  }
};

}  // namespace tolvane
