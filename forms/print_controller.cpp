// SPDX-License-Identifier: MIT
#include "print_controller.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <exception>
#include <utility>

#include "application_info.h"
#include "disabled_while.h"
#include "pdf/pdf_page_setup.h"
#include "pdf_file_dialog.h"
#include "print_preview_dialog.h"
#include "printer_setup_dialog.h"
#include "qt/qt_printer.h"
#include "run/print_run.h"
#include "run_progress.h"

namespace tolvane::forms {

namespace {

// Where a PDF file is suggested before the user has chosen one: the documents folder, else the home folder.
QString defaultPdfFolder() {
  // The documents location can come back empty, or name a folder that does not exist yet. Either
  // case falls through to the home folder.
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

// A stopped run tells how many sheets did print. A run that is ok tells nothing, and any other
// failure tells the outcome's own message.
QString outcomeMessage(const print::PrintOutcome& outcome) {
  if (outcome.status == print::PrintOutcome::Status::Stopped)
    return QStringLiteral("印刷を中止しました。印刷したのは %1 枚です。").arg(outcome.sheetsPrinted);
  return outcome.ok() ? QString() : QString::fromStdString(outcome.message);
}

}  // namespace

// The window and the state are held by reference, so both must outlive the controller.
PrintController::PrintController(QWidget& window, RunState& state, PrintHooks hooks)
    : window_(window), state_(state), hooks_(std::move(hooks)) {}

PrintController::~PrintController() = default;

print::QtPrinter* PrintController::applicationPrinter() {
  // Made when first needed: setting up a QPrinter asks CUPS, which would delay the start-up window.
  if (hooks_.printer != nullptr) return nullptr;
  // The printer is made once and kept for the controller's life, so every later call returns the
  // same printer and the choices made on it.
  if (!ownPrinter_) ownPrinter_ = std::make_unique<print::QtPrinter>();
  return ownPrinter_.get();
}

// This is never null. Without an injected printer, applicationPrinter() makes one.
print::Printer& PrintController::pageSizePrinter() {
  if (hooks_.printer != nullptr) return *hooks_.printer;
  return *applicationPrinter();
}

print::QtPrinter* PrintController::setupPrinter() {
  // An injected printer that is not a Qt printer gives null here. Choosing, remembering and
  // restoring a printer then all do nothing.
  return hooks_.printer == nullptr ? applicationPrinter() : dynamic_cast<print::QtPrinter*>(hooks_.printer);
}

std::optional<RememberedPrinter> PrintController::chosenPrinter() {
  print::QtPrinter* qtPrinter = setupPrinter();
  if (!printerChosen_ || qtPrinter == nullptr) return std::nullopt;
  const QPrinter& qprinter = qtPrinter->qprinter();
  // PDF output is remembered as an empty queue name, which is the case restorePrinter() checks
  // for.
  return RememberedPrinter{qtPrinter->writesPdfFile() ? QString() : qprinter.printerName(),
                           qprinter.pageLayout().pageSize()};
}

bool PrintController::restorePrinter(const RememberedPrinter& choice) {
  print::QtPrinter* qtPrinter = setupPrinter();
  if (qtPrinter == nullptr) return false;
  if (choice.queue.isEmpty()) {
    // Each run asks for its file; until then the printer only needs to know it writes one.
    qtPrinter->setPdfFile(QDir(pdfFolder()).filePath(currentListTitle() + QStringLiteral(".pdf")));
  } else {
    // A queue that has gone returns false before anything is marked chosen.
    if (QPrinterInfo::printerInfo(choice.queue).isNull()) return false;
    qtPrinter->setPrintQueue(choice.queue);
  }
  // An invalid paper keeps whatever page size the printer already has.
  if (choice.paper.isValid()) qtPrinter->setPageSize(choice.paper);
  printerChosen_ = true;
  return true;
}

bool PrintController::choosePrinter() {
  print::QtPrinter* qtPrinter = setupPrinter();
  if (qtPrinter == nullptr) return false;
  // A hook gets the bare QPrinter. The application's dialog gets the wrapper, so it can also
  // switch to PDF output. A cancel leaves printerChosen_ as it was, which may already be true.
  const bool accepted = hooks_.printerSetupDialog ? hooks_.printerSetupDialog(qtPrinter->qprinter())
                                                  : runPrinterSetupDialog(*qtPrinter, &window_);
  if (!accepted) return false;
  printerChosen_ = true;
  // The set-up's PDF file names the folder the save dialog opens in.
  if (qtPrinter->writesPdfFile()) lastPdfFolder_ = QFileInfo(qtPrinter->qprinter().outputFileName()).absolutePath();
  return true;
}

QString PrintController::noPrinterMessage() {
  return QStringLiteral(
      "プリンタが選ばれていません。\n"
      "「プリンタセットアップ」ボタンで、使うプリンタ（またはPDFファイルへの出力）を選んでください。");
}

QString PrintController::unexpectedFailureMessage() {
  return QStringLiteral("印刷中に思いがけないエラーが起きたため、印刷をやめました。");
}

print::Printer* PrintController::printerForPrinting() {
  // The order is: an injected printer, then the user's choice, then the system default queue. The
  // default queue is set on each such run without marking the printer chosen. With none of them,
  // the result is null and the user is told to choose.
  if (hooks_.printer != nullptr) return hooks_.printer;
  if (printerChosen_) return applicationPrinter();
  const QString queue = hooks_.defaultPrinterName ? hooks_.defaultPrinterName() : QPrinterInfo::defaultPrinterName();
  if (queue.isEmpty()) return nullptr;
  applicationPrinter()->setPrintQueue(queue);
  return applicationPrinter();
}

QString PrintController::pdfFolder() const {
  // A folder removed since it was chosen is no place to start the save dialog in.
  return QFileInfo(lastPdfFolder_).isDir() ? lastPdfFolder_ : defaultPdfFolder();
}

bool PrintController::choosePdfFile(print::Printer& printer, const QString& title) {
  auto* qtPrinter = dynamic_cast<print::QtPrinter*>(&printer);
  // Printers that are not Qt printers, and queues, ask nothing and go on.
  if (qtPrinter == nullptr || !qtPrinter->writesPdfFile()) return true;
  // A file name must not make a sub-folder of the caption.
  QString fileBase = title;
  // For example, a title of "3/4年" becomes "3_4年".
  fileBase.replace(QLatin1Char('/'), QLatin1Char('_'));
  const QString suggested =
      freePdfPath(pdfFolder(), QStringLiteral("%1_%2").arg(fileBase, QDate::currentDate().toString(Qt::ISODate)));
  // The suffix is added to a hook's answer as well, so a path without one still gets ".pdf".
  const QString chosen =
      withPdfSuffix(hooks_.pdfFileDialog ? hooks_.pdfFileDialog(suggested) : askForPdfFile(&window_, suggested));
  if (chosen.isEmpty()) return false;
  qtPrinter->setPdfFile(chosen);
  // The next run's suggestion opens in this file's folder.
  lastPdfFolder_ = QFileInfo(chosen).absolutePath();
  return true;
}

RunReport PrintController::run(const QString& title, print::SheetSettings settings, bool preview,
                               const SettingsPrintCall& print) {
  // This binds the run's own copy of the settings, so recording and printing see the plain
  // PrintCall shape. It captures by reference, so it must not outlive this call.
  const print::PrintCall withSettings = [&print, &settings](RunState& state, print::Printer& printer,
                                                            const print::SheetProgress& progress) {
    return print(state, printer, settings, progress);
  };
  // Every path leaves at most one message, told once after the try. An exception leaves the report
  // empty.
  QString failure;
  RunReport report;
  try {
    print::Printer* printer = printerForPrinting();
    if (printer == nullptr) {
      failure = noPrinterMessage();
    } else {
      failure = recordThenPrint(*printer, title, settings, preview, withSettings, report);
    }
  } catch (const print::PrintError& error) {
    // The printer's own errors are shown as they are. Other exceptions get the general message
    // with their detail added.
    failure = QString::fromUtf8(error.what());
  } catch (const std::exception& error) {
    failure = unexpectedFailureMessage() + QStringLiteral("（%1）").arg(QString::fromUtf8(error.what()));
  } catch (...) {
    // Nothing may leave a slot: Qt's event loop cannot pass an exception on.
    failure = unexpectedFailureMessage();
  }
  // Empty means either success or a cancel, so nothing is shown.
  if (!failure.isEmpty()) tell(failure);
  return report;
}

QString PrintController::recordThenPrint(print::Printer& printer, const QString& title,
                                         const print::SheetSettings& settings, bool preview,
                                         const print::PrintCall& print, RunReport& report) {
  // The run is drawn on a copy of the run state: the state moves on only by the sheets that are printed.
  const print::Recording recording = [&] {
    // The window is disabled only while drawing. It is enabled again before any question, preview
    // or file dialog opens.
    const DisabledWhile busy(window_);
    // Height is passed before width.
    return print::recordRun(print, state_, printer.PageHeight(), printer.PageWidth());
  }();
  // A failed recording has printed nothing and left state_ untouched.
  if (!recording.outcome.ok()) return outcomeMessage(recording.outcome);
  // For example, a 4 × 5 grid has 20 places. A recording with only 12 distinct problems is fewer,
  // so the user is asked.
  if (recording.outcome.distinctProblems < settings.grid.rows * settings.grid.columns &&
      !goOnDespiteRepeats(recording.outcome.distinctProblems))
    return {};
  // The preview comes before the file name, so a preview that is closed never asks for a file.
  if (preview && !showPreview(printer, recording.run)) return {};
  if (!choosePdfFile(printer, title)) return {};  // cancelled: nothing runs and there is nothing to tell

  const print::RecordedRun& run = recording.run;
  // The window is disabled again for the printing itself. The progress window can stop the run
  // between sheets.
  const DisabledWhile busy(window_);
  RunProgress progress(window_, int(run.sheets.size()));
  const print::PrintOutcome outcome = print::printRecordedRun(
      run, printer, [&progress](int done, int total) { return progress.sheetDone(done, total); });
  // The state moves on only as far as the last sheet printed. If the run stopped after 3 of 5
  // sheets, the cursor is sheets[2].cursorAfter, overriding the cursor in stateAfter.
  if (outcome.sheetsPrinted > 0) {
    state_ = recording.stateAfter;
    state_.SheetCursor = run.sheets[std::size_t(outcome.sheetsPrinted - 1)].cursorAfter;
  }
  // A stopped run still moves the state, but it gets no report, only the message with its count.
  if (outcome.ok()) report = reportOf(printer, outcome.sheetsPrinted);
  return outcomeMessage(outcome);
}

bool PrintController::goOnDespiteRepeats(int distinctProblems) {
  const QString warning = QString::fromStdString(print::repeatWarning(distinctProblems));
  if (hooks_.repeatQuestion) return hooks_.repeatQuestion(warning);
  // Any answer other than the go-on button returns false, including closing the box.
  QMessageBox question(QMessageBox::Question, applicationTitle(), warning, QMessageBox::NoButton, &window_);
  QPushButton* goOn = question.addButton(QStringLiteral("このまま印刷する"), QMessageBox::AcceptRole);
  question.addButton(QStringLiteral("やめる"), QMessageBox::RejectRole);
  question.setDefaultButton(goOn);
  question.exec();
  return question.clickedButton() == goOn;
}

// The report is chosen by destination: a printer that is not a Qt printer gets a plain count, a
// PDF gets its file name, and a queue gets its name and the job ids of the last job.
RunReport PrintController::reportOf(print::Printer& printer, int sheets) {
  auto* qtPrinter = dynamic_cast<print::QtPrinter*>(&printer);
  if (qtPrinter == nullptr) return printedReport(sheets);
  const QPrinter& qprinter = qtPrinter->qprinter();
  if (qtPrinter->writesPdfFile()) return savedReport(sheets, qprinter.outputFileName());
  return queuedReport(sheets, qprinter.printerName(), qtPrinter->lastJobIds());
}

bool PrintController::showPreview(print::Printer& printer, const print::RecordedRun& run) {
  if (hooks_.previewDialog) return hooks_.previewDialog(run);
  PreviewPaper paper;
  if (auto* qtPrinter = dynamic_cast<print::QtPrinter*>(&printer)) {
    // A Qt printer's own layout and resolution are used, so the preview shows the margins the
    // paper will have.
    paper = {qtPrinter->qprinter().pageLayout(), qtPrinter->qprinter().resolution()};
  } else {
    // A page of its own: the printable area at our PDF resolution, without margins.
    constexpr double kPoints = print::kPointsPerInch / print::kPdfDotsPerInch;
    // The run's sizes are in dots at the PDF resolution. Multiplying by points per inch over dots
    // per inch turns them into the points QPageSize expects.
    paper = {QPageLayout(QPageSize(QSizeF(run.pageWidth * kPoints, run.pageHeight * kPoints), QPageSize::Point),
                         QPageLayout::Portrait, QMarginsF()),
             print::kPdfDotsPerInch};
  }
  PrintPreviewDialog dialog(run, paper, &window_);
  return dialog.exec() == QDialog::Accepted;
}

void PrintController::tell(const QString& message) {
  // A hook replaces the message box entirely.
  if (hooks_.showMessage) {
    hooks_.showMessage(message);
    return;
  }
  QMessageBox::warning(&window_, applicationTitle(), message);
}

}  // namespace tolvane::forms
