// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/run_state.h"
#include "remembered_settings.h"
#include "run/recorded_run.h"
#include "run_report.h"
#include "sheet/sheet_settings.h"

class QPrinter;
class QWidget;

namespace tolvane::print {
class Printer;
class QtPrinter;
}  // namespace tolvane::print

namespace tolvane::forms {

// Where the window's runs go and how the user is asked and told; an empty hook
// means the application's own way.
struct PrintHooks {
  // Where worksheets go instead of the application's own printer; not owned.
  print::Printer* printer = nullptr;
  // Runs the printer set-up dialog on the printer; true when the user accepted.
  std::function<bool(QPrinter&)> printerSetupDialog;
  // Tells the user something; a message box over the window when empty.
  std::function<void(const QString&)> showMessage;
  // The system's default print queue, empty when there is none.
  std::function<QString()> defaultPrinterName;
  // Asks where a run's PDF file goes, suggesting a path; empty when the user
  // cancelled. Qt's save dialog when empty.
  std::function<QString(const QString& suggestedPath)> pdfFileDialog;
  // Shows a run's pages before they print (印刷前にプレビュー); true when the user
  // chose to print them. The preview dialog when empty.
  std::function<bool(const print::RecordedRun& run)> previewDialog;
  // Asks whether to print although problems repeat, with the warning's
  // sentence; true to go on. A question over the window when empty.
  std::function<bool(const QString& warning)> repeatQuestion;
};

// A print run made with the settings the run was given, taking its problems from `state`.
using SettingsPrintCall = std::function<print::PrintOutcome(RunState& state, print::Printer&,
                                                            const print::SheetSettings&, const print::SheetProgress&)>;

// The window's printing: which printer a run goes to, the PDF file it writes,
// its preview, its progress and what the user is told about it. It reads no
// control: each run brings its settings.
class PrintController {
 public:
  // `window` is disabled while a run prints and is the parent of the dialogs;
  // `state` is the run state the window's runs go on from.
  PrintController(QWidget& window, RunState& state, PrintHooks hooks);
  ~PrintController();
  PrintController(const PrintController&) = delete;
  PrintController& operator=(const PrintController&) = delete;

  // The printer set-up dialog on the application's printer, or on the injected
  // printer when it is a Qt printer.
  // True when the user accepted a choice.
  bool choosePrinter();
  // True once the printer set-up dialog was accepted, or a remembered choice was put back.
  bool printerChosen() const { return printerChosen_; }
  // The printer as chosen; nullopt until it is.
  std::optional<RememberedPrinter> chosenPrinter();
  // Puts back a choice made before; false, leaving the printer unchosen, when its queue no longer exists.
  bool restorePrinter(const RememberedPrinter& choice);
  // The application's printer; null when a printer was injected.
  print::QtPrinter* applicationPrinter();
  // The printer whose page the window's page-size command reads.
  print::Printer& pageSizePrinter();

  // Runs one print with the window disabled, dropping the input made meanwhile,
  // and tells the user when nothing printed; no exception leaves it. The run is
  // drawn first on a copy of the run state, so that a run with no problem asks
  // nothing, and one whose problems repeat on a sheet asks whether to go on.
  // With `preview` the drawn pages are shown next. When the printer writes a
  // PDF file, the user then names this run's file, `title` and today's date
  // being the suggestion (never an existing file's name); nothing prints when
  // the user cancels any of these. What was drawn is what prints. Returns what
  // to tell the user of a run that printed; empty text when none did.
  RunReport run(const QString& title, print::SheetSettings settings, bool preview, const SettingsPrintCall& print);

  // The folder the next PDF file is suggested in: the last file's, the documents folder at first.
  QString pdfFolder() const;
  void setPdfFolder(const QString& folder) { lastPdfFolder_ = folder; }

  // Tells the user something, over the window.
  void tell(const QString& message);

  // Texts shown to the user.
  static QString noPrinterMessage();
  // A failure that is none of the printer's known ones; its technical detail follows in parentheses.
  static QString unexpectedFailureMessage();

 private:
  // Returns the message for the user, empty when there is nothing to tell; `report` gets what printed.
  QString recordThenPrint(print::Printer& printer, const QString& title, const print::SheetSettings& settings,
                          bool preview, const print::PrintCall& print, RunReport& report);
  bool goOnDespiteRepeats(int distinctProblems);
  static RunReport reportOf(print::Printer& printer, int sheets);
  bool showPreview(print::Printer& printer, const print::RecordedRun& run);
  print::Printer* printerForPrinting();
  // The Qt printer the set-up dialog works on: the application's, or the injected one when it is a Qt printer.
  print::QtPrinter* setupPrinter();
  // Asks for this run's file when `printer` writes a PDF and makes it the printer's; false when the user cancelled.
  bool choosePdfFile(print::Printer& printer, const QString& title);

  QWidget& window_;
  RunState& state_;
  PrintHooks hooks_;
  std::unique_ptr<print::QtPrinter> ownPrinter_;
  bool printerChosen_ = false;
  QString lastPdfFolder_;  // where the last PDF file chosen for a run lies
};

}  // namespace tolvane::forms
