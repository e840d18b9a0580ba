#pragma once

#include <cstdint>

namespace tolvane::print {

class Canvas;

// The line 名前(                ) at the top of a sheet of the given page size.
void DrawNameHeader(Canvas& canvas, std::int32_t pageHeight, std::int32_t pageWidth);

}  // namespace tolvane::print
