// SPDX-License-Identifier: MIT
#include "sheet/problem_drawing.h"

#include "canvas/canvas.h"
#include "canvas/font_names.h"
#include "sheet/fraction_layout.h"
#include "sheet/glyph_selector.h"

namespace tolvane::print {

namespace {

// Pen width set before each fraction bar; it is left at this width afterwards.
constexpr int kBarPenWidth = 4;
// Fixed gap above every problem row, not scaled with the page.
constexpr std::int32_t kRowTopOffset = 50;

// Draws one problem's parts left to right from one origin, each method returning the x where the
// next part starts. label must run first, because firstWhole places one-digit whole parts after
// the closing bracket that label records.
class ProblemPainter {
 public:
  ProblemPainter(Canvas& canvas, GlyphSelector& glyphs, const SheetGeometry& g, ProblemOrigin origin)
      : canvas_(canvas), glyphs_(glyphs), g_(g), x0_(origin.x), y0_(origin.y) {}

  void label(std::int32_t number) {
    // The label's digits are 3/7 of a digit width wide and one digit width high. With DigitWidth
    // 78 and DigitHeight 138, s = 33 and b = 17, so label 12 spans x0 + 17 to x0 + 83 and its
    // bracket x0 + 83 to x0 + 100.
    const std::int32_t s = (3 * g_.DigitWidth) / 7;
    const std::int32_t b = g_.DigitHeight / 8;
    const std::int32_t top = y0_;
    const std::int32_t bottom = y0_ + g_.DigitWidth;
    canvas_.StretchDraw({x0_, top, x0_ + b, bottom}, PictureId::OpenParen);
    const std::int32_t xr = pictureNumber(number, x0_ + b, top, s, g_.DigitWidth);
    canvas_.StretchDraw({xr, top, xr + b, bottom}, PictureId::CloseParen);
    closeParenLeft_ = xr;
    bracketWidth_ = b;
  }

  // The first operand's whole part: two digits start at the label's left
  // edge, one digit (or the value zero) right after the label.
  std::int32_t firstWhole(const Fraction& f) {
    if (f.whole >= 10) return wholePart(x0_, f);
    if (f.whole >= 1 || f.num == 0) return wholePart(closeParenLeft_ + bracketWidth_, f);
    // With no whole part but a fraction, the fraction starts at the closing bracket's left edge,
    // before the caller adds its gap.
    return closeParenLeft_;
  }

  // A whole part from x on the middle line, or the digit 0 for the value
  // zero; returns where the fraction part goes.
  std::int32_t wholePart(std::int32_t x, const Fraction& f) {
    const std::int32_t top = middleLine();
    const std::int32_t D = g_.DigitWidth;
    if (f.whole >= 10) {
      pictureNumber(f.whole, x, top, D, g_.DigitHeight);
      return x + 2 * D;
    }
    if (f.whole >= 1) {
      pictureNumber(f.whole, x, top, D, g_.DigitHeight);
      return x + D;
    }
    if (f.whole == 0 && f.num == 0) pictureNumber(0, x, top, D, g_.DigitHeight);
    return x;
  }

  std::int32_t fractionPart(std::int32_t x, const Fraction& f, std::int32_t step) {
    const std::int32_t D = g_.DigitWidth;
    const std::int32_t F = g_.DigitHeight;
    // The denominator sits two line units below the top and the numerator on the top line. The
    // middle line between them carries whole parts and the sign.
    const std::int32_t denTop = y0_ + 2 * g_.LineUnit;
    pictureNumber(f.den, x, denTop, D, F);
    const FractionBar bar = fractionBar(x, denTop, f.den, step, g_.CharUnit, g_.LineUnit);
    canvas_.setPenWidth(kBarPenWidth);
    canvas_.MoveTo(bar.left, bar.y);
    canvas_.LineTo(bar.right, bar.y);
    pictureNumber(f.num, numeratorLeft(x, f.den, f.num, step), y0_, D, F);
    // step is DigitWidth for the first operand and CharUnit for the second, as DrawProblemCell
    // passes them. The advance counts only the denominator's digits.
    return x + DenDigitCount(f.den) * step;
  }

  void sign(std::int32_t x, FractionCode kind) {
    // Only the remainder modulo kKindReducedFlag is compared. Any remainder other than KindAdd or
    // KindSub draws nothing, though the sign font is still set.
    const FractionCode operation = kind % kKindReducedFlag;
    canvas_.setFontName(signFontName());
    canvas_.setFontHeight(g_.DigitHeight);
    if (operation == KindAdd) canvas_.TextOut(x, middleLine(), "+");
    if (operation == KindSub) canvas_.TextOut(x, middleLine(), "-");
  }

 private:
  std::int32_t middleLine() const { return y0_ + g_.LineUnit; }

  void drawDigit(std::int32_t digit, const Rect& rect) {
    glyphs_.print02Click(digit);
    glyphs_.drawSelected(canvas_, rect);
  }

  // A tens picture when value > 9, then the units picture, each `width` wide;
  // returns the right edge of the last one.
  std::int32_t pictureNumber(std::int32_t value, std::int32_t left, std::int32_t top, std::int32_t width,
                             std::int32_t height) {
    // At most tens and units are drawn. For example, 24 at left 1000 with width 78 draws 2 at 1000
    // and 4 at 1078, and returns 1156.
    if (value > 9) {
      drawDigit(value / 10, {left, top, left + width, top + height});
      left += width;
    }
    drawDigit(value % 10, {left, top, left + width, top + height});
    return left + width;
  }

  // References: the painter must not outlive the canvas, selector or geometry it was built with.
  Canvas& canvas_;
  GlyphSelector& glyphs_;
  const SheetGeometry& g_;
  std::int32_t x0_;
  std::int32_t y0_;
  // Zero until label runs.
  std::int32_t closeParenLeft_ = 0;
  std::int32_t bracketWidth_ = 0;
};

}  // namespace

ProblemOrigin problemOrigin(const SheetGeometry& g, std::int32_t column, std::int32_t rowOrdinal) {
  const std::int32_t V = g.CharUnit;
  const std::int32_t U = g.LineUnit;
  // With CharUnit 95, LineUnit 111, ColumnPitch 2159, MarginLeft 479 and RowPitch 511, column 1
  // and row 1 give x = 2159 + 479 − 95 − 47 − 23 = 2473 and y = 511 + 50 + 111 + 37 − 10 = 699.
  return {column * g.ColumnPitch + g.MarginLeft - V - V / 2 - V / 4,
          rowOrdinal * g.RowPitch + kRowTopOffset + U + U / 3 - U / 11};
}

std::int32_t DrawProblemCell(Canvas& canvas, GlyphSelector& glyphs, const ProblemRecord& record, std::int32_t number,
                             std::int32_t column, std::int32_t rowOrdinal, const SheetGeometry& geometry,
                             bool commonDenMode) {
  const std::int32_t V = geometry.CharUnit;
  ProblemPainter painter(canvas, glyphs, geometry, problemOrigin(geometry, column, rowOrdinal));

  painter.label(number);
  canvas.setFontName(digitFontName());
  canvas.setFontHeight(geometry.DigitHeight);

  const Fraction a = decodeFraction(record.OpA);
  // The gap after the first whole part is added even when the operand has no fraction.
  std::int32_t x = painter.firstWhole(a) + wholeFractionGap(V);
  if (a.num > 0) x = painter.fractionPart(x, a, geometry.DigitWidth);

  x += V;
  // Both V gaps are kept in common-denominator mode, so the second operand sits where it would
  // beside a sign.
  if (!commonDenMode) painter.sign(x, record.Kind);
  x += V;
  // sign switched to the sign font. Only the name needs restoring, since both fonts are set
  // DigitHeight high.
  canvas.setFontName(digitFontName());

  const Fraction b = decodeFraction(record.OpB);
  x = painter.wholePart(x, b);
  if (b.num > 0) x = painter.fractionPart(x + wholeFractionGap(V), b, V);
  return x;
}

}  // namespace tolvane::print
