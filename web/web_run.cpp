// SPDX-License-Identifier: MIT
#include "web/web_run.h"

#include <string_view>
#include <utility>

#include "canvas/font_names.h"
#include "canvas/recording.h"
#include "core/categories.h"
#include "core/settings_table.h"
#include "core/startup_build.h"
#include "pdf/pdf_page_setup.h"
#include "pdf/pdf_printer.h"
#include "run/print_run.h"
#include "sheet/sheet_geometry.h"

namespace tolvane::web {

// A run's PDF, kept in memory for the page.
class WebSession::MemoryDestination final : public print::PdfDestination {
 public:
  // The whole run goes into one document. finish moves the built bytes into pdf_, so take only
  // ever returns a finished document, and discard drops a partial one without touching the last
  // finished one.
  bool documentPerSheet() const override { return false; }
  void write(std::string_view bytes) override { building_ += bytes; }
  void finish(const std::string& /*title*/) override { pdf_ = std::exchange(building_, {}); }
  void discard() noexcept override { building_.clear(); }
  // The last finished document.
  std::string take() { return std::exchange(pdf_, {}); }

 private:
  // building_ gathers bytes while the run writes them; pdf_ holds the finished document until take
  // empties it.
  std::string building_;
  std::string pdf_;
};

namespace {

// Passes each sheet on to the printer but leaves the run (beginRun, endRun)
// to the session, so that one run is printed a sheet at a time.
class SheetForwarder final : public print::Printer {
 public:
  explicit SheetForwarder(print::Printer& printer) : printer_(printer) {}
  int PageHeight() const override { return printer_.PageHeight(); }
  int PageWidth() const override { return printer_.PageWidth(); }
  void BeginDoc() override { printer_.BeginDoc(); }
  void NewPage() override { printer_.NewPage(); }
  void EndDoc() override { printer_.EndDoc(); }
  print::Canvas& canvas() override { return printer_.canvas(); }

 private:
  print::Printer& printer_;
};

}  // namespace

// Without a seed the random source is left as it is. The banks are built once here and reused by
// every later run.
WebSession::WebSession(std::optional<std::uint64_t> seed) {
  if (seed) state_.random.setSeedSource(RandomSource::fixedSeeds(*seed));
  buildAllBanks(banks_, state_.random);
}

WebSession::~WebSession() = default;

std::string WebSession::beginRun(int category, const print::SheetSettings& settings, const RunOutput& output) {
  // Any run still in progress is aborted first, so beginning again drops that run's sheets.
  discardRun();
  const CategoryInfo* info = findCategory(category);
  if (info == nullptr) return "問題の種類 " + std::to_string(category) + " はありません。";
  print::SheetSettings checked = settings;
  // A PDF's sheets fill its paper's printable area; a trace is on its own page or a preset's.
  checked.pagePreset = output.kind == RunOutput::Kind::Trace ? output.pagePreset : 0;
  if (std::string problem = print::settingsProblem(checked); !problem.empty()) return problem;

  settings_ = checked;
  // The common-denominator mode comes from the category, not from the page's settings.
  settings_.commonDenMode = info->commonDenominator;
  title_ = std::string(info->caption);
  if (output.kind == RunOutput::Kind::Trace) {
    // Whenever presetPageSize gives no size, the trace uses its own page, kTracePage.
    const print::PageSize page = print::presetPageSize(output.pagePreset).value_or(print::kTracePage);
    printer_ = std::make_unique<print::RecordingPrinter>(page.height, page.width);
  } else {
    auto destination = std::make_unique<MemoryDestination>();
    // The raw pointer is kept before ownership moves into the PdfPrinter, so finishRun can take
    // the bytes; it is cleared whenever printer_ is.
    pdf_ = destination.get();
    printer_ = std::make_unique<print::PdfPrinter>(print::pdfFilePage(print::paperSize(output.paper)),
                                                   std::move(destination), fonts_);
  }
  // As the window's category command: the selection, then the run's sheets.
  selectCategory(banks_, state_, category, settings_.maxWhole);
  sheetsDone_ = 0;
  try {
    // A PDF's printer checks its fonts here.
    printer_->beginRun(title_);
  } catch (const print::PrintError& error) {
    // After a font failure the printer is aborted and dropped, so running() is false and the page
    // gets the error text.
    discardRun();
    return error.what();
  }
  return {};
}

std::string WebSession::printNextSheet() {
  // Calls with no run, or after the last sheet, print nothing and return empty. With sheets 3,
  // calls one to three print and the fourth does nothing.
  if (!running() || sheetsDone_ >= settings_.sheets) return {};
  // Each call prints a single sheet from a copy of the settings. state_ is carried between calls,
  // so consecutive sheets continue from where the last one left off.
  print::SheetSettings oneSheet = settings_;
  oneSheet.sheets = 1;
  SheetForwarder sheet(*printer_);
  const print::PrintOutcome outcome = print::printSheets(state_, glyphs_, oneSheet, sheet, title_);
  if (!outcome.ok()) {
    // One failing sheet aborts the whole run, and the sheets printed before it are lost too.
    discardRun();
    return outcome.message;
  }
  ++sheetsDone_;
  return {};
}

RunResult WebSession::finishRun() {
  if (!running()) return {};
  RunResult result;
  try {
    printer_->endRun();
    if (pdf_ != nullptr)
      result.made = pdf_->take();
    else
      result.made = static_cast<print::RecordingPrinter&>(*printer_).recording().traceText();
  } catch (const print::PrintError& error) {
    // Here made stays empty, yet the printer is still released below, so the run is over either
    // way.
    result.problem = error.what();
  }
  printer_.reset();
  pdf_ = nullptr;
  return result;
}

void WebSession::discardRun() {
  if (!running()) return;
  printer_->abortRun();
  printer_.reset();
  pdf_ = nullptr;
  sheetsDone_ = 0;
}

std::vector<std::pair<std::string_view, std::string>> pageFontCharacters() {
  std::vector<std::pair<std::string_view, std::string>> fonts;
  for (const auto& [name, characters] : print::sheetFontCharacters()) {
    std::string all = characters;
    // The answers' label font also gets every category caption, because an answer key's title is
    // its category's caption.
    if (name == print::answerLabelFontName())
      for (const CategoryInfo& category : categories()) all += category.caption;
    fonts.emplace_back(name, std::move(all));
  }
  return fonts;
}

}  // namespace tolvane::web
