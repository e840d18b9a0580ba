// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <numeric>

#include "core/fraction_code.h"

// Exact rational arithmetic written for the tests, independent of the
// fraction functions the banks are built with.
struct Exact {
  std::int64_t num = 0;
  std::int64_t den = 1;

  // Reduces by the gcd, so 6/4 becomes 3/2 and equal values compare equal; 0/0 has gcd 0 and
  // becomes 0/1.
  static Exact of(std::int64_t n, std::int64_t d) {
    const std::int64_t g = std::gcd(n, d);
    return g == 0 ? Exact{0, 1} : Exact{n / g, d / g};
  }
  // The mixed number is made improper first: 2 and 1/3 gives 2*3 + 1 = 7, so 7/3.
  static Exact fromCode(tolvane::FractionCode code) {
    const tolvane::Fraction f = tolvane::decodeFraction(code);
    return of(std::int64_t(f.whole) * f.den + f.num, f.den);
  }
  friend Exact operator+(Exact a, Exact b) { return of(a.num * b.den + b.num * a.den, a.den * b.den); }
  friend Exact operator-(Exact a, Exact b) { return of(a.num * b.den - b.num * a.den, a.den * b.den); }
  friend bool operator==(Exact a, Exact b) { return a.num == b.num && a.den == b.den; }
  // Cross-multiplies rather than dividing, so the comparison is exact.
  friend bool operator<(Exact a, Exact b) { return a.num * b.den < b.num * a.den; }
};

inline std::int64_t lcm64(std::int64_t a, std::int64_t b) { return std::lcm(a, b); }
