#pragma once

#include <array>
#include <string_view>

namespace tolvane::print {

// A font name the worksheets ask for and the installed families that stand in for it.
struct FontSubstitution {
  std::u16string_view name;
  std::array<std::u16string_view, 4> substitutes;
};

// Most suitable first; the later entries cover machines without the BIZ UD fonts.
// Widths below: A4 at 1200 dpi, where a digit's step in the answers is 95 px.
inline constexpr std::array<FontSubstitution, 4> kFontSubstitutions{{
    // Answer digits: half an em, 71 px at 142 px, fit the step; UDPGothic's 108 px would not.
    {u"FC数字書体05", {u"BIZ UDGothic", u"BIZ UDPGothic", u"Noto Sans CJK JP", u"IPAGothic"}},
    // Signs: "+" is 143 px at 285 px in UDMincho, within the 191 px before the next operand; 239 px in UDPMincho.
    {u"FA教科書M", {u"BIZ UDMincho", u"BIZ UDPMincho", u"Noto Serif CJK JP", u"IPAMincho"}},
    // Window captions need it proportional; the sheets' labels, up to 265 px ("(20)" at 106 px) for a room
    // of 213 px, are narrowed to their room when drawn (BIZ UDGothic's 212 px would fit, but not the captions).
    {u"ＭＳ Ｐゴシック", {u"BIZ UDPGothic", u"BIZ UDGothic", u"Noto Sans CJK JP", u"IPAPGothic"}},
    {u"ＭＳ ゴシック", {u"BIZ UDGothic", u"BIZ UDPGothic", u"Noto Sans CJK JP", u"IPAGothic"}},
}};

// The Debian packages that hold the first substitutes, for messages about missing fonts.
inline constexpr std::string_view kFontPackages = "fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho";

}  // namespace tolvane::print
