// SPDX-License-Identifier: MIT
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <memory>
#include <optional>

#include "output/pdf_destinations.h"
#include "output/system_fonts.h"
#include "pdf/pdf_printer.h"
#include "run/print_run.h"
#include "support/private_cupsd.h"
#include "support/seeded_start.h"

using namespace tolvane;
using namespace tolvane::print;

// A run that the queue stops taking part-way, as the window prints it (our PDF
// printer on a queue destination): the outcome counts the sheets that went
// out, and its message, which the window shows, names them and their jobs.
// On a private cupsd that holds at most three jobs a printer.
class TestQueuePartialRun : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    cupsd_.emplace(folder_.path(), 3);
    if (const auto why = cupsd_->start()) QSKIP(qPrintable(QStringLiteral("no private cupsd: ") + *why));
    const QString said = cupsd_->addQueue(QStringLiteral("pq"), false);
    QVERIFY2(said.isEmpty(), qPrintable(said));
    // Before libcups is first used, which reads it once.
    ::setenv("CUPS_SERVER", QFile::encodeName(cupsd_->socketPath()).constData(), 1);
  }

  void refusedAfterThreeSheets() {
    test::SeededStart start(5);
    SheetSettings settings;
    settings.sheets = 10;
    auto destination = std::make_unique<PrintQueueDestination>("pq");
    PrintQueueDestination* queue = destination.get();
    const PdfPageSetup page = destination->defaultPage();
    PdfPrinter printer(page, std::move(destination), systemFonts());
    GlyphSelector glyphs;
    const PrintOutcome outcome = printCategory(start.banks, start.state, glyphs, 13, settings, printer);

    QCOMPARE(outcome.status, PrintOutcome::Status::Failed);
    QCOMPARE(outcome.sheetsPrinted, 3);
    QCOMPARE(queue->jobIds(), (std::vector<int>{1, 2, 3}));
    const QString message = QString::fromStdString(outcome.message);
    // The paused queue keeps the jobs: they were sent, not printed.
    QVERIFY2(message.startsWith(QStringLiteral("3 枚をプリンタに送ったあと、プリンタ「pq」に印刷を送れなくなりました")),
             qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral("（ジョブ 1, 2, 3）。")), qPrintable(message));
    QCOMPARE(cupsd_->jobIds(QStringLiteral("pq")), (std::vector<int>{1, 2, 3}));
  }

 private:
  QTemporaryDir folder_;
  std::optional<test_support::PrivateCupsd> cupsd_;
};

QTEST_GUILESS_MAIN(TestQueuePartialRun)
#include "test_queue_partial_run.moc"
