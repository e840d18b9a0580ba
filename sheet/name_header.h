// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace tolvane::print {

class Canvas;

// The line 名前(                ) at the top of a sheet of the given page size.
void DrawNameHeader(Canvas& canvas, std::int32_t pageHeight, std::int32_t pageWidth);

// The heading of an answer key page in place of the name line: 解答, twice the
// name line's height N (H / 46), from the left of the word 名前 (W / 4), centred
// on the name line's row (top T − N / 2, T = H / 30); then `caption`, the run's
// title, N high on the row's top T from 5 N right of the heading, never past the
// name line's closing bracket (9 W / 10). Both in the answers' label font.
void DrawAnswerKeyHeading(Canvas& canvas, std::int32_t pageHeight, std::int32_t pageWidth, std::string_view caption);

}  // namespace tolvane::print
