#include "headless_run.h"

#include <QFile>
#include <QSaveFile>
#include <memory>

#include "core/categories.h"
#include "core/startup_build.h"
#include "print/font_mapping.h"
#include "print/print_run.h"
#include "print/qt_printer.h"
#include "print/recording_surface.h"
#include "print/sheet_geometry.h"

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

std::unique_ptr<print::Printer> makePrinter(const PrintRequest& request) {
  switch (request.destination) {
    case Destination::Trace: {
      // A trace's page is the one its sheets are laid out on.
      const auto preset = print::presetPageSize(request.settings.pagePreset);
      const print::PageSize page = preset.value_or(kTracePage);
      return std::make_unique<print::RecordingPrinter>(page.height, page.width);
    }
    case Destination::Pdf:
      return std::make_unique<print::QtPrinter>(print::QtPrinter::PdfFile{request.target});
    case Destination::Printer:
      return std::make_unique<print::QtPrinter>(print::QtPrinter::PrintQueue{request.target});
    case Destination::DefaultPrinter:
      if (!print::QtPrinter::printerAvailable())
        throw print::PrintError(
            "使えるプリンタがありません。--printer でプリンタを、または --pdf でファイルを指定してください。");
      return std::make_unique<print::QtPrinter>();
  }
  return nullptr;
}

void writeTrace(const print::RecordingCanvas& canvas, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    throw print::PrintError(QStringLiteral("記録ファイル「%1」を書けません。").arg(path).toStdString());
  QTextStream stream(&file);
  canvas.writeTrace(stream);
  stream.flush();
  if (!file.commit())
    throw print::PrintError(QStringLiteral("記録ファイル「%1」を書けません。").arg(path).toStdString());
}

int runPrint(const PrintRequest& request, QTextStream& out, QTextStream& err) {
  auto store = std::make_unique<ProblemStore>();
  if (request.seed) store->random.setSeedSource(RandomSource::fixedSeeds(*request.seed));
  buildAllBanks(*store);
  store->SheetCursor = 0;
  if (request.problemsPerSheetIndex)
    print::chooseProblemsPerSheet(*request.problemsPerSheetIndex, store->RowsPerSheet, store->ColumnsPerSheet);

  try {
    if (request.destination != Destination::Trace) print::installFontSubstitutions();
    std::unique_ptr<print::Printer> printer = makePrinter(request);
    print::GlyphSelector glyphs;
    const print::PrintOutcome outcome =
        print::printCategory(*store, glyphs, request.category, request.settings, *printer);
    if (!outcome.ok()) {
      err << outcome.message << '\n';
      return kExitNotPrinted;
    }
    if (request.destination == Destination::Trace)
      writeTrace(static_cast<print::RecordingPrinter&>(*printer).recording(), request.target);
    out << QStringLiteral("%1 枚印刷しました。").arg(outcome.sheetsPrinted) << '\n';
    return kExitPrinted;
  } catch (const print::PrintError& error) {
    err << QString::fromUtf8(error.what()) << '\n';
    return kExitNotPrinted;
  }
}

}  // namespace

int runHeadless(const Command& command, QTextStream& out, QTextStream& err) {
  if (const auto* error = std::get_if<UsageError>(&command)) {
    err << "tolvane: " << error->message << '\n';
    return kExitUsage;
  }
  if (const auto* help = std::get_if<ShowHelp>(&command)) {
    out << help->text;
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
