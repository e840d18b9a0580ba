// SPDX-License-Identifier: MIT
#include "sheet/name_header.h"

#include <algorithm>

#include "canvas/canvas.h"
#include "canvas/font_names.h"

namespace tolvane::print {

namespace {

struct NameLine {
  std::int32_t N = 0;  // the line's height
  std::int32_t T = 0;  // its top
  std::int32_t bracketWidth = 0;
  std::int32_t wordLeft = 0;
  std::int32_t openLeft = 0;
  std::int32_t closeLeft = 0;
};

// Every field is a whole-number share of the page. For H 6697 and W 4798 this gives N = 145, T =
// 223, bracketWidth = (290 / 3) / 3 = 32, wordLeft = 1199, openLeft = 1199 + 435 = 1634 and
// closeLeft = 9 × 479 = 4311.
constexpr NameLine nameLine(std::int32_t H, std::int32_t W) {
  NameLine line;
  line.N = H / 46;
  line.T = H / 30;
  line.bracketWidth = ((2 * line.N) / 3) / 3;
  line.wordLeft = W / 4;
  line.openLeft = W / 4 + 3 * line.N;
  line.closeLeft = 9 * (W / 10);
  return line;
}

}  // namespace

void DrawNameHeader(Canvas& canvas, std::int32_t pageHeight, std::int32_t pageWidth) {
  const NameLine line = nameLine(pageHeight, pageWidth);
  const std::int32_t T = line.T;
  const std::int32_t N = line.N;
  // The word is three line heights wide and each bracket is bracketWidth wide, all N high from T.
  // The space between the two brackets is left blank.
  canvas.StretchDraw({line.wordLeft, T, line.wordLeft + 3 * N, T + N}, PictureId::Name);
  canvas.StretchDraw({line.openLeft, T, line.openLeft + line.bracketWidth, T + N}, PictureId::OpenParen);
  canvas.StretchDraw({line.closeLeft, T, line.closeLeft + line.bracketWidth, T + N}, PictureId::CloseParen);
}

void DrawAnswerKeyHeading(Canvas& canvas, std::int32_t pageHeight, std::int32_t pageWidth, std::string_view caption) {
  const NameLine line = nameLine(pageHeight, pageWidth);
  // N is raised to at least 1, so a page under 46 pixels high still gets a nonzero font height,
  // and the caption's 5 N offset still moves right.
  const std::int32_t N = std::max<std::int32_t>(line.N, 1);
  canvas.setFontName(answerLabelFontName());
  canvas.setFontHeight(2 * N);
  canvas.TextOut(line.wordLeft, line.T - N / 2, answerKeyMark());
  // With no caption only the heading is drawn, and the font is left 2 N high.
  if (caption.empty()) return;
  const std::int32_t captionLeft = line.wordLeft + 5 * N;
  canvas.setFontHeight(N);
  canvas.setTextMaxWidth(std::max<std::int32_t>(line.closeLeft - captionLeft, 1));
  canvas.TextOut(captionLeft, line.T, caption);
}

}  // namespace tolvane::print
