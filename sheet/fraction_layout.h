// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tolvane::print {

// Digits a denominator takes: 1 below 10, 2 from 10 to 99, 3 from 100 on.
constexpr std::int32_t DenDigitCount(std::int32_t den) {
  if (den < 10) return 1;
  if (den < 100) return 2;
  return 3;
}

// Left edge of a numerator written over a denominator that starts at x,
// with `step` the width given to one digit: a shorter numerator is moved
// right by half a step per missing digit.
constexpr std::int32_t numeratorLeft(std::int32_t x, std::int32_t den, std::int32_t num, std::int32_t step) {
  if (den < 10) return x;
  if (den < 100) return num < 10 ? x + step / 2 : x;
  if (num < 10) return x + step;
  if (num < 100) return x + step / 2;
  return x;
}

// A fraction bar over the denominator that starts at x with its top at
// denTop; charUnit and lineUnit are the horizontal and vertical units of the
// drawing (a problem's, or half of them in the answer strip).
struct FractionBar {
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t y = 0;
};

constexpr FractionBar fractionBar(std::int32_t x, std::int32_t denTop, std::int32_t den, std::int32_t step,
                                  std::int32_t charUnit, std::int32_t lineUnit) {
  return {x - charUnit / 4, x + DenDigitCount(den) * step + charUnit / 3, denTop - 5 * (lineUnit / 12)};
}

// The gap between a whole part and its fraction.
constexpr std::int32_t wholeFractionGap(std::int32_t charUnit) { return (charUnit / 3) * 2; }

}  // namespace tolvane::print
