// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "canvas/picture_id.h"

namespace tolvane::print {

class PdfDocument;

// The Type 3 font of one document whose glyphs are pictures: the digits and
// the brackets, so that a number, or a label "(12)", is one text show that
// reads as text. A glyph is a picture in one shape: one em high, as wide as
// the picture drawn at that height, drawing the picture's image (which the
// document holds once) over its box.
class PictureFont {
 public:
  // Whether the picture can be a glyph: a digit or a bracket.
  static bool hasGlyphFor(PictureId picture);

  // The code of the picture drawn `height` high and `width` wide, a new glyph for a new
  // shape; nothing when the font has no code left.
  std::optional<char> code(PictureId picture, int height, int width);
  bool empty() const { return glyphs_.empty(); }

  // Writes the font as object `fontId`, with a ToUnicode map, each glyph
  // drawing the image pictureIds[picture].
  void write(PdfDocument& document, int fontId, const std::array<int, kPictureCount>& pictureIds) const;

 private:
  struct Glyph {
    PictureId picture = PictureId::Digit0;
    std::int64_t width = 0;  // in ten-thousandths of a glyph unit (1000 to the em)
    char code = 0;
  };
  std::vector<Glyph> glyphs_;  // in the order of their codes
};

}  // namespace tolvane::print
