// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/problem_record.h"
#include "sheet/sheet_geometry.h"

namespace tolvane::print {

class Canvas;
class GlyphSelector;

// Top-left of a problem: its top line carries the label and the numerators.
struct ProblemOrigin {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

ProblemOrigin problemOrigin(const SheetGeometry& geometry, std::int32_t column, std::int32_t rowOrdinal);

// Draws problem `number` (from 1) of the sheet in column `column` (from 0) as
// the `rowOrdinal`-th problem of that column (from 1). Every digit is selected
// (print02Click) and drawn as a picture; the operands come from OpA and OpB,
// the sign from Kind (none in common-denominator mode). Leaves the font at the
// digit font, DigitHeight high, and the last digit drawn selected. Returns the
// right edge of the last part drawn: the second operand's denominator, or its
// whole part when it has no fraction.
std::int32_t DrawProblemCell(Canvas& canvas, GlyphSelector& glyphs, const ProblemRecord& record, std::int32_t number,
                             std::int32_t column, std::int32_t rowOrdinal, const SheetGeometry& geometry,
                             bool commonDenMode);

}  // namespace tolvane::print
