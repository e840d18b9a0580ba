// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "canvas/paper_sizes.h"
#include "core/settings_table.h"

namespace tolvane::print {

class Printer;

// The integer layout quantities of one printed sheet, in device pixels.
struct SheetGeometry {
  std::int32_t H = 0;  // page height
  std::int32_t W = 0;  // page width
  std::int32_t MarginLeft = 0;
  std::int32_t MarginTop = 0;
  std::int32_t RowPitch = 0;     // 0 when there are no rows
  std::int32_t ColumnPitch = 0;  // 0 when there are no columns
  std::int32_t LineUnit = 0;
  std::int32_t CharUnit = 0;
  std::int32_t DigitHeight = 0;
  std::int32_t DigitWidth = 0;

  friend constexpr bool operator==(const SheetGeometry&, const SheetGeometry&) = default;
};

SheetGeometry computeSheetGeometry(std::int32_t pageHeight, std::int32_t pageWidth, std::int32_t rowsPerSheet,
                                   std::int32_t columnsPerSheet);

struct PageSize {
  std::int32_t height = 0;
  std::int32_t width = 0;
  friend constexpr bool operator==(const PageSize&, const PageSize&) = default;
};

struct PagePreset {
  std::string_view caption;    // UTF-8
  PageSize size;               // zero for preset 0, the printer's own page
  std::optional<Paper> paper;  // the paper its caption names; none for preset 0
};

inline constexpr int kPagePresetCount = 9;

// Index 0 stands for the printer's own page; 1–8 are fixed sizes.
// Rows 3 to 6 separate maker and paper with an ideographic space.
inline constexpr std::array<PagePreset, kPagePresetCount> PagePresets{{
    {"プリンタに合わせて", {0, 0}, std::nullopt},
    {"MJ3000 Ｂ５版", {3403, 2494}, Paper::B5},
    {"MJ3000 Ａ４版", {3970, 2891}, Paper::A4},
    {"BJC　Ｂ５版", {3499, 2481}, Paper::B5},
    {"BJC　Ａ４版", {4066, 2878}, Paper::A4},
    {"ＬＢＰ　Ｂ５版", {5830, 4058}, Paper::B5},
    {"ＬＢＰ　Ａ４版", {6774, 4720}, Paper::A4},
    {"hp 990cxi Ｂ５版", {5752, 4147}, Paper::B5},
    {"hp 990cxi Ａ４版", {6697, 4798}, Paper::A4},
}};

// A trace's page when no preset is asked for: A4 at 600 dpi, the size of the last preset.
inline constexpr PageSize kTracePage = PagePresets.back().size;

// The fixed size of presets 1–8; nothing for 0 (ask the printer) or any other index.
std::optional<PageSize> presetPageSize(int preset);

// The page a sheet is laid out on: the preset's size, or the printer's
// printable area at this moment for preset 0 and any index without a size.
PageSize sheetPageSize(int preset, const Printer& printer);

struct SheetGrid {
  std::int32_t rows = 0;
  std::int32_t columns = 0;
  friend constexpr bool operator==(const SheetGrid&, const SheetGrid&) = default;
};

struct ProblemsPerSheetChoice {
  std::string_view caption;  // UTF-8
  SheetGrid grid;
};

inline constexpr int kProblemsPerSheetChoiceCount = int(kPerSheetSetting.choices.size());

// The grids of the １枚あたり choices, in the order of their captions.
inline constexpr std::array<ProblemsPerSheetChoice, kProblemsPerSheetChoiceCount> ProblemsPerSheetChoices{{
    {kPerSheetSetting.choices[0].caption, {5, 1}},
    {kPerSheetSetting.choices[1].caption, {5, 2}},
    {kPerSheetSetting.choices[2].caption, {5, 3}},
    {kPerSheetSetting.choices[3].caption, {10, 2}},
    {kPerSheetSetting.choices[4].caption, {10, 3}},
}};

// The grid of the problems-per-sheet index 0–4; nothing for any other index.
std::optional<SheetGrid> problemsPerSheetGrid(int index);

// The grid a run prints before any choice is made.
inline constexpr SheetGrid kDefaultGrid = ProblemsPerSheetChoices[std::size_t(kPerSheetSetting.defaultValue)].grid;

}  // namespace tolvane::print
