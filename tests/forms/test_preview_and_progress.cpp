// SPDX-License-Identifier: MIT
#include <QCheckBox>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "core/categories.h"
#include "forms/print_preview_dialog.h"
#include "sheet/sheet_settings.h"
#include "support/category_lookup.h"
#include "support/main_window_fixture.h"
#include "support/state_comparison.h"
#include "support/trace_pages.h"
#ifdef TOLVANE_HAVE_CUPS
#include "support/cups_jobs.h"
#include "support/cups_pdf_output.h"
#endif

using namespace tolvane;
using namespace tolvane::forms;
using tolvane::test::Fixture;
using tolvane::test::WatchingPrinter;

namespace {

// The pages of a recorded run as comparable lines, sheet after sheet.
std::vector<QStringList> pagesOf(const print::RecordedRun& run) {
  std::vector<QStringList> pages;
  for (const print::RecordedRun::Sheet& sheet : run.sheets) {
    for (const std::vector<print::TraceOp>& page : sheet.pages) {
      pages.emplace_back();
      for (const print::TraceOp& op : page) pages.back() << test::opLine(op);
    }
  }
  return pages;
}

}  // namespace

// 印刷前にプレビュー, 解答を別紙に and the progress of long runs, in the window.
class TestPreviewAndProgress : public QObject {
  Q_OBJECT

 private slots:
  void optionsStartUncheckedAndReachTheSettings() {
    WatchingPrinter printer;
    Fixture f(&printer);
    f.prepare();
    for (const char* name : {"PreviewCheckBox", "AnswerKeyCheckBox"}) {
      auto* box = f.control<QCheckBox>(name);
      QVERIFY(box->isVisible());
      QVERIFY(!box->isChecked());
    }
    QVERIFY(!f.form1().currentSettings().answerKey);
    auto* answerKey = f.control<QCheckBox>("AnswerKeyCheckBox");
    QTest::mouseClick(answerKey, Qt::LeftButton, {}, QPoint(10, answerKey->height() / 2));
    QVERIFY(f.form1().currentSettings().answerKey);
  }

  // Closing the preview prints nothing and leaves the run state (and the
  // banks) as they were, so the next run shows the same problems again.
  void closedPreviewPrintsNothing() {
    WatchingPrinter printer;
    Fixture f(&printer);
    f.prepare();
    f.control<QCheckBox>("PreviewCheckBox")->setChecked(true);
    f.control<QCheckBox>("AnswerKeyCheckBox")->setChecked(true);
    f.control<QSpinBox>("SpinEdit3")->setValue(3);
    f.form1().categoryButtons().button(25)->click();  // a first run moves the cursor away from the start
    f.previewAnswer = true;
    f.form1().categoryButtons().button(25)->click();
    f.previewAnswer = false;
    const int printedBefore = printer.inner.beginDocCalls();
    const RunState before = f.form1().runState();
    const ProblemBanks banksBefore = f.form1().banks();

    QTest::mouseClick(f.control("Button25"), Qt::LeftButton);
    QCOMPARE(int(f.previews.size()), 3);
    QCOMPARE(printer.inner.beginDocCalls(), printedBefore);
    QVERIFY(test::sameRunState(before, f.form1().runState()));
    QVERIFY(test::sameBanks(banksBefore, f.form1().banks()));
    QVERIFY(f.messages.isEmpty());
    QVERIFY(f.form1().isEnabled());

    QTest::mouseClick(f.control("Button25"), Qt::LeftButton);
    QCOMPARE(int(f.previews.size()), 4);
    QCOMPARE(pagesOf(f.previews[3]), pagesOf(f.previews[2]));
    QVERIFY(pagesOf(f.previews[2]) != pagesOf(f.previews[1]));
    // Three sheets, each with its key.
    QCOMPARE(f.previews[2].pageCount(), 6);
  }

  // Printing from the preview prints the pages shown, once, and the run state goes on after them.
  void previewPrintsWhatItShowed() {
    WatchingPrinter printer;
    Fixture f(&printer);
    f.prepare();
    f.control<QCheckBox>("PreviewCheckBox")->setChecked(true);
    f.control<QSpinBox>("SpinEdit3")->setValue(4);
    f.previewAnswer = true;
    QTest::mouseClick(f.control("Button30"), Qt::LeftButton);
    QCOMPARE(int(f.previews.size()), 1);
    QCOMPARE(printer.runs, 1);
    QCOMPARE(printer.inner.beginDocCalls(), 4);
    QCOMPARE(test::tracePages(printer.inner.recording().ops()), pagesOf(f.previews[0]));
    QCOMPARE(f.form1().runState().SheetCursor, f.previews[0].sheets.back().cursorAfter);
    QCOMPARE(QString::fromStdString(f.previews[0].title), test::categoryCaption(30));
    QVERIFY(f.messages.isEmpty());
    QVERIFY(f.form1().isEnabled());
  }

  // The preview dialog itself: every page of the run, page turning, 印刷 and 閉じる.
  void previewDialogShowsEveryPage_data() {
    QTest::addColumn<bool>("print");
    QTest::newRow("印刷") << true;
    QTest::newRow("閉じる") << false;
  }
  void previewDialogShowsEveryPage() {
    QFETCH(bool, print);
    WatchingPrinter printer;
    Fixture f(&printer);
    f.prepare();
    f.control<QCheckBox>("PreviewCheckBox")->setChecked(true);
    f.control<QCheckBox>("AnswerKeyCheckBox")->setChecked(true);
    f.control<QSpinBox>("SpinEdit3")->setValue(2);
    QTest::mouseClick(f.control("Button34"), Qt::LeftButton);
    const print::RecordedRun run = f.previews.front();

    const PreviewPaper paper{QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)),
                             600};
    PrintPreviewDialog dialog(run, paper);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.view().pageCount(), 4);
    QVERIFY(dialog.windowTitle().contains(QString::fromStdString(run.title)));
    auto* next = dialog.findChild<QToolButton*>(QStringLiteral("nextPage"));
    auto* previous = dialog.findChild<QToolButton*>(QStringLiteral("previousPage"));
    QVERIFY(!previous->isEnabled());
    for (int page = 2; page <= 4; ++page) {
      QTest::mouseClick(next, Qt::LeftButton);
      QCOMPARE(dialog.currentPage(), page);
    }
    QVERIFY(!next->isEnabled());
    QTimer::singleShot(0, &dialog, [&dialog, print] {
      dialog.findChild<QPushButton*>(QLatin1String(print ? "printButton" : "closeButton"))->click();
    });
    QCOMPARE(dialog.exec(), print ? int(QDialog::Accepted) : int(QDialog::Rejected));
  }

#ifdef TOLVANE_HAVE_CUPS
  // A long run to the real test queue, stopped with 中止 once its progress shows:
  // the sheets reported were printed, each a job, and the next run goes on after them.
  void stoppedRunOnTheQueue() {
    const QString queue = qEnvironmentVariable("TOLVANE_TEST_PRINTER");
    const QDir outputDir(qEnvironmentVariable("TOLVANE_CUPS_PDF_DIR"));
    if (queue.isEmpty() || !outputDir.exists())
      QFAIL("TOLVANE_TEST_PRINTER and TOLVANE_CUPS_PDF_DIR must name a cups-pdf queue; see scripts/cups-test-queue.sh");
    // 帯分数引き算総合: no other category has this caption and no other test prints it, so its jobs are this test's.
    constexpr int kButton = 14;
    const QString title = test::categoryCaption(kButton);
    Fixture f(nullptr);
    f.defaultQueue = queue;
    f.prepare();
    f.control<QSpinBox>("SpinEdit3")->setValue(100);
    const int lastJob = test_support::lastCupsJobId(queue);

    // The first run, drawn alongside on a recording, tells where each sheet leaves the cursor.
    RunState uninterrupted = f.form1().runState();
    QString shown;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* progress = qobject_cast<QProgressDialog*>(window);
        if (progress == nullptr || !progress->isVisible() || progress->value() < 2) continue;
        shown = progress->labelText();
        progress->findChild<QPushButton*>()->click();
        watch.stop();
      }
    });
    watch.start(10);
    QTest::mouseClick(f.control(qPrintable(QStringLiteral("Button%1").arg(kButton))), Qt::LeftButton);
    watch.stop();
    QVERIFY2(!shown.isEmpty(), "the progress of 100 sheets never showed");
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+ / 100 枚$")).match(shown).hasMatch(), qPrintable(shown));
    QCOMPARE(f.messages.size(), 1);
    const QRegularExpressionMatch said =
        QRegularExpression(QStringLiteral("印刷したのは (\\d+) 枚")).match(f.messages.first());
    QVERIFY2(said.hasMatch(), qPrintable(f.messages.first()));
    const int printed = said.captured(1).toInt();
    QVERIFY(printed >= 2 && printed < 100);
    QVERIFY(f.form1().isEnabled());

    const std::vector<int> jobs = test_support::cupsJobIdsTitled(queue, title, lastJob);
    QCOMPARE(int(jobs.size()), printed);
    for (const int job : jobs) {
      const test_support::CupsPdf pdf = test_support::waitForCupsJob(outputDir, queue, job);
      if (pdf.path.isEmpty()) QFAIL(qPrintable(pdf.failure));
      QFile::remove(pdf.path);
    }

    // The cursor stands after the last sheet printed: where an uninterrupted run is after that many sheets.
    print::SheetSettings settings = f.form1().currentSettings();
    settings.sheets = printed;
    print::RecordingPrinter recording(f.form1().applicationPrinter()->PageHeight(),
                                      f.form1().applicationPrinter()->PageWidth());
    QVERIFY(
        print::printCategory(f.form1().banks(), uninterrupted, f.form1().glyphs(), kButton, settings, recording).ok());
    QCOMPARE(f.form1().runState().SheetCursor, uninterrupted.SheetCursor);
  }
#endif
};

QTEST_MAIN(TestPreviewAndProgress)
#include "test_preview_and_progress.moc"
