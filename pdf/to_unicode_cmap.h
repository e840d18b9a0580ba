// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace tolvane::print {

// The ToUnicode CMap of a font's glyphs, each with the characters it stands
// for (UTF-16; empty for a glyph that stands for nothing of its own), so that
// a PDF's text can be searched and copied.
std::string toUnicodeCMap(const std::map<std::uint16_t, std::u16string>& texts);

// The same for a simple font's one-byte codes, each standing for one character.
std::string toUnicodeCMap(const std::map<unsigned char, char16_t>& characters);

}  // namespace tolvane::print
