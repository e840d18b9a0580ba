#pragma once

#include <cstdint>

namespace tolvane::print {

class Canvas;

// The line 名前(                ) at the top of a sheet of the given page size.
void DrawNameHeader(Canvas& canvas, std::int32_t pageHeight, std::int32_t pageWidth);

// The mark 解答 of an answer key page, in the name line's row right of its
// closing bracket, as high as the name line and never past the page's right edge.
void DrawAnswerKeyMark(Canvas& canvas, std::int32_t pageHeight, std::int32_t pageWidth);

}  // namespace tolvane::print
