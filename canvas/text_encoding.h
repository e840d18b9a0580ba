// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tolvane::print {

// UTF-8 text as the code points it encodes; a malformed sequence stands for
// U+FFFD, one for each byte that cannot start or continue a character.
std::u32string toCodePoints(std::string_view utf8);
// UTF-8 text as UTF-16 code units, with the same replacement.
std::u16string toUtf16(std::string_view utf8);
// UTF-16 code units as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view utf16);

}  // namespace tolvane::print
