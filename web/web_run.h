// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "canvas/paper_sizes.h"
#include "core/problem_banks.h"
#include "core/run_state.h"
#include "sheet/glyph_selector.h"
#include "sheet/sheet_settings.h"
#include "web/bundled_fonts.h"

namespace tolvane::print {
class Printer;
}

namespace tolvane::web {

// What a run makes: a PDF on a paper, or a trace (as `tolvane --trace` writes
// it) on the trace's own page or a page preset's.
struct RunOutput {
  enum class Kind { Pdf, Trace };
  Kind kind = Kind::Pdf;
  print::Paper paper = print::Paper::A4;
  int pagePreset = 0;  // a trace's preset, 1–8; 0 for the trace's own page
};

// A finished run: its PDF or trace, or the message for the user why it could not be finished.
struct RunResult {
  std::string made;
  std::string problem;
};

// The engine as the page uses it: the banks built once, the run state (sheet
// list, cursor, random source) carried from run to run as in the
// window, and one run at a time printed a sheet a call, so that the page can
// show progress and stop between sheets.
class WebSession {
 public:
  // With a seed, the banks, shuffles and whole parts are those of `tolvane --seed`.
  explicit WebSession(std::optional<std::uint64_t> seed);
  ~WebSession();
  WebSession(const WebSession&) = delete;
  WebSession& operator=(const WebSession&) = delete;

  BundledFonts& fonts() { return fonts_; }

  // Selects the category's problems and starts a run of settings.sheets
  // sheets. Returns a message for the user when nothing can be made (a value
  // out of range, no problem matching the settings); empty when started.
  std::string beginRun(int category, const print::SheetSettings& settings, const RunOutput& output);
  // Prints the run's next sheet. Returns a message for the user when it
  // failed, which ends the run; empty when printed.
  std::string printNextSheet();
  int sheetsDone() const { return sheetsDone_; }
  int sheetsTotal() const { return settings_.sheets; }
  bool running() const { return printer_ != nullptr; }
  // Ends the run with the sheets printed so far (all of them, or fewer when
  // stopped): its PDF or trace text.
  RunResult finishRun();

 private:
  class MemoryDestination;
  void discardRun();

  RunState state_;
  ProblemBanks banks_;
  print::GlyphSelector glyphs_;
  BundledFonts fonts_;

  print::SheetSettings settings_;
  std::string title_;
  std::unique_ptr<print::Printer> printer_;
  MemoryDestination* pdf_ = nullptr;  // the PDF run's output, owned by printer_
  int sheetsDone_ = 0;
};

// Each font with every character a page run can print in it: the sheets' own
// and, in the answers' label font, every category's caption, the title an
// answer key carries. The page's fonts are cut down to these.
std::vector<std::pair<std::string_view, std::string>> pageFontCharacters();

}  // namespace tolvane::web
