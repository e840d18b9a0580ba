// SPDX-License-Identifier: MIT
#include "pdf/to_unicode_cmap.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "pdf/pdf_document.h"

namespace tolvane::print {

namespace {

// Writes the glyph as one 16-bit hex code between angle brackets, the two-byte source code form
// that cMapStart(2) declares.
std::string glyphCode(std::uint16_t glyph) {
  std::string out = "<";
  pdf::appendHex16(out, glyph);
  return out + '>';
}

// Each UTF-16 unit, surrogate halves included, adds its own 16-bit group, so a character outside
// the BMP gives two groups inside one string.
std::string utf16Hex(const std::u16string& text) {
  std::string out = "<";
  for (const char16_t unit : text) pdf::appendHex16(out, unit);
  return out + '>';
}

// A CMap section holds at most 100 entries.
constexpr std::size_t kCMapSectionEntries = 100;

// The CMap around its sections, for codes of `codeBytes` bytes.
std::string cMapStart(int codeBytes) {
  // The codespace range is one byte wide only for codeBytes 1; any other value gets the two-byte
  // range.
  return std::string(
             "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
             "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
             "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
             "1 begincodespacerange\n") +
         (codeBytes == 1 ? "<00> <FF>" : "<0000> <FFFF>") + "\nendcodespacerange\n";
}
// Closes, in reverse order, the begincmap, the dict and the ProcSet begin opened by cMapStart.
constexpr std::string_view kCMapEnd = "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";

}  // namespace

// Consecutive glyphs that stand for consecutive single characters (digits,
// letters) share one bfrange entry, the rest are bfchar entries.
std::string toUnicodeCMap(const std::map<std::uint16_t, std::u16string>& texts) {
  // Ranges and single characters are gathered apart because each section holds one kind only; all
  // bfrange sections are written before the bfchar ones.
  std::vector<std::string> ranges;
  std::vector<std::string> chars;
  // A run continues only while glyph and character both rise by one, each maps to exactly one
  // UTF-16 unit, and neither low byte is 0xFF, so only the last byte varies within a range. For
  // example, glyphs 0x0010..0x0012 mapped to '1','2','3' become one range; a run that reaches
  // glyph 0x00FF ends there.
  const auto extends = [](auto previous, auto next) {
    return next->first == previous->first + 1 && (previous->first & 0xFF) != 0xFF && previous->second.size() == 1 &&
           next->second.size() == 1 && next->second[0] == previous->second[0] + 1 &&
           (previous->second[0] & 0xFF) != 0xFF;
  };
  auto it = texts.begin();
  while (it != texts.end()) {
    // Glyph 0 and glyphs with empty text get no entry at all.
    if (it->first == 0 || it->second.empty()) {
      ++it;
      continue;
    }
    auto last = it;
    while (std::next(last) != texts.end() && extends(last, std::next(last))) ++last;
    if (last == it) {
      chars.push_back(glyphCode(it->first) + ' ' + utf16Hex(it->second));
    } else {
      ranges.push_back(glyphCode(it->first) + ' ' + glyphCode(last->first) + ' ' + utf16Hex(it->second));
    }
    // Resumes after the run, so each glyph lands in exactly one entry.
    it = std::next(last);
  }

  std::string cmap = cMapStart(2);
  const auto appendSections = [&cmap](const std::vector<std::string>& entries, std::string_view kind) {
    // Splits into sections of at most 100 entries: 250 entries give sections of 100, 100 and 50.
    for (std::size_t first = 0; first < entries.size(); first += kCMapSectionEntries) {
      const std::size_t count = std::min(kCMapSectionEntries, entries.size() - first);
      pdf::appendInt(cmap, static_cast<std::int64_t>(count));
      cmap += " begin";
      cmap += kind;
      cmap += '\n';
      for (std::size_t i = first; i < first + count; ++i) cmap += entries[i] + '\n';
      cmap += "end";
      cmap += kind;
      cmap += '\n';
    }
  };
  appendSections(ranges, "bfrange");
  appendSections(chars, "bfchar");
  cmap += kCMapEnd;
  return cmap;
}

// One-byte codes are never merged into ranges; each becomes a bfchar entry.
std::string toUnicodeCMap(const std::map<unsigned char, char16_t>& characters) {
  std::string cmap = cMapStart(1);
  for (auto it = characters.begin(); it != characters.end();) {
    // The remaining entries, capped at 100; the inner loop advances it by exactly count, so the
    // outer loop stops at end.
    const std::size_t count =
        std::min<std::size_t>(kCMapSectionEntries, std::size_t(std::distance(it, characters.end())));
    pdf::appendInt(cmap, static_cast<std::int64_t>(count));
    cmap += " beginbfchar\n";
    for (std::size_t i = 0; i < count; ++i, ++it) {
      // The code's single byte becomes two hex digits, matching the one-byte codespace.
      pdf::appendHex(cmap, std::string_view(reinterpret_cast<const char*>(&it->first), 1));
      cmap += ' ';
      cmap += utf16Hex(std::u16string(1, it->second));
      cmap += '\n';
    }
    cmap += "endbfchar\n";
  }
  cmap += kCMapEnd;
  return cmap;
}

}  // namespace tolvane::print
