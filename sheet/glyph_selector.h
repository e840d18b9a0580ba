// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "canvas/picture_id.h"

namespace tolvane::print {

class Canvas;
struct Rect;

// The picture a glyph number stands for: 0–9 the digits, 10 =, 11 +,
// 12 −, 13 ×, 14 ÷; nothing for any other value.
std::optional<PictureId> glyphPicture(std::int32_t glyphDigit);

// Holds the picture last selected; empty until the first valid selection.
class GlyphSelector {
 public:
  // Selects the picture of glyphDigit; any other value keeps the previous one.
  void print02Click(std::int32_t glyphDigit);

  const std::optional<PictureId>& selected() const { return selected_; }

  // Stretches the selected picture into rect; draws nothing while none is selected.
  void drawSelected(Canvas& canvas, const Rect& rect) const;

 private:
  std::optional<PictureId> selected_;
};

}  // namespace tolvane::print
