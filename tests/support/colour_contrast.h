// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

// Contrast of colours as WCAG 2 measures it.
namespace tolvane::test {

// Text against its background (level AA); arrows, focus rings and other marks.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kMarkContrast = 3.0;

inline double linearChannel(int value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double luminance(const QColor& colour) {
  return 0.2126 * linearChannel(colour.red()) + 0.7152 * linearChannel(colour.green()) +
         0.0722 * linearChannel(colour.blue());
}

inline double contrast(const QColor& a, const QColor& b) {
  const double lighter = std::max(luminance(a), luminance(b));
  const double darker = std::min(luminance(a), luminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

}  // namespace tolvane::test
