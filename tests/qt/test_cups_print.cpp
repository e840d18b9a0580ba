// SPDX-License-Identifier: MIT
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "qt/picture_cache.h"
#include "qt/qt_printer.h"
#include "support/cups_pdf_output.h"
#include "support/surface_test_support.h"

using namespace tolvane::print;
using test_support::pdfsTitled;
using tolvane::print::testing::pdfPageCount;
using tolvane::print::testing::pdfText;

// Prints through a real CUPS queue that writes PDF files (cups-pdf). The queue
// and its output folder come from TOLVANE_TEST_PRINTER and TOLVANE_CUPS_PDF_DIR.
class TestCupsPrint : public QObject {
  Q_OBJECT

 private slots:
  // Fails rather than skips when the queue is not set up, so a missing setup cannot pass
  // unnoticed.
  void initTestCase();
  void sheetIsAOnePageJobOnTheQueue();

 private:
  QString queue_;
  QDir outputDir_;
  QTemporaryDir pictureDir_;
  // Held in an optional because the cache can only be built after initTestCase has written the
  // pictures.
  std::optional<PictureCache> pictures_;
};

void TestCupsPrint::initTestCase() {
  queue_ = qEnvironmentVariable("TOLVANE_TEST_PRINTER");
  const QString dir = qEnvironmentVariable("TOLVANE_CUPS_PDF_DIR");
  if (queue_.isEmpty() || dir.isEmpty())
    QFAIL(
        "TOLVANE_TEST_PRINTER and TOLVANE_CUPS_PDF_DIR must name a cups-pdf queue and its "
        "output folder; run the tests through scripts/cups-test-queue.sh");
  // The failure message lists the queues CUPS does have, to show a misspelt name.
  if (!QtPrinter::printerNames().contains(queue_))
    QFAIL(qPrintable(QStringLiteral("CUPS has no queue \"%1\" (queues: %2)")
                         .arg(queue_, QtPrinter::printerNames().join(QStringLiteral(", ")))));
  outputDir_ = QDir(dir);
  if (!outputDir_.exists()) QFAIL(qPrintable(QStringLiteral("no folder %1").arg(dir)));
  QVERIFY(pictureDir_.isValid());
  // writeTestPictures returns the folder path with a trailing slash, which the cache takes as its
  // prefix.
  pictures_.emplace(tolvane::print::testing::writeTestPictures(pictureDir_));
}

void TestCupsPrint::sheetIsAOnePageJobOnTheQueue() {
  // cups-pdf names the file after the job title; other jobs may share the folder.
  const QString title = QStringLiteral("tolvane-surface-%1").arg(QCoreApplication::applicationPid());
  // A file already carrying this title would be mistaken for this job's output.
  QVERIFY(pdfsTitled(outputDir_, title).isEmpty());
  // The millisecond stamp makes the text unique to this run, so an older PDF left in the folder
  // cannot match.
  const QString marker = QStringLiteral("テスト印刷 %1").arg(QDateTime::currentMSecsSinceEpoch());
  {
    // The printer lives in its own block so it is destroyed, and the job handed over in full,
    // before the test looks for output.
    QtPrinter printer(QtPrinter::PrintQueue{queue_}, *pictures_);
    QVERIFY(!printer.writesPdfFile());
    printer.qprinter().setDocName(title);
    // The default conversion inside CUPS keeps the glyphs but loses which characters they are.
    printer.setQueueOption(QStringLiteral("pdftops-renderer"), QStringLiteral("pdftocairo"));
    // The page sizes come from the queue; all positions below are fractions of them.
    QVERIFY(printer.PageHeight() > 0 && printer.PageWidth() > 0);
    printer.beginRun({});
    printer.BeginDoc();
    Canvas& canvas = printer.canvas();
    canvas.setFontName("ＭＳ Ｐゴシック");
    canvas.setFontHeight(printer.PageHeight() / 40);
    canvas.TextOut(printer.PageWidth() / 10, printer.PageHeight() / 10, marker.toStdString());
    canvas.StretchDraw(
        {printer.PageWidth() / 10, printer.PageHeight() / 5, printer.PageWidth() / 5, printer.PageHeight() / 4},
        PictureId::Digit8);
    canvas.setPenWidth(4);
    canvas.MoveTo(printer.PageWidth() / 10, printer.PageHeight() / 3);
    canvas.LineTo(printer.PageWidth() / 2, printer.PageHeight() / 3);
    // Ending the sheet inside a run already leaves the printer idle; endRun then closes the run.
    printer.EndDoc();
    QVERIFY(!printer.isPrinting());
    printer.endRun();
  }

  // cups-pdf writes the file some time after submission, so the test waits for a file with this
  // title from this queue.
  const test_support::CupsPdf pdf = test_support::waitForCupsPdf(outputDir_, queue_, title);
  if (pdf.path.isEmpty()) QFAIL(qPrintable(pdf.failure));
  const QString& found = pdf.path;
  QCOMPARE(pdfPageCount(found), 1);
  const QString text = pdfText(found);
  // The file is removed before the text check so a failing check leaves nothing behind in the
  // shared folder.
  QFile::remove(found);
  QVERIFY2(text.contains(marker), qPrintable(text));
}

QTEST_MAIN(TestCupsPrint)
#include "test_cups_print.moc"
