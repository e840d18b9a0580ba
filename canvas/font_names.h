// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace tolvane::print {

// The font families the sheets and the window ask for by name (UTF-8); every
// medium draws them in an installed family that stands in for them.
constexpr std::string_view digitFontName() { return "FC数字書体05"; }
constexpr std::string_view signFontName() { return "FA教科書M"; }
// The answers' labels and the window's proportional captions.
constexpr std::string_view answerLabelFontName() { return "ＭＳ Ｐゴシック"; }
// The window's fixed-width captions.
constexpr std::string_view fixedGothicFontName() { return "ＭＳ ゴシック"; }

// The heading of an answer key page, in the answers' label font.
constexpr std::string_view answerKeyMark() { return "解答"; }
// Between a problem and its answer on an answer key page, in the sign font.
constexpr std::string_view answerEquals() { return "＝"; }

// Each font with every character the sheets print in it: digits, the signs, the answers' labels and the key's mark.
inline std::array<std::pair<std::string_view, std::string>, 3> sheetFontCharacters() {
  return {{{digitFontName(), "0123456789,"},
           {signFontName(), "+-" + std::string(answerEquals())},
           {answerLabelFontName(), "()0123456789" + std::string(answerKeyMark())}}};
}

// A font name the sheets ask for and the installed families that stand in for it.
struct FontSubstitution {
  std::string_view name;
  std::array<std::string_view, 4> substitutes;
};

// Most suitable first; the later entries cover machines without the BIZ UD fonts.
// Widths below: A4 at 1200 dpi, where a digit's step in the answers is 95 px.
inline constexpr std::array<FontSubstitution, 4> kFontSubstitutions{{
    // Answer digits: half an em, 71 px at 142 px, fit the step; UDPGothic's 108 px would not.
    {digitFontName(), {"BIZ UDGothic", "BIZ UDPGothic", "Noto Sans CJK JP", "IPAGothic"}},
    // Signs: "+" is 143 px at 285 px in UDMincho, within the 191 px before the next operand; 239 px in UDPMincho.
    {signFontName(), {"BIZ UDMincho", "BIZ UDPMincho", "Noto Serif CJK JP", "IPAMincho"}},
    // Window captions need it proportional; the sheets' labels, up to 265 px ("(20)" at 106 px) for a room
    // of 213 px, are narrowed to their room when drawn (BIZ UDGothic's 212 px would fit, but not the captions).
    {answerLabelFontName(), {"BIZ UDPGothic", "BIZ UDGothic", "Noto Sans CJK JP", "IPAPGothic"}},
    {fixedGothicFontName(), {"BIZ UDGothic", "BIZ UDPGothic", "Noto Sans CJK JP", "IPAGothic"}},
}};

// The Debian packages that hold the first substitutes, for messages about missing fonts.
inline constexpr std::string_view kFontPackages = "fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho";

}  // namespace tolvane::print
