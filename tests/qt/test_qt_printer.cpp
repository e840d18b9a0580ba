// SPDX-License-Identifier: MIT
#include <QFileInfo>
#include <QPageSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "qt/picture_cache.h"
#include "qt/qt_printer.h"
#include "run/print_run.h"
#include "support/surface_test_support.h"

using namespace tolvane::print;
using tolvane::print::testing::pdfPageCount;
using tolvane::print::testing::pdfText;
using tolvane::print::testing::runTool;

// Drives QtPrinter into PDF files in a temporary folder and checks the results with the
// command-line PDF tools from the support header.
class TestQtPrinter : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();

  void runOfSheetsIsOnePdfWithOnePagePerSheet();
  void japaneseTextIsInThePdfInAnEmbeddedJapaneseFont();
  void pageSizeIsThePaintersPrintableArea();
  void repeatedPicturesKeepThePdfSmall();
  void sheetOutsideARunIsAFileOfItsOwn();
  void unwritableFileIsAnError();
  void missingQueueIsAnError();
  void destructionDiscardsAnUnfinishedRun();
  void failedRunLeavesNoHalfWrittenPdf();

 private:
  QString pdfPath(const QString& name) const { return workDir_.filePath(name); }

  QTemporaryDir pictureDir_;
  QTemporaryDir workDir_;
  std::optional<PictureCache> pictures_;
};

void TestQtPrinter::initTestCase() {
  QVERIFY(pictureDir_.isValid());
  QVERIFY(workDir_.isValid());
  const QString prefix = tolvane::print::testing::writeTestPictures(pictureDir_);
  QVERIFY(!prefix.isEmpty());
  pictures_.emplace(prefix);
  // The checks rely on pdfinfo, pdftotext and pdffonts; the test fails instead of skipping when
  // any is missing.
  for (const char* tool : {"pdfinfo", "pdftotext", "pdffonts"})
    QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
}

// Three BeginDoc/EndDoc pairs inside one run must produce one file with three pages.
void TestQtPrinter::runOfSheetsIsOnePdfWithOnePagePerSheet() {
  const QString file = pdfPath(QStringLiteral("run.pdf"));
  {
    QtPrinter printer(QtPrinter::PdfFile{file}, *pictures_);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.beginRun({});
    for (int sheet = 1; sheet <= 3; ++sheet) {
      printer.BeginDoc();
      printer.canvas().setFontName("FC数字書体05");
      printer.canvas().setFontHeight(100);
      printer.canvas().TextOut(500, 500, "sheet " + std::to_string(sheet));
      printer.EndDoc();
    }
    printer.endRun();
    // The run is over once endRun returns.
    QVERIFY(!printer.isPrinting());
  }
  QCOMPARE(pdfPageCount(file), 3);
  const QString text = pdfText(file);
  // The first and last sheet's text must both be extractable.
  QVERIFY2(text.contains(QStringLiteral("sheet 1")) && text.contains(QStringLiteral("sheet 3")), qPrintable(text));
}

void TestQtPrinter::japaneseTextIsInThePdfInAnEmbeddedJapaneseFont() {
  const QString file = pdfPath(QStringLiteral("text.pdf"));
  {
    QtPrinter printer(QtPrinter::PdfFile{file}, *pictures_);
    printer.beginRun({});
    printer.BeginDoc();
    Canvas& canvas = printer.canvas();
    canvas.setFontName("ＭＳ Ｐゴシック");
    canvas.setFontHeight(120);
    // The full-width parentheses are checked too, since the extracted text must read back as the
    // same characters.
    canvas.TextOut(400, 400, "名前（12）");
    canvas.setFontName("FA教科書M");
    canvas.TextOut(400, 800, "+");
    canvas.StretchDraw({400, 1200, 478, 1338}, PictureId::Digit2);
    printer.EndDoc();
    printer.endRun();
  }
  QCOMPARE(pdfPageCount(file), 1);
  const QString text = pdfText(file);
  QVERIFY2(text.contains(QStringLiteral("名前（12）")), qPrintable(text));
  // pdffonts lists font names without spaces, so the mapped families of the two worksheet fonts
  // appear as BIZUDPGothic and BIZUDMincho.
  const auto fonts = runTool(QStringLiteral("pdffonts"), {file});
  QVERIFY(fonts.ran);
  QVERIFY2(fonts.output.contains(QStringLiteral("BIZUDPGothic")), qPrintable(fonts.output));
  QVERIFY2(fonts.output.contains(QStringLiteral("BIZUDMincho")), qPrintable(fonts.output));
}

void TestQtPrinter::pageSizeIsThePaintersPrintableArea() {
  QtPrinter printer(QtPrinter::PdfFile{pdfPath(QStringLiteral("size.pdf"))}, *pictures_);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setResolution(600);
  // PageHeight and PageWidth must be the printable rectangle at the set resolution, not the whole
  // sheet.
  const QRect printable = printer.qprinter().pageLayout().paintRectPixels(600);
  QCOMPARE(printer.PageHeight(), printable.height());
  QCOMPARE(printer.PageWidth(), printable.width());
  // A4 is 297 mm high: the printable part of it at 600 dpi.
  QVERIFY(printer.PageHeight() > 6000 && printer.PageHeight() <= 7016);
  QVERIFY(printer.PageWidth() > 4000 && printer.PageWidth() <= 4961);

  printer.beginRun({});
  printer.BeginDoc();
  printer.EndDoc();
  printer.endRun();
  const QString info =
      tolvane::print::testing::runTool(QStringLiteral("pdfinfo"), {pdfPath(QStringLiteral("size.pdf"))}).output;
  // Although drawing uses printable pixels, the page itself stays at A4's 595 × 842 points.
  QVERIFY2(info.contains(QStringLiteral("595 x 842 pts (A4)")), qPrintable(info));
}

void TestQtPrinter::repeatedPicturesKeepThePdfSmall() {
  // A full sheet has some 360 pictures; each must be a reference to one stored image.
  constexpr int kSheets = 20;
  // 20 sheets at 15 KiB each allow 307,200 bytes for 7,200 pictures, far too little if each draw
  // stored its own image.
  constexpr qint64 kBytesPerPage = 15 * 1024;
  const QString file = pdfPath(QStringLiteral("pictures.pdf"));
  {
    QtPrinter printer(QtPrinter::PdfFile{file}, *pictures_);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.beginRun({});
    for (int sheet = 0; sheet < kSheets; ++sheet) {
      printer.BeginDoc();
      for (int i = 0; i < 360; ++i) {
        // A grid of 30 columns, 300 pixels apart, by 12 rows, 1000 pixels apart, cycling through
        // the ten digits.
        const int x = 300 + (i % 30) * 300;
        const int y = 300 + (i / 30) * 1000;
        printer.canvas().StretchDraw({x, y, x + 156, y + 276}, digitPicture(i % 10));
      }
      printer.EndDoc();
    }
    printer.endRun();
  }
  QCOMPARE(pdfPageCount(file), kSheets);
  const qint64 size = QFileInfo(file).size();
  QVERIFY2(size <= kSheets * kBytesPerPage, qPrintable(QStringLiteral("%1 bytes").arg(size)));
}

void TestQtPrinter::sheetOutsideARunIsAFileOfItsOwn() {
  const QString file = pdfPath(QStringLiteral("single.pdf"));
  QtPrinter printer(QtPrinter::PdfFile{file}, *pictures_);
  // BeginDoc without beginRun starts a one-sheet job that EndDoc completes and writes.
  printer.BeginDoc();
  printer.canvas().setFontName("ＭＳ Ｐゴシック");
  printer.canvas().TextOut(100, 100, "first");
  printer.EndDoc();
  QVERIFY(!printer.isPrinting());
  QCOMPARE(pdfPageCount(file), 1);
  QVERIFY(pdfText(file).contains(QStringLiteral("first")));
}

// The folder does not exist, so writing the file fails.
void TestQtPrinter::unwritableFileIsAnError() {
  const QString file = QStringLiteral("/nonexistent-tolvane-dir/out.pdf");
  QtPrinter printer(QtPrinter::PdfFile{file}, *pictures_);
  printer.beginRun({});
  printer.BeginDoc();
  printer.EndDoc();
  // The file is written when the run is complete.
  try {
    printer.endRun();
    QFAIL("no error for a file that cannot be written");
  } catch (const PrintError& error) {
    // The whole message is compared, including the file path and the reason in brackets.
    QCOMPARE(QString::fromUtf8(error.what()),
             QStringLiteral("PDFファイル「%1」を書き込めません（保存先のフォルダがありません）。").arg(file));
  }
  // After the failure the printer is idle again.
  QVERIFY(!printer.isPrinting());
}

void TestQtPrinter::missingQueueIsAnError() {
  try {
    // The constructor itself throws for an unknown queue, before any sheet is started.
    QtPrinter printer(QtPrinter::PrintQueue{QStringLiteral("tolvane-no-such-queue")}, *pictures_);
    QFAIL("no error for a missing print queue");
  } catch (const PrintError& error) {
    QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("プリンタ「tolvane-no-such-queue」が見つかりません。"));
  }
}

// A run that was never finished leaves no file with part of it.
void TestQtPrinter::destructionDiscardsAnUnfinishedRun() {
  // One sheet is completed and a second is begun but never ended before the printer is destroyed.
  const QString file = pdfPath(QStringLiteral("unfinished.pdf"));
  {
    QtPrinter printer(QtPrinter::PdfFile{file}, *pictures_);
    printer.beginRun({});
    printer.BeginDoc();
    printer.canvas().setFontName("ＭＳ Ｐゴシック");
    printer.canvas().TextOut(100, 100, "unfinished");
    printer.EndDoc();
    printer.BeginDoc();
    QVERIFY(printer.isPrinting());
  }
  // Even the completed sheet is not written.
  QVERIFY(!QFile::exists(file));
}

// A run that fails part-way (here: its pictures are missing) prints nothing
// rather than leave a file with half a worksheet in it.
void TestQtPrinter::failedRunLeavesNoHalfWrittenPdf() {
  QTemporaryDir emptyPictures;
  // The cache points at an empty folder, so the first picture drawn fails.
  PictureCache missing(emptyPictures.path() + QLatin1Char('/'));
  const QString file = pdfPath(QStringLiteral("failed.pdf"));
  tolvane::RunState state;
  state.SheetList.append({20001, 30001, 60005, 1});
  GlyphSelector glyphs;
  SheetSettings settings;
  // Two sheets are asked for; none can be completed.
  settings.sheets = 2;
  QtPrinter printer(QtPrinter::PdfFile{file}, missing);
  // printSheets reports the failure in its outcome instead of throwing, and ends the run.
  const PrintOutcome outcome = printSheets(state, glyphs, settings, printer);
  QCOMPARE(outcome.status, PrintOutcome::Status::Failed);
  QVERIFY2(QString::fromStdString(outcome.message).contains(QStringLiteral("見つかりません")), outcome.message.c_str());
  QVERIFY(!printer.isPrinting());
  // Nothing is written, not even a partial first sheet.
  QVERIFY(!QFile::exists(file));
}

QTEST_MAIN(TestQtPrinter)
#include "test_qt_printer.moc"
