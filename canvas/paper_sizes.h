// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

namespace tolvane::print {

enum class Paper { A4, B5, A3, B4, Letter, Legal };

struct PaperSize {
  Paper paper;
  std::string_view name;     // as the command line takes it (any case)
  std::string_view caption;  // UTF-8, as the window lists it
  std::string_view media;    // PWG self-describing name, CUPS's `media` option
  double height;             // points, portrait
  double width;
};

// In whole points, as Qt and PPD files state them. B5 and B4 are the JIS sizes
// Japanese schools use (182 × 257 mm and 257 × 364 mm), not the ISO ones.
inline constexpr std::array<PaperSize, 6> kPaperSizes{{
    {Paper::A4, "A4", "A4", "iso_a4_210x297mm", 842, 595},
    {Paper::B5, "B5", "B5 (JIS)", "jis_b5_182x257mm", 729, 516},
    {Paper::A3, "A3", "A3", "iso_a3_297x420mm", 1191, 842},
    {Paper::B4, "B4", "B4 (JIS)", "jis_b4_257x364mm", 1032, 729},
    {Paper::Letter, "Letter", "レター", "na_letter_8.5x11in", 792, 612},
    {Paper::Legal, "Legal", "リーガル", "na_legal_8.5x14in", 1008, 612},
}};

constexpr const PaperSize& paperSize(Paper paper) {
  for (const PaperSize& size : kPaperSizes)
    if (size.paper == paper) return size;
  return kPaperSizes.front();
}

}  // namespace tolvane::print
