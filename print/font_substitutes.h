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
inline constexpr std::array<FontSubstitution, 4> kFontSubstitutions{{
    // Digits of the answer strip: fixed-width digits keep the one-step-per-digit layout.
    {u"FC数字書体05", {u"BIZ UDGothic", u"BIZ UDPGothic", u"Noto Sans CJK JP", u"IPAGothic"}},
    {u"FA教科書M", {u"BIZ UDMincho", u"BIZ UDPMincho", u"Noto Serif CJK JP", u"IPAMincho"}},
    {u"ＭＳ Ｐゴシック", {u"BIZ UDPGothic", u"BIZ UDGothic", u"Noto Sans CJK JP", u"IPAPGothic"}},
    {u"ＭＳ ゴシック", {u"BIZ UDGothic", u"BIZ UDPGothic", u"Noto Sans CJK JP", u"IPAGothic"}},
}};

// The Debian packages that hold the first substitutes, for messages about missing fonts.
inline constexpr std::string_view kFontPackages = "fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho";

}  // namespace tolvane::print
