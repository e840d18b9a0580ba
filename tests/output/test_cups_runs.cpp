// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

#include "core/categories.h"
#include "output/pdf_destinations.h"
#include "output/system_fonts.h"
#include "pdf/pdf_printer.h"
#include "run/print_run.h"
#include "support/cups_pdf_output.h"
#include "support/pdf_tools.h"
#include "support/seeded_start.h"

using namespace tolvane;
using namespace tolvane::print;

// Whole runs on the cups-pdf test queue (scripts/cups-test-queue.sh): what a
// run reports as printed is what arrives, one job per sheet. They print
// 真分数引き算総合 (11): other tests tell their jobs by the titles of other
// categories.
class TestCupsRuns : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    queue_ = qEnvironmentVariable("TOLVANE_TEST_PRINTER");
    outputDir_ = QDir(qEnvironmentVariable("TOLVANE_CUPS_PDF_DIR"));
    if (queue_.isEmpty() || !outputDir_.exists())
      QFAIL(
          "TOLVANE_TEST_PRINTER and TOLVANE_CUPS_PDF_DIR must name a cups-pdf queue and its output folder; "
          "run the tests through scripts/cups-test-queue.sh");
    start_ = std::make_unique<test::SeededStart>(3);
  }

  // With 解答を別紙に a sheet and its key are one job of two pages, the key second.
  void answerKeyIsASecondPageOfTheSheetsJob() {
    SheetSettings settings;
    settings.sheets = 2;
    settings.answerKey = true;
    auto [printer, queue] = queuePrinter();
    const PrintOutcome outcome = printCategory(start_->banks, start_->state, glyphs_, 11, settings, *printer);
    QVERIFY2(outcome.ok(), outcome.message.c_str());
    QCOMPARE(queue->jobIds().size(), std::size_t(2));
    for (const int job : queue->jobIds()) {
      const test_support::CupsPdf pdf = test_support::waitForCupsJob(outputDir_, queue_, job);
      if (pdf.path.isEmpty()) QFAIL(qPrintable(pdf.failure));
      const int pages = test_support::pdfPageCount(pdf.path);
      const QString sheet = test_support::pdfText(pdf.path, 1, 1);
      const QString key = test_support::pdfText(pdf.path, 2, 2);
      QFile::remove(pdf.path);
      QCOMPARE(pages, 2);
      QVERIFY2(!sheet.contains(QStringLiteral("解答")), qPrintable(sheet));
      QVERIFY2(key.contains(QStringLiteral("解答")), qPrintable(key));
      // The key has the answer strip: more labels than the sheet's own.
      QVERIFY2(key.count(QLatin1Char('(')) > sheet.count(QLatin1Char('(')), qPrintable(sheet + key));
    }
  }

  // A long run stopped after its fourth sheet: exactly four jobs went to the queue.
  void stoppedRunPrintedTheSheetsItReports() {
    SheetSettings settings;
    settings.sheets = 30;
    auto [printer, queue] = queuePrinter();
    const PrintOutcome outcome = printCategory(start_->banks, start_->state, glyphs_, 11, settings, *printer,
                                               [](int done, int) { return done < 4; });
    QCOMPARE(outcome.status, PrintOutcome::Status::Stopped);
    QCOMPARE(outcome.sheetsPrinted, 4);
    QCOMPARE(queue->jobIds().size(), std::size_t(4));
    for (const int job : queue->jobIds()) {
      const test_support::CupsPdf pdf = test_support::waitForCupsJob(outputDir_, queue_, job);
      if (pdf.path.isEmpty()) QFAIL(qPrintable(pdf.failure));
      const int pages = test_support::pdfPageCount(pdf.path);
      QFile::remove(pdf.path);
      QCOMPARE(pages, 1);
    }
    QVERIFY(test_support::queueIsEmpty(queue_));
  }

 private:
  struct QueuePrinter {
    std::unique_ptr<PdfPrinter> printer;
    PrintQueueDestination* queue = nullptr;
  };
  QueuePrinter queuePrinter() const {
    auto destination = std::make_unique<PrintQueueDestination>(queue_.toStdString());
    // Keeps the characters readable in the PDF cups-pdf writes.
    destination->setOption("pdftops-renderer", "pdftocairo");
    PrintQueueDestination* queue = destination.get();
    const PdfPageSetup page = destination->defaultPage();
    return {std::make_unique<PdfPrinter>(page, std::move(destination), systemFonts()), queue};
  }

  QString queue_;
  QDir outputDir_;
  std::unique_ptr<test::SeededStart> start_;
  GlyphSelector glyphs_;
};

QTEST_MAIN(TestCupsRuns)
#include "test_cups_runs.moc"
