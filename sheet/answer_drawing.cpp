// SPDX-License-Identifier: MIT
#include "sheet/answer_drawing.h"

#include <string>

#include "canvas/canvas.h"
#include "canvas/font_names.h"
#include "sheet/fraction_layout.h"
#include "sheet/reading_text.h"

namespace tolvane::print {

namespace {

constexpr int kBarPenWidth = 2;
// The answers beside their problems have the problems' bars.
constexpr int kBesideBarPenWidth = 4;
constexpr std::int32_t kAnswersPerLine = 10;
// The page width is shared out among eleven places, of which ten are used.
constexpr std::int32_t kPlacesPerLine = 11;

// A whole part is written when there is one, and for the value zero.
bool writesWhole(const Fraction& f) { return f.whole > 0 || (f.whole == 0 && f.num == 0); }

// Where a whole part, fraction or mixed number written from X with digit step v ends:
// the right edge of the denominator's digits, or of the whole part when there is no fraction.
std::int32_t textFractionRight(std::int32_t X, const Fraction& f, std::int32_t v) {
  std::int32_t x = X;
  if (f.whole > 0) x += v;
  if (f.whole > 9) x += v;
  if (f.whole > 99) x += v;
  if (f.num == 0) return writesWhole(f) && f.whole == 0 ? X + v : x;
  return x + wholeFractionGap(v) + DenDigitCount(f.den) * v;
}

// Writes a whole part, fraction or mixed number as text with its top line at Y,
// the denominator u lower and the numerator u higher; returns the right edge
// of the denominator's digits, or of the whole part when there is no fraction.
std::int32_t writeTextFraction(Canvas& canvas, std::int32_t X, std::int32_t Y, const Fraction& f, std::int32_t u,
                               std::int32_t v, int barPenWidth = kBarPenWidth) {
  if (writesWhole(f)) canvas.TextOut(X, Y, std::to_string(f.whole));
  if (f.num == 0) return textFractionRight(X, f, v);
  const std::int32_t x = textFractionRight(X, f, v) - DenDigitCount(f.den) * v;

  const std::int32_t denTop = Y + u;
  canvas.TextOut(x, denTop, std::to_string(f.den));
  const FractionBar bar = fractionBar(x, denTop, f.den, v, v, u);
  canvas.setPenWidth(barPenWidth);
  canvas.MoveTo(bar.left, bar.y);
  canvas.LineTo(bar.right, bar.y);
  canvas.TextOut(numeratorLeft(x, f.den, f.num, v), Y - u, std::to_string(f.num));
  return textFractionRight(X, f, v);
}

// "(12)". Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "(" + std::string.
std::string numberLabel(std::int32_t number) {
  std::string label = "(";
  label += std::to_string(number);
  label += ')';
  return label;
}

// Where the first thing writeTextFraction draws from X begins: the whole part,
// or else the fraction bar, which starts left of the denominator.
std::int32_t firstDrawnLeft(std::int32_t X, const Fraction& f, std::int32_t v) {
  if (writesWhole(f)) return X;
  return fractionBar(X + wholeFractionGap(v), 0, f.den, v, v, 0).left;
}

}  // namespace

AnswerPlace answerPlace(const SheetGeometry& g, std::int32_t number, std::int32_t rowsPerSheet) {
  const std::int32_t U = g.LineUnit;
  const std::int32_t V = g.CharUnit;
  const std::int32_t u = U / 2;
  const std::int32_t v = V / 2;
  const std::int32_t line = (number - 1) / kAnswersPerLine;
  const std::int32_t place = number - 1 - kAnswersPerLine * line;
  const std::int32_t base = (rowsPerSheet + 1) * g.RowPitch + g.MarginTop;
  const std::int32_t column = (place * g.W) / kPlacesPerLine;

  AnswerPlace p;
  p.xa = column + g.MarginLeft - 2 * V;
  p.xb = column + g.MarginLeft - v;
  if (line == 0) {
    p.ya = base - U;
    p.yb = base - 2 * u;
  } else if (line == 1) {
    p.ya = base + U;
    p.yb = base + 2 * u;
  } else {
    p.ya = base + 3 * U;
    p.yb = base + 6 * u;
  }
  return p;
}

void DrawAnswerEntry(Canvas& canvas, const ProblemRecord& record, std::int32_t number, std::int32_t rowsPerSheet,
                     const SheetGeometry& geometry, bool commonDenMode) {
  const std::int32_t A = geometry.DigitHeight / 2;
  const std::int32_t u = geometry.LineUnit / 2;
  const std::int32_t v = geometry.CharUnit / 2;
  const AnswerPlace p = answerPlace(geometry, number, rowsPerSheet);
  canvas.beginProblemText(ReadingRole::Answer, answerReading(record, number, commonDenMode));

  canvas.setFontHeight(A);
  canvas.setFontName(answerLabelFontName());
  canvas.setFontHeight(A / 2 + A / 4);
  const Fraction answer = decodeFraction(record.Answer);
  const std::int32_t labelLeft = p.xa - 2 * v - v / 4;
  // A label wider than the room up to its answer is narrowed, never moved.
  canvas.setTextMaxWidth(firstDrawnLeft(p.xa, answer, v) - labelLeft);
  canvas.TextOut(labelLeft, p.ya + u / 3, numberLabel(number));

  canvas.setFontName(digitFontName());
  canvas.setFontHeight(A);
  writeTextFraction(canvas, p.xa, p.ya, answer, u, v);
  if (commonDenMode && answer.num > 0) writeTextFraction(canvas, p.xb, p.yb, decodeFraction(record.Kind), u, v);
  canvas.endProblemText();
}

AnswerBeside answerBeside(const ProblemRecord& record, std::int32_t problemRight, std::int32_t column,
                          const SheetGeometry& g, bool commonDenMode) {
  const Fraction answer = decodeFraction(record.Answer);
  const bool second = commonDenMode && answer.num > 0;
  // The next column's problems begin with their labels at its origin.
  const std::int32_t limit = (column + 1) * g.ColumnPitch + g.MarginLeft - 2 * g.CharUnit;
  AnswerBeside place;
  place.equalsLeft = problemRight + g.CharUnit;
  for (const std::int32_t quarters : {4, 3, 2}) {
    place.quarters = quarters;
    const std::int32_t v = (quarters * g.CharUnit) / 4;
    place.answerLeft = place.equalsLeft + 2 * v;
    std::int32_t right = textFractionRight(place.answerLeft, answer, v);
    if (second) right = textFractionRight(right + v, decodeFraction(record.Kind), v);
    // The last bar reaches a third of a step past its digits.
    if (right + v / 3 <= limit) break;
  }
  return place;
}

void DrawAnswerBeside(Canvas& canvas, const ProblemRecord& record, std::int32_t problemRight, std::int32_t column,
                      std::int32_t originY, const SheetGeometry& g, bool commonDenMode) {
  const AnswerBeside place = answerBeside(record, problemRight, column, g, commonDenMode);
  const std::int32_t F = (place.quarters * g.DigitHeight) / 4;
  const std::int32_t u = (place.quarters * g.LineUnit) / 4;
  const std::int32_t v = (place.quarters * g.CharUnit) / 4;
  // A smaller answer stays centred on the problem's middle line.
  const std::int32_t middle = originY + g.LineUnit + (g.DigitHeight - F) / 2;
  canvas.setFontName(signFontName());
  canvas.setFontHeight(F);
  canvas.TextOut(place.equalsLeft, middle, answerEquals());

  canvas.setFontName(digitFontName());
  const Fraction answer = decodeFraction(record.Answer);
  const std::int32_t right = writeTextFraction(canvas, place.answerLeft, middle, answer, u, v, kBesideBarPenWidth);
  if (!commonDenMode || answer.num == 0) return;
  canvas.TextOut(right + v / 4, middle + u, ",");
  writeTextFraction(canvas, right + v, middle, decodeFraction(record.Kind), u, v, kBesideBarPenWidth);
}

}  // namespace tolvane::print
