// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/problem_record.h"
#include "sheet/sheet_geometry.h"

namespace tolvane::print {

class Canvas;

// Where the answer of problem `number` is written in the strip below the problems.
struct AnswerPlace {
  std::int32_t xa = 0;  // the answer; its label stands to the left
  std::int32_t ya = 0;
  std::int32_t xb = 0;  // the second fraction in common-denominator mode
  std::int32_t yb = 0;
};

AnswerPlace answerPlace(const SheetGeometry& geometry, std::int32_t number, std::int32_t rowsPerSheet);

// Writes "(number)" and the answer of the record in the strip; in
// common-denominator mode also the second converted fraction (from Kind)
// when the first has a fraction part. Leaves the font at the digit font,
// half the DigitHeight high.
void DrawAnswerEntry(Canvas& canvas, const ProblemRecord& record, std::int32_t number, std::int32_t rowsPerSheet,
                     const SheetGeometry& geometry, bool commonDenMode);

// On an answer key page, the answer written after its problem (column
// `column`, top line originY), whose last part ends at `problemRight`: 「＝」 in
// the sign font from problemRight + CharUnit, then the answer in the digit
// font from two steps further, its whole part on the problem's middle line,
// numerator and denominator a line higher and lower, the bar as thick as the
// problem's; in common-denominator mode both converted fractions, the second
// after a comma (「＝ 14/24, 9/24」). At the problem's size (DigitHeight high,
// a digit's step CharUnit, lines LineUnit apart) when the answer ends, bar
// included, at least 2 CharUnit before the next column's origin; else at 3/4
// of it, else at 1/2, centred on the middle line.
struct AnswerBeside {
  std::int32_t equalsLeft = 0;
  std::int32_t answerLeft = 0;
  std::int32_t quarters = 4;  // the size, in quarters of the problem's
};

AnswerBeside answerBeside(const ProblemRecord& record, std::int32_t problemRight, std::int32_t column,
                          const SheetGeometry& geometry, bool commonDenMode);

void DrawAnswerBeside(Canvas& canvas, const ProblemRecord& record, std::int32_t problemRight, std::int32_t column,
                      std::int32_t originY, const SheetGeometry& geometry, bool commonDenMode);

}  // namespace tolvane::print
