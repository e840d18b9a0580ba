// SPDX-License-Identifier: MIT
// The category buttons' runs: what each prints, the settings read at the click,
// failed runs and input while a run prints.
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <new>

#include "canvas/font_names.h"
#include "canvas/recording.h"
#include "core/categories.h"
#include "forms/application.h"
#include "qt/font_mapping.h"
#include "qt/qt_printer.h"
#include "run/print_run.h"
#include "support/category_lookup.h"
#include "support/main_window_fixture.h"
#include "support/pdf_tools.h"
#include "support/trace_pages.h"

using namespace tolvane;
using namespace tolvane::forms;
using tolvane::test::categoryButtonName;
using tolvane::test::Fixture;
using tolvane::test::WatchingPrinter;

namespace {

using test_support::pdfPageCount;
using test_support::pdfText;

// The signs between operands on each page printed: none in common-denominator mode.
QList<int> signsPerPage(const print::RecordingCanvas& canvas) {
  QList<int> signs;
  // Each page from tracePages is a list of trace lines. A sign is counted as a line containing a
  // space, the sign font's name and a bar.
  for (const QStringList& page : test::tracePages(canvas.ops()))
    signs << int(page.filter(QStringLiteral(" %1|").arg(test::qs(print::signFontName()))).size());
  return signs;
}

// What a user may do while a run prints.
enum class InputDuringRun { ClickOtherButton, ClickThroughWindow, DoubleClickSameButton, SpaceOnSameButton };

// Queues a mouse event as the window system would deliver it later: to the
// widget itself, or to its window, which finds the child under the pointer.
void postMouse(QWidget& widget, QEvent::Type type, bool throughWindow = false) {
  // The pointer is placed at the widget's centre. For delivery through the window, the position is
  // given in window coordinates, and the window handle then finds the child under it.
  const QPointF local = QRectF(widget.rect()).center();
  const QPointF inWindow = widget.mapTo(widget.window(), local);
  // A release reports no buttons still held; a press or double click reports the left button as
  // held.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QObject* receiver = throughWindow ? static_cast<QObject*>(widget.window()->windowHandle()) : &widget;
  // The event is posted rather than sent, so it stays queued and arrives only when events are next
  // processed, just as input arriving during a run would.
  QCoreApplication::postEvent(receiver, new QMouseEvent(type, throughWindow ? inWindow : local, inWindow,
                                                        widget.mapToGlobal(local), Qt::LeftButton, held, {}));
}

void postInput(InputDuringRun input, QWidget& clicked, QWidget& other) {
  switch (input) {
    case InputDuringRun::ClickOtherButton:
      postMouse(other, QEvent::MouseButtonPress);
      postMouse(other, QEvent::MouseButtonRelease);
      break;
    case InputDuringRun::ClickThroughWindow:
      postMouse(other, QEvent::MouseButtonPress, true);
      postMouse(other, QEvent::MouseButtonRelease, true);
      break;
    case InputDuringRun::DoubleClickSameButton:
      // The second half of a double click: the first half started the run.
      postMouse(clicked, QEvent::MouseButtonPress);
      postMouse(clicked, QEvent::MouseButtonRelease);
      // Qt delivers a double click as press, release, double-click, release, so the double-click
      // event is followed by its own release.
      postMouse(clicked, QEvent::MouseButtonDblClick);
      postMouse(clicked, QEvent::MouseButtonRelease);
      break;
    case InputDuringRun::SpaceOnSameButton:
      // The Space press and release go to the button itself, which a push button handles as a
      // click.
      QCoreApplication::postEvent(&clicked, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, {}, QStringLiteral(" ")));
      QCoreApplication::postEvent(&clicked, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, {}, QStringLiteral(" ")));
      break;
  }
}

}  // namespace

class TestCategoryRuns : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void categoryClickPrintsPdf();
  void commonDenominatorRunLeavesModeOff();
  void everyCategoryButtonPrints();
  void categoryButtonPrintsItsCategory_data();
  void categoryButtonPrintsItsCategory();
  void failedPrintKeepsWindowUsable_data();
  void failedPrintKeepsWindowUsable();
  void unexpectedErrorKeepsWindowUsable_data();
  void unexpectedErrorKeepsWindowUsable();
  void inputDuringRunIsDropped_data();
  void inputDuringRunIsDropped();
  void problemsPerSheetClicks();
  void settingsReadAtClick();
};

// Runs once, before any test in this class.
void TestCategoryRuns::initTestCase() { print::installFontSubstitutions(); }

void TestCategoryRuns::categoryClickPrintsPdf() {
  QTemporaryDir dir;
  const QString withAnswers = dir.filePath(QStringLiteral("answers.pdf"));
  print::QtPrinter printer(print::QtPrinter::PdfFile{withAnswers});
  Fixture f(&printer);
  f.prepare();
  // Two sheets, so two PDF pages.
  f.control<QSpinBox>("SpinEdit3")->setValue(2);
  QTest::mouseClick(f.control("Button17"), Qt::LeftButton);
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  QVERIFY(f.form1().isEnabled());
  QCOMPARE(pdfPageCount(withAnswers), 2);
  // Each page reads problem (1) and answer (1), each as its text.
  const QString text = pdfText(withAnswers);
  // Two pages that each read "(1) " twice give a count of 4. The "(10) " check shows the tenth
  // problem is numbered as well.
  QCOMPARE(text.count(QStringLiteral("(1) ")), 4);
  QVERIFY(text.contains(QStringLiteral("(10) ")));
  QCOMPARE(f.form1().runState().SheetCursor, 20);

  const QString withoutAnswers = dir.filePath(QStringLiteral("plain.pdf"));
  // The same printer and window are reused, so only the file, the sheet count and the answers box
  // differ in the second run.
  printer.setPdfFile(withoutAnswers);
  f.control<QSpinBox>("SpinEdit3")->setValue(1);
  f.control<QCheckBox>("CheckBox1")->setChecked(false);
  QTest::mouseClick(f.control("Button17"), Qt::LeftButton);
  QCOMPARE(pdfPageCount(withoutAnswers), 1);
  // The problem, and no answer.
  QCOMPARE(pdfText(withoutAnswers).count(QStringLiteral("(1) ")), 1);
}

void TestCategoryRuns::commonDenominatorRunLeavesModeOff() {
  WatchingPrinter printer;
  Fixture f(&printer);
  f.prepare();
  // Once it has the window, the printer records at each sheet whether the window is enabled. The
  // result {false, false} means the window stayed disabled for both sheets.
  printer.window = &f.form1();
  f.control<QSpinBox>("SpinEdit3")->setValue(2);
  QTest::mouseClick(f.control("Button35"), Qt::LeftButton);
  QVERIFY(f.messages.isEmpty());
  QCOMPARE(printer.windowEnabled, (QList<bool>{false, false}));
  QVERIFY(f.form1().isEnabled());

  QTest::mouseClick(f.control("Button10"), Qt::LeftButton);
  // The 通分 sheets have no signs; the next category's have one a problem.
  QCOMPARE(signsPerPage(printer.inner.recording()), (QList<int>{0, 0, 10, 10}));
  QVERIFY(!f.form1().currentSettings().commonDenMode);
}

void TestCategoryRuns::everyCategoryButtonPrints() {
  WatchingPrinter printer;
  Fixture f(&printer);
  f.prepare();
  int sheets = 0;
  for (const CategoryInfo& category : categories()) {
    // click() fires the button without mouse events. With the default of one sheet, each click
    // adds one beginDoc call.
    f.control<QPushButton>(qPrintable(categoryButtonName(category.button)))->click();
    QVERIFY2(f.messages.isEmpty(), qPrintable(categoryButtonName(category.button)));
    QCOMPARE(printer.inner.beginDocCalls(), ++sheets);
    // Only the newest page is checked: 0 signs for a common-denominator category and 10 otherwise.
    QCOMPARE(signsPerPage(printer.inner.recording()).last(), category.commonDenominator ? 0 : 10);
  }
}

void TestCategoryRuns::categoryButtonPrintsItsCategory_data() {
  QTest::addColumn<int>("number");
  for (const CategoryInfo& category : categories())
    QTest::newRow(qPrintable(categoryButtonName(category.button))) << category.button;
}

// Each button carries its category's caption from the category table, and a
// click prints that category: the very sheet the print run makes of it.
void TestCategoryRuns::categoryButtonPrintsItsCategory() {
  QFETCH(int, number);
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  f.prepare();
  const QString caption = test::categoryCaption(number);
  auto* button = f.control<QPushButton>(qPrintable(categoryButtonName(number)));
  QCOMPARE(button->text(), caption);

  // The run state and glyphs are copied before the click, so printing the category directly into a
  // second recorder starts from the same state that the click does.
  RunState state = f.form1().runState();
  print::GlyphSelector glyphs = f.form1().glyphs();
  print::RecordingPrinter expected(6697, 4798);
  QVERIFY(print::printCategory(f.form1().banks(), state, glyphs, number, f.form1().currentSettings(), expected).ok());

  QTest::mouseClick(button, Qt::LeftButton);
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  QCOMPARE(QString::fromStdString(printer.runTitle()), caption);
  QCOMPARE(printer.beginDocCalls(), 1);
  // The click's trace must match the direct print op for op, and both must leave the sheet cursor
  // at the same place.
  QCOMPARE(test::traceOps(printer.recording().ops()), test::traceOps(expected.recording().ops()));
  QCOMPARE(f.form1().runState().SheetCursor, state.SheetCursor);
  QCOMPARE(f.form1().categoryButtons().button(number), button);
}

void TestCategoryRuns::failedPrintKeepsWindowUsable_data() {
  QTest::addColumn<bool>("unwritablePdf");
  QTest::newRow("printer refuses the job") << false;
  QTest::newRow("PDF file cannot be written") << true;
}

void TestCategoryRuns::failedPrintKeepsWindowUsable() {
  QFETCH(bool, unwritablePdf);
  print::RecordingPrinter recording(6697, 4798);
  // The recorder is set to fail at beginDoc, while the other case points the PDF into
  // /nonexistent-dir.
  recording.failOnBeginDoc(1);
  print::QtPrinter pdf(print::QtPrinter::PdfFile{QStringLiteral("/nonexistent-dir/tolvane/x.pdf")});
  Fixture f(unwritablePdf ? static_cast<print::Printer*>(&pdf) : &recording);
  f.prepare();
  QTest::mouseClick(f.control("Button15"), Qt::LeftButton);
  // In both cases the window is enabled again and exactly one message is shown.
  QVERIFY(f.form1().isEnabled());
  QCOMPARE(f.messages.size(), 1);
  QVERIFY(!f.messages.first().isEmpty());
  if (unwritablePdf) QVERIFY(f.messages.first().contains(QStringLiteral("PDF")));
}

void TestCategoryRuns::unexpectedErrorKeepsWindowUsable_data() {
  QTest::addColumn<bool>("standardException");
  QTest::newRow("std::bad_alloc") << true;
  QTest::newRow("not a std::exception") << false;
}

void TestCategoryRuns::unexpectedErrorKeepsWindowUsable() {
  QFETCH(bool, standardException);
  WatchingPrinter printer;
  Fixture f(&printer);
  f.prepare();
  // The hook throws during the first sheet of a 通分 run: once a standard exception, and once an
  // int, so an error outside std::exception is covered too.
  printer.duringFirstSheet = [standardException] {
    if (standardException) throw std::bad_alloc();
    throw 7;
  };
  QTest::mouseClick(f.control("Button35"), Qt::LeftButton);
  QVERIFY(f.form1().isEnabled());
  QCOMPARE(f.messages.size(), 1);
  // Told in our own words; a library's English text may only follow in parentheses.
  QVERIFY2(f.messages.first().startsWith(QStringLiteral("印刷")), qPrintable(f.messages.first()));

  // The next run prints, and not in the 通分 mode of the one that failed.
  QTest::mouseClick(f.control("Button15"), Qt::LeftButton);
  // The second run adds no message, and the recording holds one ordinary page with ten signs.
  QCOMPARE(f.messages.size(), 1);
  QCOMPARE(printer.runs, 2);
  QCOMPARE(signsPerPage(printer.inner.recording()), QList<int>{10});
}

void TestCategoryRuns::inputDuringRunIsDropped_data() {
  QTest::addColumn<InputDuringRun>("input");
  QTest::newRow("click on another category button") << InputDuringRun::ClickOtherButton;
  QTest::newRow("click through the window on another button") << InputDuringRun::ClickThroughWindow;
  QTest::newRow("double click on the button") << InputDuringRun::DoubleClickSameButton;
  QTest::newRow("space on the button") << InputDuringRun::SpaceOnSameButton;
}

void TestCategoryRuns::inputDuringRunIsDropped() {
  QFETCH(InputDuringRun, input);
  constexpr int kSheets = 3;
  WatchingPrinter printer;
  Fixture f(&printer);
  f.prepare();
  // The window must be active so that posted key and mouse input reaches it as a user's would.
  f.form1().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&f.form1()));
  f.control<QSpinBox>("SpinEdit3")->setValue(kSheets);
  auto* clicked = f.control<QPushButton>("Button15");
  auto* other = f.control<QPushButton>("Button16");
  QTimer startedDuringRun;
  startedDuringRun.setSingleShot(true);
  const QSignalSpy timerFired(&startedDuringRun, &QTimer::timeout);
  // The input and a zero-length timer are both posted from inside the first sheet, while the run
  // is still printing.
  printer.duringFirstSheet = [&] {
    postInput(input, *clicked, *other);
    startedDuringRun.start(0);
  };

  QTest::mouseClick(clicked, Qt::LeftButton);
  // Two passes of the event loop after the run deliver anything still queued. Any input that was
  // not dropped would show up here as an extra run.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();

  QVERIFY(f.form1().isEnabled());
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  // Three sheets come from a single run, so none of the posted input started another run.
  QCOMPARE(printer.runs, 1);
  QCOMPARE(printer.inner.beginDocCalls(), kSheets);
  // Only input is dropped: a timer started during the run still fires.
  QTRY_COMPARE(timerFired.count(), 1);
  // The keyboard focus is back on the button, for the next press of space.
  QCOMPARE(QApplication::focusWidget(), clicked);

  // The next click is a run of its own, as usual.
  QTest::mouseClick(other, Qt::LeftButton);
  // The second run prints its own three sheets, for six beginDoc calls in all.
  QCOMPARE(printer.runs, 2);
  QCOMPARE(printer.inner.beginDocCalls(), 2 * kSheets);
}

void TestCategoryRuns::problemsPerSheetClicks() {
  WatchingPrinter printer;
  Fixture f(&printer);
  f.prepare();
  MainWindow& w = f.form1();
  // No choice made: the default grid, 5 × 2.
  QVERIFY(f.control<QRadioButton>("RadioGroup1Item1")->isChecked());
  QCOMPARE(w.currentSettings().grid, (print::SheetGrid{5, 2}));

  // Item4 gives a 10 × 3 grid and Item0 a 5 × 1 grid.
  QTest::mouseClick(f.control("RadioGroup1Item4"), Qt::LeftButton, {}, QPoint(5, 5));
  QCOMPARE(w.currentSettings().grid, (print::SheetGrid{10, 3}));
  QTest::mouseClick(f.control("RadioGroup1Item0"), Qt::LeftButton, {}, QPoint(5, 5));
  QCOMPARE(w.currentSettings().grid, (print::SheetGrid{5, 1}));
  // Set without a click, the choice changes nothing; an index that is no choice neither.
  f.control<QRadioButton>("RadioGroup1Item3")->setChecked(true);
  w.RadioGroup1Click(8);
  w.RadioGroup1Click(-1);
  QCOMPARE(w.currentSettings().grid, (print::SheetGrid{5, 1}));

  f.control<QPushButton>("Button25")->click();
  int problems = 0;
  for (const print::TraceOp& op : printer.inner.recording().ops())
    if (op.type == print::TraceOp::Type::Text && op.text.starts_with('(')) ++problems;
  QCOMPARE(problems, 5);
}

void TestCategoryRuns::settingsReadAtClick() {
  WatchingPrinter printer;
  Fixture f(&printer);
  f.prepare();
  const print::SheetSettings initial = f.form1().currentSettings();
  QCOMPARE(initial.maxDen, 25);
  QCOMPARE(initial.maxAnswerDen, 60);
  QCOMPARE(initial.sheets, 1);
  QCOMPARE(initial.maxWhole, 7);
  QCOMPARE(initial.reductionFilter, 0);
  QVERIFY(initial.nameLine);
  QVERIFY(initial.answers);
  QCOMPARE(initial.pagePreset, 0);

  // spinedit1, SpinEdit2, SpinEdit3 and SpinEdit4 set, in that order, the maximum denominator, the
  // maximum answer denominator, the sheet count and the maximum whole part.
  f.control<QSpinBox>("spinedit1")->setValue(40);
  f.control<QSpinBox>("SpinEdit2")->setValue(30);
  f.control<QSpinBox>("SpinEdit3")->setValue(3);
  f.control<QSpinBox>("SpinEdit4")->setValue(12);
  QTest::mouseClick(f.control("RadioGroup3Item2"), Qt::LeftButton, {}, QPoint(5, 5));
  // This click on the name box turns the name line off.
  QTest::mouseClick(f.control("name"), Qt::LeftButton, {}, QPoint(8, 25));
  const print::SheetSettings changed = f.form1().currentSettings();
  QCOMPARE(changed.maxDen, 40);
  QCOMPARE(changed.maxAnswerDen, 30);
  QCOMPARE(changed.sheets, 3);
  QCOMPARE(changed.maxWhole, 12);
  QCOMPARE(changed.reductionFilter, 2);
  QVERIFY(!changed.nameLine);

  // The settings are read when Button13 is clicked: it prints three sheets, and no page draws the
  // name picture.
  f.control<QPushButton>("Button13")->click();
  QCOMPARE(printer.inner.beginDocCalls(), 3);
  for (const print::TraceOp& op : printer.inner.recording().ops())
    QVERIFY(!(op.type == print::TraceOp::Type::Picture && op.picture == print::PictureId::Name));
}

// QTEST_MAIN creates a QApplication, which the main window and its widgets need.
QTEST_MAIN(TestCategoryRuns)
#include "test_category_runs.moc"
