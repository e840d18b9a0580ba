#pragma once

#include <string>
#include <string_view>

namespace tolvane::print {

// Compression level of the PDF output's streams. Measured on 100 sheets of 30
// problems (instructions of the whole run, bytes a page): level 1 240M, 5,000;
// 4 287M, 4,534; 5 302M, 4,417; 6 311M, 4,324; 7 330M, 4,291; 9 441M, 4,256.
// Level 6 is where a smaller file starts to cost much more time.
inline constexpr int kPdfCompressionLevel = 6;
// Object streams (structure elements, page objects: numbers in a fixed
// pattern) at level 1: on the run above, 18M instructions fewer for 64 bytes a page more.
inline constexpr int kObjectStreamCompressionLevel = 1;

// `data` in the zlib format that PDF's FlateDecode filter reads.
std::string deflateZlib(std::string_view data, int level = kPdfCompressionLevel);

}  // namespace tolvane::print
