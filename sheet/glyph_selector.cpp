// SPDX-License-Identifier: MIT
#include "sheet/glyph_selector.h"

#include "canvas/canvas.h"

namespace tolvane::print {

// Digits go to digitPicture, and 10 to 14 map to the operator pictures; negative numbers and 15 or
// more give nothing, so a caller can tell an unknown number from a picture.
std::optional<PictureId> glyphPicture(std::int32_t glyphDigit) {
  if (glyphDigit >= 0 && glyphDigit <= 9) return digitPicture(glyphDigit);
  switch (glyphDigit) {
    case 10:
      return PictureId::Equals;
    case 11:
      return PictureId::Plus;
    case 12:
      return PictureId::Minus;
    case 13:
      return PictureId::Times;
    case 14:
      return PictureId::Divide;
    default:
      return std::nullopt;
  }
}

void GlyphSelector::print02Click(std::int32_t glyphDigit) {
  // A number with no picture leaves selected_ as it was, so drawSelected keeps drawing the earlier
  // picture: print02Click(3) then print02Click(20) still draws the 3.
  if (const std::optional<PictureId> picture = glyphPicture(glyphDigit)) selected_ = picture;
}

void GlyphSelector::drawSelected(Canvas& canvas, const Rect& rect) const {
  if (selected_) canvas.StretchDraw(rect, *selected_);
}

}  // namespace tolvane::print
