#include "headless_run.h"

#include <QByteArray>
#include <memory>
#include <optional>
#include <string>

#include "core/categories.h"
#include "core/startup_build.h"
#include "output/file_output.h"
#include "output/pdf_destinations.h"
#include "pdf/pdf_printer.h"
#include "qt/qt_printer.h"
#include "run/print_run.h"
#ifdef TOLVANE_HAVE_CUPS
#include "output/cups_queue.h"
#endif
#include "canvas/recording.h"
#include "sheet/sheet_geometry.h"

namespace tolvane::app {
namespace {

// The trace's own page when no preset is asked for: A4 at 600 dpi, the size of the last preset.
constexpr print::PageSize kTracePage = print::PagePresets.back().size;

void listCategories(QTextStream& out) {
  for (const CategoryInfo& c : categories()) {
    out << c.button << '\t' << QString::fromUtf8(groupCaption(c.group).data(), qsizetype(groupCaption(c.group).size()))
        << '\t' << QString::fromUtf8(c.caption.data(), qsizetype(c.caption.size())) << '\n';
  }
}

// The printer of a run, and the print queue its jobs go to, if any.
struct RunPrinter {
  std::unique_ptr<print::Printer> printer;
#ifdef TOLVANE_HAVE_CUPS
  print::PrintQueueDestination* queue = nullptr;
#endif
};

QString noDefaultPrinterMessage() {
#ifdef TOLVANE_HAVE_CUPS
  const QStringList queues = print::CupsQueue::names();
#else
  const QStringList queues = print::QtPrinter::printerNames();
#endif
  QString message = QStringLiteral("既定のプリンタがありません。何も印刷しませんでした。\n");
  if (queues.isEmpty())
    return message + QStringLiteral("プリンタがひとつもありません。--pdf でファイルに書き出せます。");
  return message + QStringLiteral(
                       "使えるプリンタ: %1\n"
                       "--printer 名前 でプリンタを選ぶか、lpoptions -d 名前 で既定のプリンタを決めてください。")
                       .arg(queues.join(QStringLiteral(", ")));
}

// On the queue's default paper, or on `paper` with the margins of the default one.
RunPrinter queuePrinter(const QString& queue, std::optional<print::Paper> paper = std::nullopt) {
#ifdef TOLVANE_HAVE_CUPS
  auto destination = std::make_unique<print::PrintQueueDestination>(queue);
  RunPrinter run;
  run.queue = destination.get();
  print::PdfPageSetup page = destination->defaultPage();
  if (paper) {
    const print::PaperSize& size = print::paperSize(*paper);
    page = page.onPaper(size.width, size.height);
    destination->setMedia(std::string(size.media));
  }
  run.printer = std::make_unique<print::PdfPrinter>(page, std::move(destination));
  return run;
#else
  auto printer = std::make_unique<print::QtPrinter>(print::QtPrinter::PrintQueue{queue});
  if (paper) {
    const print::PaperSize& size = print::paperSize(*paper);
    printer->setPageSize(QPageSize(QSizeF(size.width, size.height), QPageSize::Point));
  }
  return {std::move(printer)};
#endif
}

// A PDF file's page: the paper asked for; a preset's own paper, at the resolution
// that makes its pixel page fill it; or the default A4.
print::PdfPageSetup pdfFilePage(const PrintRequest& request) {
  if (request.paper) return print::pdfFilePage(print::paperSize(*request.paper));
  if (const auto preset = print::presetPageSize(request.settings.pagePreset)) {
    const auto& paper = print::PagePresets[std::size_t(request.settings.pagePreset)].paper;
    if (paper) {
      const print::PaperSize& size = print::paperSize(*paper);
      return print::pdfFilePage(size, print::fittingDotsPerInch(size, preset->width, preset->height));
    }
  }
  return print::defaultPdfFilePage();
}

RunPrinter makePrinter(const PrintRequest& request) {
  switch (request.destination) {
    case Destination::Trace: {
      // A trace's page is the one its sheets are laid out on.
      const auto preset = print::presetPageSize(request.settings.pagePreset);
      const print::PageSize page = preset.value_or(kTracePage);
      return {std::make_unique<print::RecordingPrinter>(page.height, page.width)};
    }
    case Destination::Pdf:
      return {std::make_unique<print::PdfPrinter>(
          pdfFilePage(request),
          std::make_unique<print::PdfFileDestination>(QByteArray::fromStdString(request.target)))};
    case Destination::Printer:
      return queuePrinter(QString::fromStdString(request.target), request.paper);
    case Destination::DefaultPrinter: {
#ifdef TOLVANE_HAVE_CUPS
      const QString queue = print::CupsQueue::defaultName();
#else
      const QString queue =
          print::QtPrinter::printerAvailable() ? print::QtPrinter().qprinter().printerName() : QString();
#endif
      if (queue.isEmpty()) throw print::PrintError(noDefaultPrinterMessage().toStdString());
      return queuePrinter(queue);
    }
  }
  return {};
}

void writeTrace(const print::RecordingCanvas& canvas, const QByteArray& path) {
  print::writeOutputFile(path, canvas.traceText(), QStringLiteral("記録ファイル"));
}

int runPrint(const PrintRequest& request, QTextStream& out, QTextStream& err) {
  auto store = std::make_unique<ProblemStore>();
  if (request.seed) store->random.setSeedSource(RandomSource::fixedSeeds(*request.seed));
  buildAllBanks(*store);
  store->SheetCursor = 0;
  if (request.problemsPerSheetIndex)
    print::chooseProblemsPerSheet(*request.problemsPerSheetIndex, store->RowsPerSheet, store->ColumnsPerSheet);

  try {
    RunPrinter run = makePrinter(request);
    print::GlyphSelector glyphs;
    const print::PrintOutcome outcome =
        print::printCategory(*store, glyphs, request.category, request.settings, *run.printer);
    if (!outcome.ok()) {
      err << outcome.message << '\n';
      return kExitNotPrinted;
    }
    if (request.destination == Destination::Trace)
      writeTrace(static_cast<print::RecordingPrinter&>(*run.printer).recording(),
                 QByteArray::fromStdString(request.target));
#ifdef TOLVANE_HAVE_CUPS
    if (run.queue != nullptr) {
      QStringList jobs;
      for (const int job : run.queue->jobIds()) jobs << QString::number(job);
      out << QStringLiteral("%1 に %2 枚（ジョブ %3）")
                 .arg(run.queue->queueName())
                 .arg(outcome.sheetsPrinted)
                 .arg(jobs.join(QStringLiteral(", ")))
          << '\n';
      return kExitPrinted;
    }
#endif
    out << QStringLiteral("%1 枚印刷しました。").arg(outcome.sheetsPrinted) << '\n';
    return kExitPrinted;
  } catch (const print::PrintError& error) {
    err << QString::fromUtf8(error.what()) << '\n';
    return kExitNotPrinted;
  }
}

}  // namespace

bool needsGuiApplication(const Command& command) {
#ifdef TOLVANE_HAVE_CUPS
  (void)command;
  return false;
#else
  const auto* request = std::get_if<PrintRequest>(&command);
  return request != nullptr &&
         (request->destination == Destination::Printer || request->destination == Destination::DefaultPrinter);
#endif
}

int runHeadless(const Command& command, QTextStream& out, QTextStream& err) {
  if (const auto* error = std::get_if<UsageError>(&command)) {
    err << "tolvane: " << QString::fromStdString(error->message) << '\n';
    return kExitUsage;
  }
  if (const auto* help = std::get_if<ShowHelp>(&command)) {
    out << QString::fromStdString(help->text);
    return kExitPrinted;
  }
  if (const auto* version = std::get_if<ShowVersion>(&command)) {
    out << QString::fromStdString(version->text) << '\n';
    return kExitPrinted;
  }
  if (std::holds_alternative<ListCategories>(command)) {
    listCategories(out);
    return kExitPrinted;
  }
  if (const auto* request = std::get_if<PrintRequest>(&command)) return runPrint(*request, out, err);
  return kExitUsage;
}

}  // namespace tolvane::app
