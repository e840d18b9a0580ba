#pragma once

#include <string>
#include <string_view>

namespace tolvane::print {

// Compression level for every flate stream the PDF output writes. Level 6 was
// measured against 1, 9 and 12 on a 100-sheet run: it gave the smallest file
// for which compressing stays a small part of the run.
inline constexpr int kPdfCompressionLevel = 6;

// `data` in the zlib format that PDF's FlateDecode filter reads.
std::string deflateZlib(std::string_view data, int level = kPdfCompressionLevel);

}  // namespace tolvane::print
