// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tolvane {

// whole × 100000000 + den × 10000 + num. 64-bit so that every whole part the
// settings allow (an addition answer reaches 99) is represented exactly.
using FractionCode = std::int64_t;

inline constexpr FractionCode kWholeUnit = 100000000;
inline constexpr FractionCode kDenUnit = 10000;

struct DecodedFraction {
  std::int32_t whole = 0;
  std::int32_t den = 0;
  std::int32_t num = 0;

  friend constexpr bool operator==(const DecodedFraction&, const DecodedFraction&) = default;
};

constexpr FractionCode encodeFraction(std::int64_t whole, std::int32_t den, std::int32_t num) {
  return whole * kWholeUnit + static_cast<FractionCode>(den) * kDenUnit + num;
}

constexpr DecodedFraction decodeFraction(FractionCode code) {
  return {static_cast<std::int32_t>(code / kWholeUnit), static_cast<std::int32_t>((code % kWholeUnit) / kDenUnit),
          static_cast<std::int32_t>(code % kDenUnit)};
}

// The category commands read a denominator this way; it ignores any whole part.
constexpr std::int32_t denominatorOf(FractionCode code) {
  return static_cast<std::int32_t>((code / kDenUnit) % kDenUnit);
}

constexpr std::int32_t numeratorOf(FractionCode code) { return static_cast<std::int32_t>(code % kDenUnit); }

constexpr std::int32_t wholeOf(FractionCode code) { return static_cast<std::int32_t>(code / kWholeUnit); }

}  // namespace tolvane
