/*
 * Lays out the name line from the page size alone. The Name picture sits at a quarter of the
 * width, an opening bracket just after it and a closing bracket at nine tenths of the width. All
 * three are N = H/46 high and start T = H/30 from the top.
 */
#include "name_header.h"

#include "surface.h"

namespace tolvane::print {

void DrawNameHeader(Canvas& canvas, std::int32_t pageHeight, std::int32_t pageWidth) {
  const std::int32_t H = pageHeight;
  const std::int32_t W = pageWidth;
  const std::int32_t N = H / 46;
  const std::int32_t T = H / 30;
  // About 2N/9 in integer steps: a page 9000 high gives N = 195, 2N/3 = 130, and a bracket width
  // of 43.
  const std::int32_t bracketWidth = ((2 * N) / 3) / 3;
  const std::int32_t wordLeft = W / 4;
  const std::int32_t openLeft = W / 4 + 3 * N;
  const std::int32_t closeLeft = 9 * (W / 10);

  canvas.StretchDraw({wordLeft, T, wordLeft + 3 * N, T + N}, PictureId::Name);
  canvas.StretchDraw({openLeft, T, openLeft + bracketWidth, T + N}, PictureId::OpenParen);
  canvas.StretchDraw({closeLeft, T, closeLeft + bracketWidth, T + N}, PictureId::CloseParen);
}

}  // namespace tolvane::print
