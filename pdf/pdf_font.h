// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/font_finder.h"

namespace tolvane::print {

class PdfDocument;

// One font of a PDF file: glyphs and metrics for the canvas, and the subset of
// the glyphs used, embedded when the file is finished.
class PdfFont {
 public:
  // Throws PrintError (message in Japanese naming the file) when the file cannot be read.
  explicit PdfFont(const FontFile& file);
  ~PdfFont();
  PdfFont(const PdfFont&) = delete;
  PdfFont& operator=(const PdfFont&) = delete;

  const std::string& family() const;
  int unitsPerEm() const;

  // The ascent in pixels at this pixel size, the value QFontMetrics::ascent()
  // gives for the same family and pixel size on a high-resolution printer, so
  // that text stands on the same baseline as the painter's.
  int ascent(int pixelSize) const;

  const std::string& path() const;

  // True when every character of the text has a glyph of its own.
  bool canDraw(std::string_view text) const;
  // True when every character's glyph draws something: a damaged font may map
  // a character to an empty outline. (Not for blanks, whose glyphs are empty.)
  bool drawsOutlines(std::string_view text) const;

  struct Glyph {
    std::uint16_t id = 0;      // glyph id in the font file, kept in the subset
    std::int32_t advance = 0;  // shaped advance in font units
  };
  // The glyphs of the text, shaped as Qt shapes it (kerning included), cached
  // per text. Marks the glyphs as used, with the characters they stand for.
  const std::vector<Glyph>& shape(std::string_view text);
  // The glyph's own advance in font units: the width the PDF's /W array states.
  std::int32_t width(std::uint16_t glyph) const;

  bool used() const;

  // Writes the font as object `fontId` (Type0, Identity-H) with its parts:
  // CIDFontType2 with CIDToGIDMap Identity and a /W array of the used glyphs,
  // the font descriptor, the subset font file (FontFile2) and a ToUnicode map.
  void write(PdfDocument& document, int fontId) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tolvane::print
