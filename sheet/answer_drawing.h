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

}  // namespace tolvane::print
