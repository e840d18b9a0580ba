// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tolvane::print {

// Compression level of the PDF output's streams. Measured on 100 sheets of 30
// problems (instructions of the whole run, bytes a page with the tags, without
// them): level 1 151M, 4,444; 4 180M, 4,313; 5 191M, 4,178, 2,492; 6 198M,
// 4,136, 2,447. Level 5 is the cheapest that keeps a page within 4.2 KB, and
// within 2.5 KB without the tags.
inline constexpr int kPdfCompressionLevel = 5;
// Object streams (structure elements, page objects: numbers in a fixed
// pattern) at level 1: on the run above, 18M instructions fewer for 64 bytes a page more.
inline constexpr int kObjectStreamCompressionLevel = 1;

// `data` in the zlib format that PDF's FlateDecode filter reads.
std::string deflateZlib(std::string_view data, int level = kPdfCompressionLevel);

}  // namespace tolvane::print
