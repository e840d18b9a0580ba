// SPDX-License-Identifier: MIT
#include "sheet/sheet_geometry.h"

#include "canvas/canvas.h"

namespace tolvane::print {

SheetGeometry computeSheetGeometry(std::int32_t pageHeight, std::int32_t pageWidth, std::int32_t rowsPerSheet,
                                   std::int32_t columnsPerSheet) {
  SheetGeometry g;
  g.H = pageHeight;
  g.W = pageWidth;
  g.MarginLeft = g.W / 10;
  g.MarginTop = g.H / 12;
  // With zero rows or columns the pitch stays 0 instead of dividing by zero. For a 6697 × 4798
  // page with 10 rows and 2 columns: RowPitch = 6139 / 12 = 511, ColumnPitch = 4319 / 2 = 2159,
  // LineUnit 111, CharUnit 95, DigitHeight 111 + 27 = 138 and DigitWidth 552 / 7 = 78.
  if (rowsPerSheet > 0) g.RowPitch = (g.H - g.H / 12) / (rowsPerSheet + 2);
  if (columnsPerSheet > 0) g.ColumnPitch = (g.W - g.W / 10) / columnsPerSheet;
  g.LineUnit = g.H / 60;
  g.CharUnit = g.W / 50;
  g.DigitHeight = g.LineUnit + g.LineUnit / 4;
  g.DigitWidth = (4 * g.DigitHeight) / 7;
  return g;
}

std::optional<PageSize> presetPageSize(int preset) {
  // Preset 0 has size zero in the table, so it is refused here along with the out-of-range
  // indexes.
  if (preset < 1 || preset >= kPagePresetCount) return std::nullopt;
  return PagePresets[static_cast<std::size_t>(preset)].size;
}

PageSize sheetPageSize(int preset, const Printer& printer) {
  if (const std::optional<PageSize> fixed = presetPageSize(preset)) return *fixed;
  return {printer.PageHeight(), printer.PageWidth()};
}

std::optional<SheetGrid> problemsPerSheetGrid(int index) {
  if (index < 0 || index >= kProblemsPerSheetChoiceCount) return std::nullopt;
  return ProblemsPerSheetChoices[static_cast<std::size_t>(index)].grid;
}

}  // namespace tolvane::print
