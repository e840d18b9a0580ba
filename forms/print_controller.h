#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "core/run_state.h"
#include "run/recorded_run.h"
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
  void choosePrinter();
  // True once the printer set-up dialog was accepted.
  bool printerChosen() const { return printerChosen_; }
  // The application's printer; null when a printer was injected.
  print::QtPrinter* applicationPrinter();
  // The printer whose page the window's page-size command reads.
  print::Printer& pageSizePrinter();

  // Runs one print with the window disabled, dropping the input made meanwhile,
  // and tells the user when nothing printed; no exception leaves it. When the
  // printer writes a PDF file, the user first names this run's file, `title`
  // and today's date being the suggestion; nothing runs when the user cancels.
  // With `preview` the run is drawn on a copy of the run state and shown
  // first, and what was shown is printed.
  void run(const QString& title, print::SheetSettings settings, bool preview, const SettingsPrintCall& print);

  // Texts shown to the user.
  static QString noPrinterMessage();
  // A failure that is none of the printer's known ones; its technical detail follows in parentheses.
  static QString unexpectedFailureMessage();

 private:
  // Each returns the message for the user, empty when there is nothing to tell.
  QString printNow(print::Printer& printer, const QString& title, int sheets, const print::PrintCall& print);
  QString previewThenPrint(print::Printer& printer, const QString& title, const print::PrintCall& print);
  bool showPreview(print::Printer& printer, const print::RecordedRun& run);
  print::Printer* printerForPrinting();
  // Asks for this run's file when `printer` writes a PDF and makes it the printer's; false when the user cancelled.
  bool choosePdfFile(print::Printer& printer, const QString& title);
  void tell(const QString& message);

  QWidget& window_;
  RunState& state_;
  PrintHooks hooks_;
  std::unique_ptr<print::QtPrinter> ownPrinter_;
  bool printerChosen_ = false;
  QString lastPdfFolder_;  // where the last PDF file chosen for a run lies
};

}  // namespace tolvane::forms
