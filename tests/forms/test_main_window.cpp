/*
 * Tests the main window of the fraction worksheet program through a Fixture, which builds the
 * window and its side windows around a chosen printer and captures messages, set-up dialog answers
 * and PDF file suggestions. Each test makes its own Fixture, usually brings the window to its
 * ready state with prepare() or a direct Timer1Timer() call, and then clicks controls by object
 * name. Printing goes to a RecordingPrinter, to a WatchingPrinter that wraps one and observes the
 * window during each sheet, or to a QtPrinter writing real PDF files whose pages and text the pdf
 * helpers read back. The helpers in the anonymous namespace change the home folder, queue posted
 * input and reduce banks and recordings to comparable values.
 */
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <tuple>
#include <utility>

#include "canvas/font_names.h"
#include "canvas/recording.h"
#include "core/addition_bank.h"
#include "core/base_fractions.h"
#include "core/categories.h"
#include "core/settings_table.h"
#include "core/subtraction_bank.h"
#include "forms/application.h"
#include "forms/picture_store.h"
#include "forms/window_look.h"
#include "qt/font_mapping.h"
#include "qt/qt_printer.h"
#include "run/print_run.h"
#include "support/category_lookup.h"
#include "support/main_window_fixture.h"
#include "support/pdf_tools.h"
#include "support/special_files.h"
#include "support/state_comparison.h"
#include "support/trace_pages.h"

using namespace tolvane;
using namespace tolvane::forms;
using tolvane::test::Fixture;
using tolvane::test::kScreen;
using tolvane::test::WatchingPrinter;

namespace {

// How long after being shown the start-up window starts its timer unpainted.
constexpr int kTimerStartFallbackMs = 500;

// Points the home folder (and so the documents folder) somewhere else while it lives.
class HomeFolder {
 public:
  // Saves HOME and XDG_CONFIG_HOME before overwriting them, so the destructor can put back
  // whatever the test process started with; qgetenv gives an empty array for an unset variable.
  explicit HomeFolder(const QString& home) : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
    // QFile::encodeName turns the path into the local 8-bit form that environment variables and
    // file APIs expect.
    qputenv("HOME", QFile::encodeName(home));
    // No user-dirs.dirs there: the documents folder is <home>/Documents.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(home).filePath(QStringLiteral(".config"))));
  }
  // Restores both variables when the object goes out of scope, so the next test sees the original
  // home and documents folder.
  ~HomeFolder() {
    qputenv("HOME", home_);
    // An empty saved value is read as an unset variable, so it is removed instead of being set to
    // an empty string.
    if (config_.isEmpty()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", config_);
    }
  }
  // Copying is disabled, because two copies would each restore the environment when destroyed.
  HomeFolder(const HomeFolder&) = delete;
  HomeFolder& operator=(const HomeFolder&) = delete;

 private:
  // The value HOME had before the constructor changed it.
  QByteArray home_;
  // The value XDG_CONFIG_HOME had before the constructor changed it, empty when it was unset.
  QByteArray config_;
};

// The application's printer, set to a PDF file as the printer set-up dialog does.
void choosePdfInSetup(Fixture& f, const QString& path) {
  // The hook captures the path by value because the fixture keeps and calls it after this function
  // has returned.
  f.setupDialog = [path](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  };
  // Clicking the printer set-up button makes the window run the set-up, which calls the hook just
  // stored and leaves the application printer writing to that PDF file.
  QTest::mouseClick(f.control("BitBtn1"), Qt::LeftButton);
}

using test_support::pdfPageCount;
using test_support::pdfText;

// Builds the object name of a category button from its number, for example 17 gives "Button17".
QString categoryButtonName(int number) { return QStringLiteral("Button%1").arg(number); }

// A bank's records whatever their order and the order of an addition's operands.
std::vector<ProblemRecord> unordered(const RecordList& bank) {
  // Holds normalised copies so that two banks built with different shuffles still compare equal.
  std::vector<ProblemRecord> records;
  // Each record is taken by value, so the operand swap below never changes the bank being read.
  for (ProblemRecord r : bank) {
    // The remainder by kKindReducedFlag is compared with KindAdd, so additions count whatever
    // multiple of the flag their kind carries; their operands are put in ascending order, for
    // example 5 and 3 become 3 and 5, while subtractions keep theirs because order changes the
    // answer.
    if (r.Kind % kKindReducedFlag == KindAdd && r.OpB < r.OpA) std::swap(r.OpA, r.OpB);
    records.push_back(r);
  }
  // Sorts on the tuple of operands, answer and kind, so equal multisets of records end up in the
  // same sequence.
  std::sort(records.begin(), records.end(), [](const ProblemRecord& a, const ProblemRecord& b) {
    return std::tie(a.OpA, a.OpB, a.Answer, a.Kind) < std::tie(b.OpA, b.OpB, b.Answer, b.Kind);
  });
  return records;
}

// The signs between operands on each page printed: none in common-denominator mode.
QList<int> signsPerPage(const print::RecordingCanvas& canvas) {
  // One entry per page, in print order; a page full of ordinary problems gives one count per
  // problem.
  QList<int> signs;
  for (const QStringList& page : test::tracePages(canvas.ops()))
    signs << int(page.filter(QStringLiteral(" %1|").arg(test::qs(print::signFontName()))).size());
  return signs;
}

// The main window's own controls, without the windows it owns.
QList<QWidget*> ownControls(MainWindow& w) {
  // Collects only direct children that are not top-level windows, so radio buttons inside group
  // boxes and the owned side windows are left out.
  QList<QWidget*> controls;
  for (QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow()) controls << child;
  return controls;
}

// What a user may do while a run prints.
enum class InputDuringRun { ClickOtherButton, ClickThroughWindow, DoubleClickSameButton, SpaceOnSameButton };

// Queues a mouse event as the window system would deliver it later: to the
// widget itself, or to its window, which finds the child under the pointer.
void postMouse(QWidget& widget, QEvent::Type type, bool throughWindow = false) {
  // The event is aimed at the centre of the widget, both in its own coordinates and in its
  // window's.
  const QPointF local = QRectF(widget.rect()).center();
  const QPointF inWindow = widget.mapTo(widget.window(), local);
  // A release carries no held buttons, while a press or double click holds the left button, as
  // real window-system events do.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  // Through the window the event goes to the QWindow handle and Qt must find the child under the
  // point, as with a real click; otherwise it goes straight to the widget.
  QObject* receiver = throughWindow ? static_cast<QObject*>(widget.window()->windowHandle()) : &widget;
  // postEvent only queues the event, so it reaches the widget when the event loop next runs, which
  // in these tests is during or after a print run.
  QCoreApplication::postEvent(receiver, new QMouseEvent(type, throughWindow ? inWindow : local, inWindow,
                                                        widget.mapToGlobal(local), Qt::LeftButton, held, {}));
}

// Queues the chosen kind of input, aimed at the button that started the run or at another one.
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
      // Qt delivers a double click as press, release, double click and release, so the whole
      // sequence is queued.
      postMouse(clicked, QEvent::MouseButtonDblClick);
      postMouse(clicked, QEvent::MouseButtonRelease);
      break;
    case InputDuringRun::SpaceOnSameButton:
      // Space presses a focused push button, so a press and release of it is a second activation
      // of the same button.
      QCoreApplication::postEvent(&clicked, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, {}, QStringLiteral(" ")));
      QCoreApplication::postEvent(&clicked, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, {}, QStringLiteral(" ")));
      break;
  }
}

// How a run to a PDF file fails, and how the user puts it right.
enum class PdfFault { MissingFolder, FullFileSystem };

// Where the PDF file dialog is expected to suggest the file.
enum class SuggestedFolder { Documents, HomeWithoutDocuments, LastChosen };

// How a print queue became the destination.
enum class QueueChoice { InSetup, InSetupAfterPdf, SystemDefault };

}  // namespace

// Qt Test class whose private slots run in declaration order, each test building its own Fixture
// and window, with initTestCase run once before all of them.
class TestMainWindow : public QObject {
  Q_OBJECT

 private slots:
  // Installs the font substitutions once, before the first test, so every test prints with the
  // same fonts.
  void initTestCase();
  void settingControls_data();
  void settingControls();
  void startupWindow();
  void firstTickPrepares();
  void laterTicksOnlyCount();
  void timerRunsPreparationOnce();
  void userMoveIsKept_data();
  void userMoveIsKept();
  void readyWindowPlacesEverything();
  void paintsFramesAndFollowsWithTermsWindow();
  void look();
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
  void pdfRunAfterFailedRun_data();
  void pdfRunAfterFailedRun();
  void pdfSuggestion_data();
  void pdfSuggestion();
  void pdfRunWritesChosenFile();
  void pdfDialogCancelled();
  void queueNeverAsksForFile_data();
  void queueNeverAsksForFile();
  void realPdfDialog();
  void noPrinterTellsUser();
  void defaultQueueUsedWhenNoneChosen();
  void printerSetupHidesHintForGood();
  void problemsPerSheetClicks();
  void settingsReadAtClick();
  void pageSizeCommandAndEditHandlers();
  void bankAndRegisterProcedures();
  void glyphSelection();
  void sideWindows();
};

// Called once by QTest before any test function runs.
void TestMainWindow::initTestCase() { print::installFontSubstitutions(); }

// One row for each numeric setting: the row tag is the caption its label must show, then the spin
// box's name, its bounds and its starting value.
void TestMainWindow::settingControls_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("label");
  QTest::addColumn<int>("minimum");
  QTest::addColumn<int>("maximum");
  QTest::addColumn<int>("value");
  QTest::newRow("問題最大分母") << "spinedit1"
                                << "Label1" << 3 << 40 << 25;
  QTest::newRow("答え最大分母") << "SpinEdit2"
                                << "Label2" << 3 << 60 << 60;
  QTest::newRow("作成枚数") << "SpinEdit3"
                            << "Label3" << 1 << 100 << 1;
  QTest::newRow("最大整数") << "SpinEdit4"
                            << "Label4" << 2 << 50 << 7;
}

// Checks a setting's label, bounds and default, then that the spin box holds a value above its
// maximum down to the maximum.
void TestMainWindow::settingControls() {
  QFETCH(QString, control);
  QFETCH(QString, label);
  QFETCH(int, minimum);
  QFETCH(int, maximum);
  QFETCH(int, value);
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  // Control names are looked up as char strings, so the QString from the data row is converted to
  // Latin-1.
  auto* spin = f.control<QSpinBox>(control.toLatin1().constData());
  // The data tag doubles as the expected caption of the label next to the spin box.
  QCOMPARE(f.control<QLabel>(label.toLatin1().constData())->text(), QString::fromUtf8(QTest::currentDataTag()));
  QCOMPARE(spin->minimum(), minimum);
  QCOMPARE(spin->maximum(), maximum);
  QCOMPARE(spin->value(), value);
  // QSpinBox clamps values out of range, so for the first row 40 + 10 = 50 is stored as 40.
  spin->setValue(maximum + 10);
  QCOMPARE(spin->value(), maximum);
}

// Checks the window as first shown, before any timer tick: frameless, small, at a fixed place and
// with empty banks.
void TestMainWindow::startupWindow() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  MainWindow& w = f.form1();
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));

  QCOMPARE(w.objectName(), QStringLiteral("Form1"));
  QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  QCOMPARE(w.pos(), QPoint(93, 93));
  QCOMPARE(w.size(), QSize(698, 408));
  // No tick has run yet, so the window counts none and has prepared nothing.
  QCOMPARE(w.timerTicks(), 0);
  QVERIFY(!w.isPrepared());
  QCOMPARE(w.banks().AddBank.count(), 0);

  // The version line and the answers' and name's captions and box; every other control waits for the first tick.
  const QStringList shown{"Label11", "Label5", "Label6", "CheckBox1"};
  // Each control in the list must be visible, and the loop after it checks that no other own
  // control is.
  for (const QString& name : shown) QVERIFY2(f.control(qPrintable(name))->isVisible(), qPrintable(name));
  for (const QWidget* control : ownControls(w))
    QVERIFY2(control->isVisible() == shown.contains(control->objectName()), qPrintable(control->objectName()));
  // None of the three side windows is shown before the first tick.
  QVERIFY(!f.windows->form2.isVisible());
  QVERIFY(!f.windows->form3.isVisible());
  QVERIFY(!f.windows->form4.isVisible());
  // The version line names the program.
  QVERIFY(f.control<QLabel>("Label11")->text().contains(QStringLiteral("Tolvane")));
}

// Calls the timer's handler directly, so the test decides when the first tick happens and checks
// everything it sets up.
void TestMainWindow::firstTickPrepares() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  MainWindow& w = f.form1();
  w.show();
  // Changed while still hidden: the banks are built for 25 and 60 all the same.
  f.control<QSpinBox>("spinedit1")->setValue(40);
  f.control<QSpinBox>("SpinEdit2")->setValue(30);
  // A non-zero cursor shows that the first tick resets the run's sheet cursor to 0.
  w.runState().SheetCursor = 9;

  // The first tick builds the banks, shows the settings and category controls, and brings up the
  // hint window.
  w.Timer1Timer();

  QCOMPARE(w.timerTicks(), 1);
  QVERIFY(w.isPrepared());
  // The bank sizes are those built from the default setting of 25, not from the 40 and 30 set
  // above.
  QCOMPARE(w.banks().BaseFractions.count(), 199);
  QCOMPARE(w.banks().MaxDenSetting, 25);
  QCOMPARE(w.banks().AddBank.count(), 3724);
  QCOMPARE(w.banks().SubBank.count(), 7249);
  QVERIFY(w.banks().CommonDenBank.count() > 0);
  // The first tick resets the run's sheet cursor, so printing starts at the start of its lists.
  QCOMPARE(w.runState().SheetCursor, 0);

  // Every settings control, caption and check box is visible after the first tick.
  for (const char* shown : {"spinedit1", "SpinEdit2", "SpinEdit3", "SpinEdit4", "Label1", "Label2", "Label3", "Label4",
                            "RadioGroup1", "RadioGroup3", "name", "BitBtn1", "Label5", "Label6", "CheckBox1"})
    QVERIFY2(f.control(shown)->isVisible(), shown);
  // Every category button from the category table is shown too.
  for (const CategoryInfo& category : categories())
    QVERIFY(f.control(qPrintable(categoryButtonName(category.button)))->isVisible());
  // Only the start-up window's version line is hidden now, and the line and button that tell of a
  // run until there is one: no control is there that nobody sees.
  const QStringList hidden{"Label11", "StatusLine", "OpenFolderButton"};
  // Every own control is visible exactly when it is not in the hidden list.
  for (const QWidget* control : ownControls(w))
    QVERIFY2(control->isVisible() == !hidden.contains(control->objectName()), qPrintable(control->objectName()));

  // The ready window drops the frameless start-up look and gains minimize and maximize buttons.
  QVERIFY(!w.windowFlags().testFlag(Qt::FramelessWindowHint));
  QVERIFY(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  // Equal minimum and maximum sizes fix the window's size.
  QCOMPARE(w.minimumSize(), w.maximumSize());
  // Only the hint window appears; the terms and picture windows stay hidden.
  QVERIFY(f.windows->form2.isVisible());
  QVERIFY(!f.windows->form3.isVisible());
  QVERIFY(!f.windows->form4.isVisible());
}

// After the first tick further ticks only raise the tick count: banks, sheet cursor and layout
// stay as the first tick left them.
void TestMainWindow::laterTicksOnlyCount() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  f.prepare();
  MainWindow& w = f.form1();
  // A copy of one record; had a later tick rebuilt or shuffled the bank, this record would most
  // likely have changed.
  const ProblemRecord firstAdd = w.banks().AddBank[1];
  const QRect placed = f.control("Button34")->geometry();
  w.runState().SheetCursor = 5;
  // Changing a setting between ticks must not trigger a rebuild either.
  f.control<QSpinBox>("spinedit1")->setValue(12);

  for (int tick = 2; tick <= 5; ++tick) {
    w.Timer1Timer();
    QCOMPARE(w.timerTicks(), tick);
  }
  // The cursor set before the loop is untouched by ticks 2 to 5.
  QCOMPARE(w.runState().SheetCursor, 5);
  QCOMPARE(w.banks().BaseFractions.count(), 199);
  QCOMPARE(w.banks().AddBank.count(), 3724);
  QVERIFY(w.banks().AddBank[1] == firstAdd);
  // Ticks after the first do not lay the controls out again.
  QCOMPARE(f.control("Button34")->geometry(), placed);
}

// Lets the real timer drive the start-up: passing true makes the fixture start the window's timer,
// so preparation happens on its own.
void TestMainWindow::timerRunsPreparationOnce() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer, true);
  f.form1().show();
  // A 1 ms interval makes the preparing tick come almost at once after showing.
  QCOMPARE(f.form1().timer().interval(), 1);
  // QTRY_VERIFY keeps the event loop running until the window is prepared or the default timeout
  // passes.
  QTRY_VERIFY(f.form1().isPrepared());
  QCOMPARE(f.form1().banks().AddBank.count(), 3724);
  QCOMPARE(f.form1().runState().SheetCursor, 0);
  // Ready, the program sleeps: the timer has stopped after the tick that prepared.
  QVERIFY(!f.form1().timer().isActive());
  // Waiting 200 ms gives a running 1 ms timer time for many ticks, so one tick proves it stopped.
  QTest::qWait(200);
  QCOMPARE(f.form1().timerTicks(), 1);
  QVERIFY(!f.form1().timer().isActive());
  // Showing the window again does not start it again.
  f.form1().hide();
  f.form1().show();
  // Waits 600 ms, longer than the start-up fallback delay, so a restarted timer would have ticked
  // by now.
  QTest::qWait(kTimerStartFallbackMs + 100);
  QCOMPARE(f.form1().timerTicks(), 1);
}

// Each row moves the window at a different moment, before or between the window manager checks
// named below.
void TestMainWindow::userMoveIsKept_data() {
  QTest::addColumn<int>("moveAfterMs");
  // Before and between the checks of the window manager's frame, 50, 300 and 1500 ms after showing.
  QTest::newRow("at once") << 0;
  QTest::newRow("after 100 ms") << 100;
  QTest::newRow("after 400 ms") << 400;
}

// Shows the ready window, moves it as a user would, and checks the window does not put it back at
// its own place.
void TestMainWindow::userMoveIsKept() {
  QFETCH(int, moveAfterMs);
  // Where the simulated user drags the window, away from its own place.
  constexpr QPoint kWhereUserPutIt{120, 40};
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  f.prepare();
  MainWindow& w = f.form1();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  // The ready window's own place and framed size, before the user moves it.
  QCOMPARE(w.frameGeometry(), QRect(374, 98, 1172, 884));

  QTest::qWait(moveAfterMs);
  w.move(kWhereUserPutIt);
  // 2000 ms outlasts the last frame check at 1500 ms, so any late re-placing would already have
  // happened.
  QTest::qWait(2000);
  // The frame keeps the user's position and the window's own size.
  QCOMPARE(w.frameGeometry(), QRect(kWhereUserPutIt, QSize(1172, 884)));
}

// Checks the geometry of the ready window, its main controls, the hint window and the terms
// window.
void TestMainWindow::readyWindowPlacesEverything() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  f.prepare();
  MainWindow& w = f.form1();
  QVERIFY(QTest::qWaitForWindowExposed(&w));

  // QTRY_COMPARE waits because the window manager may set the frame after the window is exposed.
  QTRY_COMPARE(w.frameGeometry().size(), QSize(1172, 884));
  QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(374, 98));

  QCOMPARE(f.control("Button34")->geometry(), QRect(869, 710, 253, 50));
  QCOMPARE(f.control("Button35")->geometry(), QRect(586, 130, 253, 50));
  QCOMPARE(f.control("Button10")->geometry(), QRect(20, 270, 253, 50));
  QCOMPARE(f.control("BitBtn1")->geometry(), QRect(869, 30, 253, 50));
  QCOMPARE(f.control("name")->geometry(), QRect(586, 20, 141, 50));
  QCOMPARE(f.control("CheckBox1")->geometry(), QRect(702, 20, 141, 50));
  QCOMPARE(f.control("RadioGroup1")->geometry(), QRect(303, 30, 131, 210));
  QCOMPARE(f.control("RadioGroup3")->geometry(), QRect(454, 30, 111, 140));
  QCOMPARE(f.control("Label6")->pos(), QPoint(613, 32));
  QCOMPARE(f.control("Label5")->pos(), QPoint(727, 32));
  QCOMPARE(f.control("Label2")->pos(), QPoint(20, 115));
  QCOMPARE(f.control("spinedit1")->pos(), QPoint(161, 80));
  QCOMPARE(f.control("spinedit1")->width(), 70);
  // The labels over the check boxes are in front of them.
  const QList<QObject*> order = w.children();
  QVERIFY(order.indexOf(f.control("Label5")) > order.indexOf(f.control("CheckBox1")));
  QVERIFY(order.indexOf(f.control("Label6")) > order.indexOf(f.control("name")));

  // The hint window has a fixed place and size on the test screen.
  HintWindow& hint = f.windows->form2;
  QCOMPARE(hint.geometry(), QRect(1290, 221, 188, 280));
  // Line tops step by 35 from 25, one for each of the kHintLineCount lines.
  const QList<int> tops{25, 60, 95, 130, 165, 200};
  for (int k = 0; k < kHintLineCount; ++k) {
    QCOMPARE(hint.line(k)->y(), tops[k]);
    QCOMPARE(hint.line(k)->x(), 0);
    // Each line fits within the hint window's width.
    QVERIFY(hint.line(k)->width() <= hint.width());
  }
  // The lines break between phrases (test_teacher_choices reads the whole sentence).
  QVERIFY(hint.line(0)->text() == QStringLiteral("はじめに"));

  TermsWindow& terms = f.windows->form3;
  // The terms window stays 115 pixels above the main window, at its x and with its width.
  QCOMPARE(terms.pos(), QPoint(w.x(), w.y() - 115));
  QCOMPARE(terms.width(), 1172);
}

// Grabs the painted ready window to check its frames and colours, then checks that mouse and paint
// events on it re-place the terms window.
void TestMainWindow::paintsFramesAndFollowsWithTermsWindow() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  f.prepare();
  MainWindow& w = f.form1();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  // grab() renders the window into a pixmap; masking each pixel with 0xFFFFFF below drops the
  // alpha byte before comparing colours.
  const QImage image = w.grab().toImage();
  // Frame 2 runs from (10, 420) to (566, 770): a white outline round navy.
  QCOMPARE(image.pixel(10, 600) & 0xFFFFFF, kWhite & 0xFFFFFF);
  QCOMPARE(image.pixel(11, 600) & 0xFFFFFF, kWhite & 0xFFFFFF);
  QCOMPARE(image.pixel(12, 600) & 0xFFFFFF, kNavy & 0xFFFFFF);
  QCOMPARE(image.pixel(300, 420) & 0xFFFFFF, kWhite & 0xFFFFFF);
  // x 5 lies outside the frame, on the navy window background.
  QCOMPARE(image.pixel(5, 600) & 0xFFFFFF, kNavy & 0xFFFFFF);
  // The check boxes and radio groups are sky blue; name at (586, 20) 141 × 50.
  QCOMPARE(image.pixel(600, 62) & 0xFFFFFF, kSkyBlue & 0xFFFFFF);
  QCOMPARE(image.pixel(840, 62) & 0xFFFFFF, kSkyBlue & 0xFFFFFF);
  // The group box draws its panel a shade darker than its colour.
  const QRgb group = image.pixel(310, 230);
  QVERIFY(qAbs(qRed(group) - qRed(kSkyBlue)) <= 8 && qAbs(qGreen(group) - qGreen(kSkyBlue)) <= 8 &&
          qAbs(qBlue(group) - qBlue(kSkyBlue)) <= 8);
  // Frame 4's top edge, between the check boxes and 通分総合.
  QCOMPARE(image.pixel(700, 120) & 0xFFFFFF, kWhite & 0xFFFFFF);

  TermsWindow& terms = f.windows->form3;
  // Moving the terms window away before each event shows that the event itself put it back.
  terms.move(0, 0);
  // A mouse move over the main window re-places the terms window.
  QTest::mouseMove(&w, QPoint(5, 600));
  QCOMPARE(terms.pos(), QPoint(w.x(), w.y() - 115));
  terms.move(0, 0);
  // A click does the same.
  QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, 600));
  QCOMPARE(terms.pos(), QPoint(w.x(), w.y() - 115));
  terms.move(0, 0);
  // repaint() paints at once, and painting re-places the terms window too.
  w.repaint();
  QCOMPARE(terms.pos(), QPoint(w.x(), w.y() - 115));
  // Re-placing moves the terms window without showing it.
  QVERIFY(!terms.isVisible());
}

// Checks the colours, fonts and captions of the ready window's controls.
void TestMainWindow::look() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  f.prepare();
  MainWindow& w = f.form1();
  QCOMPARE(w.palette().color(QPalette::Window).rgb(), kNavy);
  QCOMPARE(f.control("Label1")->palette().color(QPalette::WindowText).rgb(), kWhite);
  QCOMPARE(f.control("RadioGroup1")->palette().color(QPalette::Window).rgb(), kSkyBlue);
  QVERIFY(f.control("RadioGroup1")->autoFillBackground());
  QCOMPARE(f.control("name")->palette().color(QPalette::Window).rgb(), kSkyBlue);
  QVERIFY(f.control("name")->font().bold());
  // These four category buttons have maroon text, and Button15 black.
  for (const char* maroon : {"Button10", "Button11", "Button13", "Button14"})
    QCOMPARE(f.control(maroon)->palette().color(QPalette::ButtonText).rgb(), kMaroon);
  QCOMPARE(f.control("Button15")->palette().color(QPalette::ButtonText).rgb(), kBlack);
  // The radio groups' titles and items, the default choice checked.
  const struct {
    const char* group;
    QString title;
    QStringList items;
    int checked;
  } radioGroups[] = {
      {"RadioGroup1", QStringLiteral("１枚あたり"), {"  ５題", "１０題", "１５題", "２０題", "３０題"}, 1},
      {"RadioGroup3", QStringLiteral("結果約分"), {"混合", "あり", "なし"}, 0},
  };
  for (const auto& radio : radioGroups) {
    auto* group = f.control<QGroupBox>(radio.group);
    QCOMPARE(group->title(), radio.title);
    // Items are compared by position in the list findChildren returns.
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
    QCOMPARE(items.size(), radio.items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
      QCOMPARE(items[i]->text(), radio.items[i]);
      // Only the default item of each group is checked.
      QCOMPARE(items[i]->isChecked(), i == radio.checked);
    }
  }
  QCOMPARE(f.control<QPushButton>("Button38")->text(), QStringLiteral("両分母>最大公約数>１"));
  QCOMPARE(f.control<QPushButton>("BitBtn1")->text(), QStringLiteral("プリンタセットアップ"));
  QCOMPARE(f.control<QLabel>("Label5")->text(), QStringLiteral("答え"));
  QCOMPARE(f.control<QLabel>("Label6")->text(), QStringLiteral("名前"));
  // The two check boxes have no text of their own; the labels placed over them give their
  // captions.
  QVERIFY(f.control<QCheckBox>("name")->text().isEmpty());
  QVERIFY(f.control<QCheckBox>("CheckBox1")->text().isEmpty());
  QCOMPARE(f.control<QCheckBox>("PreviewCheckBox")->text(), QStringLiteral("印刷前にプレビュー"));
  QCOMPARE(f.control<QCheckBox>("AnswerKeyCheckBox")->text(), QStringLiteral("解答を別紙に"));
  QVERIFY(w.windowTitle().startsWith(QStringLiteral("Tolvane")));

  // Every button caption is the category's caption, and it fits its button.
  for (const CategoryInfo& category : categories()) {
    auto* button = f.control<QPushButton>(qPrintable(categoryButtonName(category.button)));
    // Category captions are stored as UTF-8 bytes, so they are converted with their explicit
    // length.
    QCOMPARE(button->text(), QString::fromUtf8(category.caption.data(), qsizetype(category.caption.size())));
    // The button font is at most 23 pixels high and each caption is narrower than its button.
    QVERIFY(QFontMetrics(button->font()).height() <= 23);
    QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) < button->width(),
             qPrintable(button->text()));
  }
}

// Prints a category to a real PDF file, once with answers and once without, and reads the pages
// back.
void TestMainWindow::categoryClickPrintsPdf() {
  QTemporaryDir dir;
  const QString withAnswers = dir.filePath(QStringLiteral("answers.pdf"));
  // The QtPrinter writes to the PDF file given here instead of a print queue.
  print::QtPrinter printer(print::QtPrinter::PdfFile{withAnswers});
  Fixture f(&printer);
  f.prepare();
  // Two sheets make two PDF pages.
  f.control<QSpinBox>("SpinEdit3")->setValue(2);
  QTest::mouseClick(f.control("Button17"), Qt::LeftButton);
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  QVERIFY(f.form1().isEnabled());
  QCOMPARE(pdfPageCount(withAnswers), 2);
  // Each page reads problem (1) and answer (1), each as its text.
  const QString text = pdfText(withAnswers);
  // Each of the 2 pages shows problem (1) and answer (1), so "(1) " occurs 4 times.
  QCOMPARE(text.count(QStringLiteral("(1) ")), 4);
  QVERIFY(text.contains(QStringLiteral("(10) ")));
  // Two sheets advance the cursor by 20, consistent with the default grid of 10 problems a sheet.
  QCOMPARE(f.form1().runState().SheetCursor, 20);

  const QString withoutAnswers = dir.filePath(QStringLiteral("plain.pdf"));
  // The same printer is pointed at a new file for the second run.
  printer.setPdfFile(withoutAnswers);
  f.control<QSpinBox>("SpinEdit3")->setValue(1);
  // Unchecking the answers check box prints the problems only.
  f.control<QCheckBox>("CheckBox1")->setChecked(false);
  QTest::mouseClick(f.control("Button17"), Qt::LeftButton);
  QCOMPARE(pdfPageCount(withoutAnswers), 1);
  // The problem, and no answer.
  QCOMPARE(pdfText(withoutAnswers).count(QStringLiteral("(1) ")), 1);
}

// Prints a common-denominator category and checks that the next category prints with signs again.
void TestMainWindow::commonDenominatorRunLeavesModeOff() {
  WatchingPrinter printer;
  Fixture f(&printer);
  f.prepare();
  // The watching printer reads the window's enabled state at each sheet.
  printer.window = &f.form1();
  f.control<QSpinBox>("SpinEdit3")->setValue(2);
  QTest::mouseClick(f.control("Button35"), Qt::LeftButton);
  QVERIFY(f.messages.isEmpty());
  // The window is disabled during both sheets and enabled again after the run.
  QCOMPARE(printer.windowEnabled, (QList<bool>{false, false}));
  QVERIFY(f.form1().isEnabled());

  QTest::mouseClick(f.control("Button10"), Qt::LeftButton);
  // The 通分 sheets have no signs; the next category's have one a problem.
  QCOMPARE(signsPerPage(printer.inner.recording()), (QList<int>{0, 0, 10, 10}));
  // The common-denominator mode is off again after its run.
  QVERIFY(!f.form1().currentSettings().commonDenMode);
}

// Clicks every category button in turn, each printing one sheet with the default settings.
void TestMainWindow::everyCategoryButtonPrints() {
  WatchingPrinter printer;
  Fixture f(&printer);
  f.prepare();
  int sheets = 0;
  for (const CategoryInfo& category : categories()) {
    f.control<QPushButton>(qPrintable(categoryButtonName(category.button)))->click();
    QVERIFY2(f.messages.isEmpty(), qPrintable(categoryButtonName(category.button)));
    // The recording is not cleared between clicks, so beginDoc calls grow by one per button.
    QCOMPARE(printer.inner.beginDocCalls(), ++sheets);
    // The latest page has no signs for a common-denominator category and 10 for any other.
    QCOMPARE(signsPerPage(printer.inner.recording()).last(), category.commonDenominator ? 0 : 10);
  }
}

// One row per category, tagged with its button name and carrying the button number.
void TestMainWindow::categoryButtonPrintsItsCategory_data() {
  QTest::addColumn<int>("number");
  for (const CategoryInfo& category : categories())
    QTest::newRow(qPrintable(categoryButtonName(category.button))) << category.button;
}

// Each button carries its category's caption from the category table, and a
// click prints that category: the very sheet the print run makes of it.
void TestMainWindow::categoryButtonPrintsItsCategory() {
  // Works out the sheet that printCategory makes from copies of the window's state and compares it
  // with what a click prints.
  QFETCH(int, number);
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  f.prepare();
  const QString caption = test::categoryCaption(number);
  auto* button = f.control<QPushButton>(qPrintable(categoryButtonName(number)));
  QCOMPARE(button->text(), caption);

  // RunState and GlyphSelector are copied by value, so working out the expected sheet leaves the
  // window's own state as it was.
  RunState state = f.form1().runState();
  print::GlyphSelector glyphs = f.form1().glyphs();
  print::RecordingPrinter expected(6697, 4798);
  // The same banks, starting state, glyphs and settings must give the same sheet the click gives.
  QVERIFY(print::printCategory(f.form1().banks(), state, glyphs, number, f.form1().currentSettings(), expected).ok());

  QTest::mouseClick(button, Qt::LeftButton);
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  // The run's title is the category's caption.
  QCOMPARE(QString::fromStdString(printer.runTitle()), caption);
  QCOMPARE(printer.beginDocCalls(), 1);
  // The traced drawing operations of the click and of the direct call are identical.
  QCOMPARE(test::traceOps(printer.recording().ops()), test::traceOps(expected.recording().ops()));
  // Both runs end with the same sheet cursor, so they drew the same problems.
  QCOMPARE(f.form1().runState().SheetCursor, state.SheetCursor);
  // The window's button map gives back the same button for that number.
  QCOMPARE(f.form1().categoryButtons().button(number), button);
}

// Two ways the first page can fail: the printer refuses at beginDoc, or the PDF file cannot be
// created.
void TestMainWindow::failedPrintKeepsWindowUsable_data() {
  QTest::addColumn<bool>("unwritablePdf");
  QTest::newRow("printer refuses the job") << false;
  QTest::newRow("PDF file cannot be written") << true;
}

// A failing print must leave the window enabled and show one message.
void TestMainWindow::failedPrintKeepsWindowUsable() {
  QFETCH(bool, unwritablePdf);
  print::RecordingPrinter recording(6697, 4798);
  // The recording printer is told to fail at beginDoc call 1, the run's first.
  recording.failOnBeginDoc(1);
  // The path lies in a folder at the file system's root that does not exist, so the file cannot be
  // opened.
  print::QtPrinter pdf(print::QtPrinter::PdfFile{QStringLiteral("/nonexistent-dir/tolvane/x.pdf")});
  // The cast gives both branches of the conditional the common Printer* type.
  Fixture f(unwritablePdf ? static_cast<print::Printer*>(&pdf) : &recording);
  f.prepare();
  QTest::mouseClick(f.control("Button15"), Qt::LeftButton);
  QVERIFY(f.form1().isEnabled());
  QCOMPARE(f.messages.size(), 1);
  QVERIFY(!f.messages.first().isEmpty());
  // A failed PDF file is reported with "PDF" in its message.
  if (unwritablePdf) QVERIFY(f.messages.first().contains(QStringLiteral("PDF")));
}

// One row throws a std::exception, the other an int, which is no std::exception.
void TestMainWindow::unexpectedErrorKeepsWindowUsable_data() {
  QTest::addColumn<bool>("standardException");
  QTest::newRow("std::bad_alloc") << true;
  QTest::newRow("not a std::exception") << false;
}

// An exception thrown while printing must reach the user as one message and leave the window
// usable for the next run.
void TestMainWindow::unexpectedErrorKeepsWindowUsable() {
  QFETCH(bool, standardException);
  WatchingPrinter printer;
  Fixture f(&printer);
  f.prepare();
  // The throw happens during the first sheet of a common-denominator run.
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
  QCOMPARE(f.messages.size(), 1);
  // Two runs started; the failed one did not keep the printer from the next.
  QCOMPARE(printer.runs, 2);
  QCOMPARE(signsPerPage(printer.inner.recording()), QList<int>{10});
}

// One row for each kind of input queued while a run is printing.
void TestMainWindow::inputDuringRunIsDropped_data() {
  QTest::addColumn<InputDuringRun>("input");
  QTest::newRow("click on another category button") << InputDuringRun::ClickOtherButton;
  QTest::newRow("click through the window on another button") << InputDuringRun::ClickThroughWindow;
  QTest::newRow("double click on the button") << InputDuringRun::DoubleClickSameButton;
  QTest::newRow("space on the button") << InputDuringRun::SpaceOnSameButton;
}

// Queues input while a three-sheet run prints and checks that none of it starts another run once
// the events are delivered.
void TestMainWindow::inputDuringRunIsDropped() {
  QFETCH(InputDuringRun, input);
  constexpr int kSheets = 3;
  WatchingPrinter printer;
  Fixture f(&printer);
  f.prepare();
  // The window is made active so key events and focus behave as for a user.
  f.form1().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&f.form1()));
  f.control<QSpinBox>("SpinEdit3")->setValue(kSheets);
  auto* clicked = f.control<QPushButton>("Button15");
  auto* other = f.control<QPushButton>("Button16");
  QTimer startedDuringRun;
  startedDuringRun.setSingleShot(true);
  // Counts the timer's timeouts, to tell dropped input apart from dropped events in general.
  const QSignalSpy timerFired(&startedDuringRun, &QTimer::timeout);
  printer.duringFirstSheet = [&] {
    postInput(input, *clicked, *other);
    // Starting a 0 ms timer during the run queues a timeout that must still be delivered.
    startedDuringRun.start(0);
  };

  QTest::mouseClick(clicked, Qt::LeftButton);
  // Drains the event queue, so any input posted during the run reaches its widget before the
  // counts are checked.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();

  QVERIFY(f.form1().isEnabled());
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  QCOMPARE(printer.runs, 1);
  // All three sheets of the one run were begun.
  QCOMPARE(printer.inner.beginDocCalls(), kSheets);
  // Only input is dropped: a timer started during the run still fires.
  QTRY_COMPARE(timerFired.count(), 1);
  // The keyboard focus is back on the button, for the next press of space.
  QCOMPARE(QApplication::focusWidget(), clicked);

  // The next click is a run of its own, as usual.
  QTest::mouseClick(other, Qt::LeftButton);
  QCOMPARE(printer.runs, 2);
  // The second click adds a run and three more sheets.
  QCOMPARE(printer.inner.beginDocCalls(), 2 * kSheets);
}

// Each row breaks the PDF destination one way and gives the cause the message must name.
void TestMainWindow::pdfRunAfterFailedRun_data() {
  QTest::addColumn<PdfFault>("fault");
  QTest::addColumn<QString>("cause");
  QTest::newRow("the folder does not exist")
      << PdfFault::MissingFolder << QStringLiteral("保存先のフォルダがありません");
  QTest::newRow("the file system is full") << PdfFault::FullFileSystem << QStringLiteral("ディスクの空きがありません");
}

// Breaks the PDF destination, checks the failure message, repairs it, prints, then breaks it again
// to check that the previous file is kept.
void TestMainWindow::pdfRunAfterFailedRun() {
  QFETCH(PdfFault, fault);
  QFETCH(QString, cause);
  constexpr int kSheets = 3;
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("sheets"));
  const QString path = QDir(folder).filePath(QStringLiteral("fractions.pdf"));
  const QString filler = QDir(folder).filePath(QStringLiteral("filler"));
  // Only the full file system case needs a mount; optional keeps the object from being made
  // otherwise.
  std::optional<test_support::TmpfsMount> mount;
  if (fault == PdfFault::FullFileSystem) {
    QVERIFY(QDir().mkpath(folder));
    // A 4 MiB tmpfs mounted over the folder can be filled quickly.
    mount.emplace(folder, "size=4m");
    // Mounting needs privileges the test may lack, so the test is skipped and not failed when it
    // returns an error.
    if (mount->error() != 0)
      QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here (needs root and CAP_SYS_ADMIN): %1")
                           .arg(QString::fromLocal8Bit(std::strerror(mount->error())))));
  }
  // Returns whether breaking succeeded: the folder removed, or the mount filled with the filler
  // file, 0 from fillFileSystem meaning success.
  const auto breakDestination = [&] {
    if (fault == PdfFault::MissingFolder) return QDir(folder).removeRecursively();
    return test_support::fillFileSystem(filler) == 0;
  };
  // Undoes the break: makes the folder again, or removes the filler to free space.
  const auto repairDestination = [&] {
    if (fault == PdfFault::MissingFolder) return QDir().mkpath(folder);
    return QFile::remove(filler);
  };

  // The application's printer, set to the file as the printer set-up dialog does.
  Fixture f(nullptr);
  f.setupDialog = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  };
  f.prepare();
  QTest::mouseClick(f.control("BitBtn1"), Qt::LeftButton);
  // The set-up was accepted, so the window counts a printer as chosen.
  QVERIFY(f.form1().printerChosen());
  f.control<QSpinBox>("SpinEdit3")->setValue(kSheets);
  const auto print = [&] { QTest::mouseClick(f.control("Button15"), Qt::LeftButton); };

  QVERIFY(breakDestination());
  print();
  QVERIFY(f.form1().isEnabled());
  QCOMPARE(f.messages.size(), 1);
  // The message names the PDF file, the file's path in native separators, and the cause.
  for (const QString& part : {QStringLiteral("PDFファイル"), QDir::toNativeSeparators(path), cause})
    QVERIFY2(f.messages.first().contains(part), qPrintable(f.messages.first()));
  // The failed run leaves no partial file behind.
  QVERIFY(!QFile::exists(path));

  QVERIFY(repairDestination());
  print();
  // The successful run adds no message to the one already there.
  QVERIFY2(f.messages.size() == 1, qPrintable(f.messages.join('\n')));
  QCOMPARE(pdfPageCount(path), kSheets);
  // The last sheet of the run carries a tenth problem.
  QVERIFY(pdfText(path, kSheets, kSheets).contains(QStringLiteral("(10)")));

  // Failing again, the run says so and the whole file of the last run stays as it was.
  QVERIFY(breakDestination());
  print();
  QVERIFY(f.form1().isEnabled());
  QCOMPARE(f.messages.size(), 2);
  QVERIFY2(f.messages.last().contains(cause), qPrintable(f.messages.last()));
  // On a full file system the earlier file must still have all its pages; with a missing folder
  // the file went with the folder.
  if (fault == PdfFault::FullFileSystem) QCOMPARE(pdfPageCount(path), kSheets);
}

// Each row is a command, the base name its suggested file must have, and where that file is
// expected to be suggested.
void TestMainWindow::pdfSuggestion_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("baseName");
  QTest::addColumn<SuggestedFolder>("folder");
  QTest::newRow("category, documents folder")
      << "Button15" << QStringLiteral("異分母足し算総合") << SuggestedFolder::Documents;
  QTest::newRow("category, home folder without documents folder")
      << "Button38" << QStringLiteral("両分母>最大公約数>１") << SuggestedFolder::HomeWithoutDocuments;
  QTest::newRow("category, folder of the file chosen last")
      << "Button10" << QStringLiteral("真分数足し算総合") << SuggestedFolder::LastChosen;
  QTest::newRow("the current list, documents folder")
      << "Button9" << QStringLiteral("分数プリント") << SuggestedFolder::Documents;
  QTest::newRow("the current list, folder of the file chosen last")
      << "Button9" << QStringLiteral("分数プリント") << SuggestedFolder::LastChosen;
}

// Sets HOME to a temporary folder and checks the folder and name the PDF save dialog is offered
// for each command.
void TestMainWindow::pdfSuggestion() {
  QFETCH(QString, command);
  QFETCH(QString, baseName);
  QFETCH(SuggestedFolder, folder);
  QTemporaryDir home;
  QTemporaryDir elsewhere;
  const HomeFolder homeFolder(home.path());
  const QString documents = QDir(home.path()).filePath(QStringLiteral("Documents"));
  // The documents folder exists except in the case that checks falling back to the home folder.
  if (folder != SuggestedFolder::HomeWithoutDocuments) QVERIFY(QDir().mkpath(documents));
  // The set-up's folder is where the save dialog opens; one that is gone leaves the usual places.
  const QString setupFile = elsewhere.filePath(QStringLiteral("gone/set-up.pdf"));

  Fixture f(nullptr);
  f.prepare();
  choosePdfInSetup(f, setupFile);
  QString expectedFolder = folder == SuggestedFolder::HomeWithoutDocuments ? home.path() : documents;
  // Choosing a file in another folder first makes that folder the one expected for the next
  // suggestion.
  if (folder == SuggestedFolder::LastChosen) {
    expectedFolder = elsewhere.filePath(QStringLiteral("chosen"));
    QVERIFY(QDir().mkpath(expectedFolder));
    f.pdfDialog = [&](const QString&) { return QDir(expectedFolder).filePath(QStringLiteral("earlier.pdf")); };
    // This run prints to the file the dialog hook returned, and so records its folder as the last
    // chosen.
    QTest::mouseClick(f.control("Button16"), Qt::LeftButton);
    QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  }
  // An empty name cancels the dialog; the test only needs the suggestion passed to it.
  f.pdfDialog = [](const QString&) { return QString(); };
  // Reading the date before and after the click lets the test pass when the run crosses midnight.
  const QDate before = QDate::currentDate();
  if (command == QLatin1String("Button9")) {
    // The current list is asked for its file only when it has problems to print.
    QVERIFY(selectCategory(f.form1().banks(), f.form1().runState(), 16, kMaxWholeSetting.defaultValue));
    // Button9 prints the current list; its handler is called directly.
    f.form1().Button9Click();
  } else {
    QTest::mouseClick(f.control(qPrintable(command)), Qt::LeftButton);
  }
  const QDate after = QDate::currentDate();

  QVERIFY(!f.pdfSuggestions.isEmpty());
  const QString suggested = f.pdfSuggestions.last();
  // The suggestion's folder, compared as absolute paths with the expected folder.
  QCOMPARE(QFileInfo(suggested).absolutePath(), QFileInfo(expectedFolder).absoluteFilePath());
  // Suggested names are the base name, an underscore, the day as yyyy-MM-dd and ".pdf".
  const auto nameOn = [&](const QDate& day) { return baseName + '_' + day.toString("yyyy-MM-dd") + ".pdf"; };
  QVERIFY2(QFileInfo(suggested).fileName() == nameOn(before) || QFileInfo(suggested).fileName() == nameOn(after),
           qPrintable(suggested));
  // The set-up's file in a missing folder is never written.
  QVERIFY(!QFile::exists(setupFile));
}

// Prints two runs to files picked in the PDF dialog and checks that each goes to its own file and
// the set-up's file is never written.
void TestMainWindow::pdfRunWritesChosenFile() {
  QTemporaryDir dir;
  const QString setupFile = dir.filePath(QStringLiteral("set-up.pdf"));
  const QString first = dir.filePath(QStringLiteral("first.pdf"));
  // The printer starts out set to the set-up's file, which the chosen files replace.
  print::QtPrinter printer(print::QtPrinter::PdfFile{setupFile});
  Fixture f(&printer);
  f.prepare();
  f.control<QSpinBox>("SpinEdit3")->setValue(2);
  f.pdfDialog = [&](const QString&) { return first; };
  QTest::mouseClick(f.control("Button15"), Qt::LeftButton);
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  QCOMPARE(pdfPageCount(first), 2);
  QFile firstFile(first);
  QVERIFY(firstFile.open(QIODevice::ReadOnly));
  // The first file's bytes, kept to check that the second run leaves them alone.
  const QByteArray firstBytes = firstFile.readAll();
  firstFile.close();

  // A name without a suffix gets ".pdf"; the earlier run's file stays as it was.
  f.control<QSpinBox>("SpinEdit3")->setValue(1);
  f.pdfDialog = [&](const QString&) { return dir.filePath(QStringLiteral("second")); };
  QTest::mouseClick(f.control("Button20"), Qt::LeftButton);
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  const QString second = dir.filePath(QStringLiteral("second.pdf"));
  QCOMPARE(pdfPageCount(second), 1);
  // The name without a suffix is not written as such; only the ".pdf" file exists.
  QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("second"))));
  QVERIFY(firstFile.open(QIODevice::ReadOnly));
  QVERIFY(firstFile.readAll() == firstBytes);
  QCOMPARE(pdfPageCount(first), 2);
  QVERIFY(!QFile::exists(setupFile));
  // The printer's output file is the one chosen last, with the added suffix.
  QCOMPARE(printer.qprinter().outputFileName(), second);
  QCOMPARE(f.pdfSuggestions.size(), 2);
  // The second suggestion lies in the folder of the first chosen file.
  QCOMPARE(QFileInfo(f.pdfSuggestions.last()).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
}

// Cancelling the PDF dialog must print nothing and change no state; accepting it afterwards prints
// as usual.
void TestMainWindow::pdfDialogCancelled() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sheets.pdf"));
  Fixture f(nullptr);
  f.prepare();
  choosePdfInSetup(f, path);
  f.control<QSpinBox>("SpinEdit3")->setValue(2);
  RunState& state = f.form1().runState();
  // A non-zero cursor shows whether the cancelled runs moved it.
  state.SheetCursor = 7;
  f.pdfDialog = [](const QString&) { return QString(); };

  QTest::mouseClick(f.control("Button15"), Qt::LeftButton);
  QTest::mouseClick(f.control("Button16"), Qt::LeftButton);
  // Both cancelled clicks asked for a file.
  QCOMPARE(f.pdfSuggestions.size(), 2);
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  QVERIFY(f.form1().isEnabled());
  // No file of any kind was written to the folder.
  QVERIFY(QDir(dir.path()).isEmpty());
  // The run did not start: the sheets are the ones the next run begins with.
  QCOMPARE(state.SheetCursor, 7);

  f.pdfDialog = [&](const QString&) { return path; };
  QTest::mouseClick(f.control("Button15"), Qt::LeftButton);
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  QCOMPARE(pdfPageCount(path), 2);
  // The accepted run moved the sheet cursor.
  QVERIFY(state.SheetCursor != 7);
}

// Rows for a print queue chosen in the set-up, chosen after a PDF file, and taken as the system
// default.
void TestMainWindow::queueNeverAsksForFile_data() {
  QTest::addColumn<QueueChoice>("choice");
  QTest::newRow("queue chosen in the set-up") << QueueChoice::InSetup;
  QTest::newRow("queue chosen after a PDF file") << QueueChoice::InSetupAfterPdf;
  QTest::newRow("the system's default queue") << QueueChoice::SystemDefault;
}

// Printing to a queue must never ask for a PDF file; a real test queue is needed, named in
// TOLVANE_TEST_PRINTER.
void TestMainWindow::queueNeverAsksForFile() {
  QFETCH(QueueChoice, choice);
  const QString queue = qEnvironmentVariable("TOLVANE_TEST_PRINTER");
  // Without a named queue the test is skipped.
  if (queue.isEmpty()) QSKIP("TOLVANE_TEST_PRINTER names no cups-pdf test queue (scripts/cups-test-queue.sh)");
  QTemporaryDir dir;
  Fixture f(nullptr);
  f.prepare();
  int expectedQuestions = 0;
  // Prints once to a PDF file first, which asks for a file once, so the count expected afterwards
  // is 1.
  if (choice == QueueChoice::InSetupAfterPdf) {
    const QString path = dir.filePath(QStringLiteral("before.pdf"));
    choosePdfInSetup(f, path);
    QTest::mouseClick(f.control("Button25"), Qt::LeftButton);
    QCOMPARE(pdfPageCount(path), 1);
    expectedQuestions = 1;
  }
  if (choice == QueueChoice::SystemDefault) {
    // The fixture gives this name as the system's default queue, with no set-up done.
    f.defaultQueue = queue;
  } else {
    f.setupDialog = [&](QPrinter& printer) {
      // The PDF file name and format are cleared before the queue is named, so the printer no
      // longer writes to a file.
      printer.setOutputFileName(QString());
      printer.setOutputFormat(QPrinter::NativeFormat);
      printer.setPrinterName(queue);
      return true;
    };
    QTest::mouseClick(f.control("BitBtn1"), Qt::LeftButton);
  }

  // The queue run must add no file question to those counted so far.
  QTest::mouseClick(f.control("Button25"), Qt::LeftButton);
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  QCOMPARE(f.pdfSuggestions.size(), expectedQuestions);
  QVERIFY(f.form1().isEnabled());
}

// Builds a MainWindow without the fixture's dialog hooks, so the real QFileDialog opens and a
// timer answers it.
void TestMainWindow::realPdfDialog() {
  QTemporaryDir home;
  const HomeFolder homeFolder(home.path());
  const QString documents = QDir(home.path()).filePath(QStringLiteral("Documents"));
  QVERIFY(QDir().mkpath(documents));
  const QString setupFile = home.filePath(QStringLiteral("set-up.pdf"));
  const QString chosen = QDir(documents).filePath(QStringLiteral("今日の分"));
  print::QtPrinter printer(print::QtPrinter::PdfFile{setupFile});
  MainWindow::Options options;
  options.printer = &printer;
  options.screenSize = kScreen;
  // startTimer is false so that the test prepares the window itself with Timer1Timer.
  options.startTimer = false;
  QStringList messages;
  // Messages are collected here instead of being shown.
  options.showMessage = [&](const QString& message) { messages << message; };
  MainWindow w(std::move(options));
  w.show();
  // Prepares the window as its first tick would.
  w.Timer1Timer();

  QString title;
  QStringList filters;
  QStringList offered;
  QTimer answer;
  // Polls every 10 ms; the click below runs the dialog in its own event loop, where the timer
  // keeps firing.
  answer.setInterval(10);
  connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // Does nothing until the file dialog is the active modal widget.
    if (dialog == nullptr) return;
    // Stops polling once the dialog is found, so it is answered only once.
    answer.stop();
    title = dialog->windowTitle();
    filters = dialog->nameFilters();
    // The file the dialog offered, to check the suggested name.
    offered = dialog->selectedFiles();
    // The chosen name has no suffix, so the window must add ".pdf".
    dialog->selectFile(chosen);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept checks the name
  });
  answer.start();
  QTest::mouseClick(w.findChild<QWidget*>(QStringLiteral("Button17")), Qt::LeftButton);

  QCOMPARE(title, QStringLiteral("PDFファイルの保存先"));
  QCOMPARE(filters, QStringList{QStringLiteral("PDFファイル (*.pdf)")});
  QCOMPARE(offered.size(), 1);
  // The offered file is in the documents folder and starts with Button17's caption and an
  // underscore.
  QVERIFY2(offered.first().startsWith(QDir(documents).filePath(QStringLiteral("真分数繰り上がりあり_"))),
           qPrintable(offered.first()));
  QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
  // The file was written under the chosen name with ".pdf" added.
  QCOMPARE(pdfPageCount(chosen + QStringLiteral(".pdf")), 1);
  // The set-up's file is never written.
  QVERIFY(!QFile::exists(setupFile));
}

// Without a chosen printer or a default queue, a click must show the no-printer message and print
// nothing.
void TestMainWindow::noPrinterTellsUser() {
  Fixture f(nullptr);
  f.prepare();
  // The application printer exists, yet no destination was chosen for it.
  QVERIFY(f.form1().applicationPrinter() != nullptr);
  QTest::mouseClick(f.control("Button16"), Qt::LeftButton);
  QCOMPARE(f.messages, QStringList{PrintController::noPrinterMessage()});
  QVERIFY(f.form1().isEnabled());
  // Nothing was selected or printed.
  QCOMPARE(f.form1().runState().SheetCursor, 0);
}

// A default queue that does not exist is used when no printer was chosen, and the failure message
// names it.
void TestMainWindow::defaultQueueUsedWhenNoneChosen() {
  Fixture f(nullptr);
  f.prepare();
  f.defaultQueue = QStringLiteral("no-such-queue-for-tolvane");
  QTest::mouseClick(f.control("Button16"), Qt::LeftButton);
  QCOMPARE(f.messages.size(), 1);
  QVERIFY(f.messages.first().contains(f.defaultQueue));
  QVERIFY(f.form1().isEnabled());
}

// Once a printer is chosen in the set-up, the hint window hides and is never shown again.
void TestMainWindow::printerSetupHidesHintForGood() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("chosen.pdf"));
  Fixture f(nullptr);
  // Counts how often the set-up hook runs, one for each click of the set-up button.
  int dialogs = 0;
  f.setupDialog = [&](QPrinter& printer) {
    ++dialogs;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  };
  f.prepare();
  QVERIFY(f.windows->form2.isVisible());
  // Before any set-up the hint is shown and no printer is chosen.
  QVERIFY(!f.form1().printerChosen());

  QTest::mouseClick(f.control("BitBtn1"), Qt::LeftButton);
  QCOMPARE(dialogs, 1);
  QVERIFY(f.form1().printerChosen());
  QVERIFY(!f.windows->form2.isVisible());

  QTest::mouseClick(f.control("Button25"), Qt::LeftButton);
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  // The chosen PDF file receives the one default sheet.
  QCOMPARE(pdfPageCount(path), 1);

  QTest::mouseClick(f.control("BitBtn1"), Qt::LeftButton);
  QCOMPARE(dialogs, 2);
  // Asking to show the hint again after a set-up leaves it hidden.
  f.windows->form2.showOverMainWindow();
  QVERIFY(!f.windows->form2.isVisible());
}

// Clicking items of the problems-per-sheet group sets the grid; the two numbers multiply to the
// item's count, for example 10 × 3 = 30.
void TestMainWindow::problemsPerSheetClicks() {
  WatchingPrinter printer;
  Fixture f(&printer);
  f.prepare();
  MainWindow& w = f.form1();
  // No choice made: the default grid, 5 × 2.
  QVERIFY(f.control<QRadioButton>("RadioGroup1Item1")->isChecked());
  QCOMPARE(w.currentSettings().grid, (print::SheetGrid{5, 2}));

  // Clicking at (5, 5) hits the item's indicator.
  QTest::mouseClick(f.control("RadioGroup1Item4"), Qt::LeftButton, {}, QPoint(5, 5));
  QCOMPARE(w.currentSettings().grid, (print::SheetGrid{10, 3}));
  QTest::mouseClick(f.control("RadioGroup1Item0"), Qt::LeftButton, {}, QPoint(5, 5));
  // Item 0 gives a 5 × 1 grid, five problems on a sheet.
  QCOMPARE(w.currentSettings().grid, (print::SheetGrid{5, 1}));
  // Set without a click, the choice changes nothing; an index that is no choice neither.
  f.control<QRadioButton>("RadioGroup1Item3")->setChecked(true);
  // Indexes 8 and -1 are no items, and the handler ignores them.
  w.RadioGroup1Click(8);
  w.RadioGroup1Click(-1);
  QCOMPARE(w.currentSettings().grid, (print::SheetGrid{5, 1}));

  f.control<QPushButton>("Button25")->click();
  int problems = 0;
  // Each problem's label is a text starting with "(", so counting them gives the problems printed:
  // 5 for a 5 × 1 grid.
  for (const print::TraceOp& op : printer.inner.recording().ops())
    if (op.type == print::TraceOp::Type::Text && op.text.starts_with('(')) ++problems;
  QCOMPARE(problems, 5);
}

// The settings are read from the controls when a category is clicked, not held from an earlier
// moment.
void TestMainWindow::settingsReadAtClick() {
  WatchingPrinter printer;
  Fixture f(&printer);
  f.prepare();
  // The defaults as read from the controls after preparation.
  const print::SheetSettings initial = f.form1().currentSettings();
  QCOMPARE(initial.maxDen, 25);
  QCOMPARE(initial.maxAnswerDen, 60);
  QCOMPARE(initial.sheets, 1);
  QCOMPARE(initial.maxWhole, 7);
  QCOMPARE(initial.reductionFilter, 0);
  QVERIFY(initial.nameLine);
  QVERIFY(initial.answers);
  QCOMPARE(initial.pagePreset, 0);

  f.control<QSpinBox>("spinedit1")->setValue(40);
  f.control<QSpinBox>("SpinEdit2")->setValue(30);
  f.control<QSpinBox>("SpinEdit3")->setValue(3);
  f.control<QSpinBox>("SpinEdit4")->setValue(12);
  // Item 2 of the reduction group gives a reduction filter of 2.
  QTest::mouseClick(f.control("RadioGroup3Item2"), Qt::LeftButton, {}, QPoint(5, 5));
  // Clicking the name check box unchecks it, turning the name line off.
  QTest::mouseClick(f.control("name"), Qt::LeftButton, {}, QPoint(8, 25));
  const print::SheetSettings changed = f.form1().currentSettings();
  QCOMPARE(changed.maxDen, 40);
  QCOMPARE(changed.maxAnswerDen, 30);
  QCOMPARE(changed.sheets, 3);
  QCOMPARE(changed.maxWhole, 12);
  QCOMPARE(changed.reductionFilter, 2);
  QVERIFY(!changed.nameLine);

  f.control<QPushButton>("Button13")->click();
  // The three sheets set above were printed.
  QCOMPARE(printer.inner.beginDocCalls(), 3);
  // With the name line off, no page draws the name picture.
  for (const print::TraceOp& op : printer.inner.recording().ops())
    QVERIFY(!(op.type == print::TraceOp::Type::Picture && op.picture == print::PictureId::Name));
}

// Checks the handler that copies the printer's page numbers into the work fraction, and the edit
// handlers that set its numerator and denominator.
void TestMainWindow::pageSizeCommandAndEditHandlers() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  f.prepare();
  MainWindow& w = f.form1();
  // A reference, so each check below reads the fraction as the handlers left it.
  const Fraction& work = w.work().work;
  // Copies the two numbers the recording printer was built with into the work fraction.
  w.Button7Click();
  QCOMPARE(work.num, 6697);
  QCOMPARE(work.den, 4798);
  // Text that is no whole number changes nothing.
  w.Edit1Change(QStringLiteral("12a"));
  w.Edit2Change(QString());
  QCOMPARE(work.num, 6697);
  QCOMPARE(work.den, 4798);
  // A negative whole number is taken as it is.
  w.Edit2Change(QStringLiteral("-8"));
  QCOMPARE(work.den, -8);
  w.Edit1Change(QStringLiteral("12"));
  QCOMPARE(work.num, 12);
}

// The procedures no control calls work on the window's banks and work fractions:
// the banks are rebuilt for the settings shown and shuffled, the work
// fractions worked, the run state left alone; the next category draws from the banks as rebuilt.
void TestMainWindow::bankAndRegisterProcedures() {
  WatchingPrinter printer;
  Fixture f(&printer);
  f.prepare();
  MainWindow& w = f.form1();
  // Small denominators of 6 and 12 give small banks to compare.
  f.control<QSpinBox>("spinedit1")->setValue(6);
  f.control<QSpinBox>("SpinEdit2")->setValue(12);
  w.runState().SheetCursor = 3;

  // Rebuilds the base fractions from the value of 6 now shown.
  w.Button1Click();
  QCOMPARE(w.banks().BaseFractions.count(), 11);
  QCOMPARE(w.banks().MaxDenSetting, 6);
  w.Button4Click();
  w.Button5Click();
  w.Button40Click();
  // Banks built afresh from the same settings with their own random source; unordered() makes the
  // shuffle irrelevant.
  ProblemBanks expected;
  RandomSource random;
  buildBaseFractions(expected, random, 6);
  buildAdditionBank(expected, random, 12);
  buildSubtractionBank(expected, random, 12);
  QCOMPARE(unordered(w.banks().AddBank), unordered(expected.AddBank));
  QCOMPARE(unordered(w.banks().SubBank), unordered(expected.SubBank));
  QVERIFY(!w.banks().CommonDenBank.empty());
  for (const ProblemRecord& r : w.banks().CommonDenBank)
    QVERIFY(denominatorOf(r.OpA) <= 6 && denominatorOf(r.OpB) <= 6);
  const std::vector<ProblemRecord> additions = unordered(w.banks().AddBank);
  w.Button12Click();
  w.Button8Click();
  // These two handlers leave the additions the same records, in whatever order.
  QCOMPARE(unordered(w.banks().AddBank), additions);
  // None of these handlers touches the run's sheet cursor.
  QCOMPARE(w.runState().SheetCursor, 3);

  WorkFractions& work = w.work();
  w.Edit1Change(QStringLiteral("14"));
  w.Edit2Change(QStringLiteral("8"));
  w.Button3Click();
  // Button3 finds the greatest common divisor of 14 and 8, which is 2.
  QCOMPARE(work.gcd, 2);
  const RunState before = w.runState();
  // Reduces 14/8 with that divisor.
  w.Button2Click();
  QCOMPARE(work.work, (Fraction{1, 4, 3}));
  // The reduction reseeds the run's random source, as every reduction does.
  QVERIFY(!test::sameRunState(before, w.runState()));
  work.pair = {{0, 4, 1}, {0, 6, 1}};
  // Brings the pair to a common denominator, 12 for denominators 4 and 6.
  w.Button6Click();
  QCOMPARE(work.pair, (FractionPair{{0, 12, 3}, {0, 12, 2}}));

  f.control<QPushButton>("Button25")->click();
  QVERIFY(!w.runState().SheetList.empty());
  // The next sheet list draws from the rebuilt banks, so every first operand has a denominator of
  // at most 6.
  for (const ProblemRecord& r : w.runState().SheetList) QVERIFY(denominatorOf(r.OpA) <= 6);
}

// Selecting a glyph by index: 7 selects the digit 7, and indexes outside the glyphs leave the
// choice as it was.
void TestMainWindow::glyphSelection() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  MainWindow& w = f.form1();
  // Nothing is selected in a new window, before any click.
  QVERIFY(!w.glyphs().selected());
  w.print02Click(7);
  QCOMPARE(w.glyphs().selected(), std::optional(print::PictureId::Digit7));
  // 15 and -1 select no glyph and keep the digit 7.
  for (int other : {15, -1}) {
    w.print02Click(other);
    QCOMPARE(w.glyphs().selected(), std::optional(print::PictureId::Digit7));
  }
}

// Checks the picture store's labels and picture sizes and the terms window's labels and close
// button.
void TestMainWindow::sideWindows() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  PictureStore& store = f.windows->form4;
  QCOMPARE(store.objectName(), QStringLiteral("Form4"));
  // The picture ids checked, each with its label's name and pixmap size.
  const struct {
    print::PictureId id;
    const char* name;
    QSize size;
  } pictures[] = {
      {print::PictureId::Digit0, "Image20", {101, 142}},   {print::PictureId::Digit1, "Image11", {101, 142}},
      {print::PictureId::Digit9, "Image19", {101, 142}},   {print::PictureId::Equals, "Image31", {101, 142}},
      {print::PictureId::Divide, "Image35", {101, 142}},   {print::PictureId::Name, "Image41", {264, 106}},
      {print::PictureId::OpenParen, "Image42", {35, 113}}, {print::PictureId::CloseParen, "Image43", {35, 113}},
  };
  for (const auto& picture : pictures) {
    // The store maps each id to its label's name.
    QCOMPARE(PictureStore::imageName(picture.id), QString::fromLatin1(picture.name));
    auto* label = store.findChild<QLabel*>(QString::fromLatin1(picture.name));
    QVERIFY(label != nullptr);
    QCOMPARE(label->pixmap().size(), picture.size);
  }
  // The store holds exactly one label per picture.
  QCOMPARE(store.findChildren<QLabel*>().size(), print::kPictureCount);

  TermsWindow& terms = f.windows->form3;
  QCOMPARE(terms.windowTitle(), QStringLiteral("このソフトの利用条件"));
  // The nine lines of the conditions, and the 情報 under them.
  QCOMPARE(terms.findChildren<QLabel*>().size(), 10);
  for (int line = 1; line <= 9; ++line) QVERIFY(terms.findChild<QLabel*>(QStringLiteral("Label%1").arg(line)));
  terms.show();
  // Clicking Button1 hides the terms window.
  QTest::mouseClick(terms.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
  QVERIFY(!terms.isVisible());
}

// QTEST_MAIN creates the application object and runs every slot of the class; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
