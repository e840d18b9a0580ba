// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "fraction.h"

namespace tolvane {

// whole × 100000000 + den × 10000 + num. 64-bit so that every whole part the
// settings allow (an addition answer reaches 99) is represented exactly.
using FractionCode = std::int64_t;

inline constexpr FractionCode kWholeUnit = 100000000;
inline constexpr FractionCode kDenUnit = 10000;

constexpr FractionCode encodeFraction(std::int64_t whole, std::int32_t den, std::int32_t num) {
  return whole * kWholeUnit + static_cast<FractionCode>(den) * kDenUnit + num;
}

constexpr FractionCode encodeFraction(const Fraction& f) { return encodeFraction(f.whole, f.den, f.num); }

constexpr Fraction decodeFraction(FractionCode code) {
  return {static_cast<std::int32_t>(code / kWholeUnit), static_cast<std::int32_t>((code % kWholeUnit) / kDenUnit),
          static_cast<std::int32_t>(code % kDenUnit)};
}

// The category commands read a denominator this way; it ignores any whole part.
constexpr std::int32_t denominatorOf(FractionCode code) {
  return static_cast<std::int32_t>((code / kDenUnit) % kDenUnit);
}

constexpr std::int32_t numeratorOf(FractionCode code) { return static_cast<std::int32_t>(code % kDenUnit); }

constexpr std::int32_t wholeOf(FractionCode code) { return static_cast<std::int32_t>(code / kWholeUnit); }

// The fraction part of a code, its whole part left at 0.
constexpr Fraction fractionPartOf(FractionCode code) { return {0, denominatorOf(code), numeratorOf(code)}; }

}  // namespace tolvane
