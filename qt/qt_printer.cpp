// SPDX-License-Identifier: MIT
#include "qt/qt_printer.h"

#include <QDir>
#include <QFile>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <string>

#include "output/pdf_destinations.h"
#include "output/printer_messages.h"
#include "output/system_fonts.h"
#include "pdf/pdf_printer.h"
#include "qt/font_mapping.h"
#include "qt/pdf_page_layout.h"
#include "qt/picture_cache.h"

namespace tolvane::print {

namespace {

// The print engine property that carries CUPS job options, name and value in turn.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Every printer error leaves as a PrintError carrying a message for the user.
[[noreturn]] void fail(const QString& message) { throw PrintError(message.toStdString()); }

bool queueExists(const QString& name) { return !QPrinterInfo::printerInfo(name).isNull(); }

}  // namespace

QtPrinter::QtPrinter() : QtPrinter(PictureCache::shared()) {}

QtPrinter::QtPrinter(PictureCache& pictures) : canvas_(&painter_, pictures), pictures_(pictures) { init(); }

QtPrinter::QtPrinter(const PdfFile& file) : QtPrinter(file, PictureCache::shared()) {}

QtPrinter::QtPrinter(const PdfFile& file, PictureCache& pictures) : QtPrinter(pictures) { setPdfFile(file.path); }

QtPrinter::QtPrinter(const PrintQueue& queue) : QtPrinter(queue, PictureCache::shared()) {}

// Throws when the queue is unknown to the system.
QtPrinter::QtPrinter(const PrintQueue& queue, PictureCache& pictures) : QtPrinter(pictures) {
  setPrintQueue(queue.name);
}

QtPrinter::~QtPrinter() {
  // A painter still active, for example after an error, is ended so that the device is released.
  if (painter_.isActive()) painter_.end();
}

Canvas& QtPrinter::canvas() {
  // While a PdfPrinter exists, drawing goes to its canvas instead of the QPainter canvas. Callers
  // should fetch the canvas after BeginDoc rather than keep an earlier one.
  if (pdf_) return pdf_->canvas();
  return canvas_;
}

// With CUPS, both file and queue output are made as PDF. Without CUPS, only output to a PDF file
// is; queues print through QPainter.
bool QtPrinter::printsThroughPdf() const {
#ifdef TOLVANE_HAVE_CUPS
  return true;
#else
  return writesPdfFile();
#endif
}

std::unique_ptr<PdfPrinter> QtPrinter::makePdfPrinter() const {
  // Runs first, so a missing destination fails before any output exists.
  checkDestination();
  const PdfPageSetup page = pdfPageSetupFromLayout(printer_.pageLayout(), printer_.resolution());
  if (writesPdfFile())
    return std::make_unique<PdfPrinter>(
        page, std::make_unique<PdfFileDestination>(QFile::encodeName(printer_.outputFileName()).toStdString()),
        systemFonts(), pictures_);
#ifdef TOLVANE_HAVE_CUPS
  auto queue = std::make_unique<PrintQueueDestination>(printer_.printerName().toStdString());
  const QPageSize paper = printer_.pageLayout().pageSize();
  // A custom paper is named by its size in points (for example Custom.500x700pt). Standard sizes
  // use Qt's page-size key.
  queue->setMedia(paper.id() == QPageSize::Custom ? QStringLiteral("Custom.%1x%2pt")
                                                        .arg(paper.sizePoints().width())
                                                        .arg(paper.sizePoints().height())
                                                        .toStdString()
                                                  : paper.key().toStdString());
  // What the QPrinter carries besides the paper (copies, duplex), as CUPS job options.
  if (printer_.copyCount() > 1) queue->setOption("copies", std::to_string(printer_.copyCount()));
  switch (printer_.duplex()) {
    case QPrinter::DuplexLongSide:
      queue->setOption("sides", "two-sided-long-edge");
      break;
    case QPrinter::DuplexShortSide:
      queue->setOption("sides", "two-sided-short-edge");
      break;
    case QPrinter::DuplexNone:
      queue->setOption("sides", "one-sided");
      break;
    // Auto sets no option and leaves the queue's default.
    case QPrinter::DuplexAuto:
      break;
  }
  const QStringList options = printer_.printEngine()->property(kCupsOptions).toStringList();
  // Options are read as name, value pairs. A trailing name with no value is skipped by the at + 1
  // bound.
  for (qsizetype at = 0; at + 1 < options.size(); at += 2)
    queue->setOption(options[at].toStdString(), options[at + 1].toStdString());
  return std::make_unique<PdfPrinter>(page, std::move(queue), systemFonts(), pictures_);
#else
  // Not reached from beginRun or BeginDoc, because without CUPS they call this only for file
  // output, which returns above.
  return nullptr;
#endif
}

void QtPrinter::init() {
  installFontSubstitutions();
  // Painting is limited to the printable area, and PageWidth and PageHeight report that area.
  printer_.setFullPage(false);
  // Worksheets are black on white; grey pictures take a third of the room of colour ones.
  printer_.setColorMode(QPrinter::GrayScale);
  printer_.setDocName(QStringLiteral("Tolvane"));
}

void QtPrinter::setPdfFile(const QString& path) {
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setOutputFileName(path);
}

void QtPrinter::setPrintQueue(const QString& name) {
  // Checked before anything changes, so an unknown name leaves the previous destination in place.
  if (!queueExists(name)) fail(QString::fromStdString(printerNotFoundMessage(name.toStdString())));
  printer_.setOutputFileName(QString());
  printer_.setOutputFormat(QPrinter::NativeFormat);
  printer_.setPrinterName(name);
  // The name is read back because QPrinter can refuse a name without reporting it.
  if (printer_.printerName() != name) fail(QStringLiteral("プリンタ「%1」を使えません。").arg(name));
}

void QtPrinter::setPageSize(const QPageSize& size) { printer_.setPageSize(size); }

void QtPrinter::setResolution(int dotsPerInch) { printer_.setResolution(dotsPerInch); }

void QtPrinter::setQueueOption(const QString& name, const QString& value) {
  QPrintEngine* engine = printer_.printEngine();
  QStringList options = engine->property(kCupsOptions).toStringList();
  qsizetype at = 0;
  while (at + 1 < options.size() && options[at] != name) at += 2;
  if (at + 1 < options.size())
    options[at + 1] = value;
  else
    options << name << value;
  engine->setProperty(kCupsOptions, options);
}

int QtPrinter::PageHeight() const { return printer_.height(); }

int QtPrinter::PageWidth() const { return printer_.width(); }

bool QtPrinter::printerAvailable() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

QStringList QtPrinter::printerNames() { return QPrinterInfo::availablePrinterNames(); }

void QtPrinter::checkDestination() const {
  if (writesPdfFile()) {
    if (printer_.outputFileName().isEmpty()) fail(QStringLiteral("プリンタが設定されていません。"));
    return;
  }
  const QString name = printer_.printerName();
  if (name.isEmpty()) fail(QStringLiteral("プリンタが設定されていません。"));
  if (!queueExists(name)) fail(QString::fromStdString(printerNotFoundMessage(name.toStdString())));
}

void QtPrinter::beginPainting() {
  checkDestination();
  if (!painter_.begin(&printer_)) {
    if (writesPdfFile())
      fail(QStringLiteral("PDFファイル「%1」を書き込めません。")
               .arg(QDir::toNativeSeparators(printer_.outputFileName())));
    fail(QStringLiteral("プリンタ「%1」で印刷を始められません。").arg(printer_.printerName()));
  }
  // QPainter::begin resets the font, pen and hints, so the canvas must forget what it had set.
  canvas_.setPainter(&painter_);
}

void QtPrinter::endPainting() {
  if (!painter_.isActive()) return;
  const bool ended = painter_.end();
  // An error state on the printer after end counts as a failure, even when end returned true.
  if (!ended || printer_.printerState() == QPrinter::Error) {
    if (writesPdfFile())
      fail(QStringLiteral("PDFファイル「%1」を書き終えられません。")
               .arg(QDir::toNativeSeparators(printer_.outputFileName())));
    fail(QStringLiteral("プリンタ「%1」への印刷に失敗しました。").arg(printer_.printerName()));
  }
}

void QtPrinter::beginRun(const std::string& title) {
  // A run left unfinished by an error must not hold its file open.
  if (painter_.isActive()) painter_.end();
  // A PdfPrinter left over from an interrupted run is dropped.
  pdf_.reset();
  title_ = title;
  lastJobIds_.clear();
  inRun_ = true;
  sheetOpen_ = false;
  if (printsThroughPdf()) {
    pdf_ = makePdfPrinter();
    // An empty title falls back to the document name.
    pdf_->beginRun(title.empty() ? printer_.docName().toStdString() : title);
  }
}

void QtPrinter::endRun() {
  inRun_ = false;
  sheetOpen_ = false;
  if (pdf_) {
    // The printer is let go whatever happens: the next run starts afresh.
    const std::unique_ptr<PdfPrinter> pdf = std::move(pdf_);
    pdf->endRun();
#ifdef TOLVANE_HAVE_CUPS
    // Job ids are kept only for queue output. A file run leaves lastJobIds_ empty, since beginRun
    // cleared it.
    if (const auto* queue = dynamic_cast<const PrintQueueDestination*>(&pdf->destination()))
      lastJobIds_ = queue->jobIds();
#endif
    return;
  }
  // On the QPainter path, every sheet of a PDF-file run shares one painter, which is ended here.
  endPainting();
}

void QtPrinter::abortRun() {
  // Computed before the flags change. Only a PDF file written through QPainter during a run is
  // left partial on disk, and it is removed below.
  const bool partialFile = inRun_ && writesPdfFile() && painter_.isActive();
  inRun_ = false;
  sheetOpen_ = false;
  if (pdf_) {
    pdf_->abortRun();
    pdf_.reset();
  }
  if (painter_.isActive()) {
    // The job is aborted before the painter ends.
    printer_.abort();
    painter_.end();
  }
  if (partialFile) QFile::remove(printer_.outputFileName());
}

void QtPrinter::BeginDoc() {
  if (printsThroughPdf()) {
    // A sheet outside a run is a run of its own.
    if (!inRun_) {
      pdf_ = makePdfPrinter();
      pdf_->beginRun(printer_.docName().toStdString());
    }
    pdf_->BeginDoc();
    sheetOpen_ = true;
    return;
  }
  // Within a run to a PDF file, each later sheet is a new page of the one open file.
  if (inRun_ && writesPdfFile() && painter_.isActive()) {
    if (!printer_.newPage()) fail(QStringLiteral("PDFファイルに次のページを加えられません。"));
    // The settings are put on the painter again for the new page.
    canvas_.setPainter(&painter_);
  } else {
    // Otherwise each sheet gets its own painter session: one queue job per sheet, or a file
    // started afresh outside a run.
    if (painter_.isActive()) painter_.end();
    beginPainting();
  }
  sheetOpen_ = true;
}

void QtPrinter::NewPage() {
  // Ignored when no sheet is open.
  if (!sheetOpen_) return;
  if (pdf_) {
    pdf_->NewPage();
    return;
  }
  if (!printer_.newPage()) fail(QStringLiteral("次のページを加えられません。"));
  canvas_.setPainter(&painter_);
}

void QtPrinter::EndDoc() {
  if (!sheetOpen_) return;
  sheetOpen_ = false;
  if (pdf_) {
    if (inRun_) {
      pdf_->EndDoc();
      return;
    }
    // A sheet begun outside a run owns its PdfPrinter, which is finished and released together
    // with the sheet.
    const std::unique_ptr<PdfPrinter> pdf = std::move(pdf_);
    pdf->EndDoc();
    pdf->endRun();
    return;
  }
  // In a run to a PDF file, the painter stays open for the next sheet, and endRun closes it.
  if (inRun_ && writesPdfFile()) return;
  endPainting();
}

}  // namespace tolvane::print
