// SPDX-License-Identifier: MIT
#pragma once

#include "core/startup_build.h"
#include "run/print_run.h"
#include "run/recorded_run.h"
#include "sheet/sheet_geometry.h"

// The largest run the window makes: 100 sheets × 30 problems, whole parts up
// to 50, on banks built as at start-up.
struct LargeRun {
  explicit LargeRun(bool answerKey) {
    tolvane::buildAllBanks(banks, state.random);
    settings.grid = *tolvane::print::problemsPerSheetGrid(4);
    settings.sheets = 100;
    settings.maxWhole = 50;
    settings.answerKey = answerKey;
  }

  // Category `button` drawn on a recording of the given page, as the preview draws it.
  tolvane::print::Recording record(int button, int pageHeight, int pageWidth) {
    return tolvane::print::recordRun(
        [&](tolvane::RunState& drawn, tolvane::print::Printer& printer, const tolvane::print::SheetProgress& progress) {
          return tolvane::print::printCategory(banks, drawn, glyphs, button, settings, printer, progress);
        },
        state, pageHeight, pageWidth);
  }

  tolvane::ProblemBanks banks;
  tolvane::RunState state;
  tolvane::print::GlyphSelector glyphs;
  tolvane::print::SheetSettings settings;
};
