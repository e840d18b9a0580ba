// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

namespace tolvane::print {

// The pictures the worksheets draw: digits, signs, the word 名前 and brackets.
// In rows of a kind.
// clang-format off
enum class PictureId {
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Equals, Plus, Minus, Times, Divide,
  Name, OpenParen, CloseParen,
};
// clang-format on

inline constexpr int kPictureCount = 18;

// Also the SVG file stem (pictures/<name>.svg) and the trace name.
constexpr std::string_view pictureName(PictureId id) {
  // clang-format off
  constexpr std::array<std::string_view, kPictureCount> names{
      "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
      "equals", "plus", "minus", "times", "divide", "name", "open", "close"};
  // clang-format on
  return names[static_cast<std::size_t>(id)];
}

constexpr PictureId digitPicture(int digit) {
  return static_cast<PictureId>(static_cast<int>(PictureId::Digit0) + digit);
}

}  // namespace tolvane::print
