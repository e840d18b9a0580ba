// SPDX-License-Identifier: MIT
// The main window from start-up to ready: the start-up window, the preparation
// on Timer1's first tick, the ready window's placement and look, the setting controls.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "canvas/recording.h"
#include "core/categories.h"
#include "forms/window_look.h"
#include "qt/font_mapping.h"
#include "run/print_run.h"
#include "support/category_lookup.h"
#include "support/main_window_fixture.h"

using namespace tolvane;
using namespace tolvane::forms;
using tolvane::test::categoryButtonName;
using tolvane::test::Fixture;

namespace {

// How long after being shown the start-up window starts its timer unpainted.
constexpr int kTimerStartFallbackMs = 500;

// The main window's own controls, without the windows it owns.
QList<QWidget*> ownControls(MainWindow& w) {
  // Only direct children are walked and any child that is a window of its own is skipped, so radio
  // buttons inside the group boxes and separate windows stay out of the visibility checks below.
  QList<QWidget*> controls;
  for (QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow()) controls << child;
  return controls;
}

}  // namespace

// Each slot builds its own Fixture over a fresh RecordingPrinter, so no state passes between
// slots. Most slots call f.prepare() to reach the ready window, while settingControls,
// startupWindow, firstTickPrepares and timerRunsPreparationOnce stop short of it or drive it
// themselves.
class TestMainWindowStartup : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  // The rows feed settingControls.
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
};

// QtTest calls this once before the first slot, so whatever print::installFontSubstitutions sets
// up holds for every fixture, including the caption-fit checks in look.
void TestMainWindowStartup::initTestCase() { print::installFontSubstitutions(); }

// Each row names a spin box, its caption label, its range and its starting value. The row's data
// tag doubles as the expected caption, which settingControls reads back through currentDataTag.
void TestMainWindowStartup::settingControls_data() {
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

void TestMainWindowStartup::settingControls() {
  QFETCH(QString, control);
  QFETCH(QString, label);
  QFETCH(int, minimum);
  QFETCH(int, maximum);
  QFETCH(int, value);
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  auto* spin = f.control<QSpinBox>(control.toLatin1().constData());
  QCOMPARE(f.control<QLabel>(label.toLatin1().constData())->text(), QString::fromUtf8(QTest::currentDataTag()));
  QCOMPARE(spin->minimum(), minimum);
  QCOMPARE(spin->maximum(), maximum);
  QCOMPARE(spin->value(), value);
  // Going 10 past the top checks clamping. For the 作成枚数 row, 110 goes in and the spin box holds
  // 100.
  spin->setValue(maximum + 10);
  QCOMPARE(spin->value(), maximum);
}

void TestMainWindowStartup::startupWindow() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  MainWindow& w = f.form1();
  w.show();
  // Geometry and visibility are read only once the window is exposed.
  QVERIFY(QTest::qWaitForWindowExposed(&w));

  QCOMPARE(w.objectName(), QStringLiteral("Form1"));
  QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  QCOMPARE(w.pos(), QPoint(93, 93));
  QCOMPARE(w.size(), QSize(698, 408));
  // Nothing has ticked yet, so no bank has been built.
  QCOMPARE(w.timerTicks(), 0);
  QVERIFY(!w.isPrepared());
  QCOMPARE(w.banks().AddBank.count(), 0);

  // The version line and the answers' and name's captions and box; every other control waits for the first tick.
  const QStringList shown{"Label11", "Label5", "Label6", "CheckBox1"};
  for (const QString& name : shown) QVERIFY2(f.control(qPrintable(name))->isVisible(), qPrintable(name));
  // A direct control is visible exactly when its name is in the shown list. A control added to the
  // window must either start hidden or be added to that list.
  for (const QWidget* control : ownControls(w))
    QVERIFY2(control->isVisible() == shown.contains(control->objectName()), qPrintable(control->objectName()));
  // None of the three owned windows appears before the first tick.
  QVERIFY(!f.windows->form2.isVisible());
  QVERIFY(!f.windows->form3.isVisible());
  QVERIFY(!f.windows->form4.isVisible());
  QVERIFY(f.control<QLabel>("Label11")->text().contains(QStringLiteral("Tolvane")));
}

void TestMainWindowStartup::firstTickPrepares() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  MainWindow& w = f.form1();
  w.show();
  // Changed while still hidden: the banks are built for 25 and 60 all the same.
  f.control<QSpinBox>("spinedit1")->setValue(40);
  f.control<QSpinBox>("SpinEdit2")->setValue(30);
  // A non-zero cursor makes the first tick's reset to 0 observable.
  w.runState().SheetCursor = 9;

  // Calling the tick handler directly runs the preparation synchronously, without waiting on the
  // timer.
  w.Timer1Timer();

  QCOMPARE(w.timerTicks(), 1);
  QVERIFY(w.isPrepared());
  QCOMPARE(w.banks().BaseFractions.count(), 199);
  // The counts are those for a maximum of 25, the spin box's default, not the 40 set above, as
  // MaxDenSetting confirms.
  QCOMPARE(w.banks().MaxDenSetting, 25);
  QCOMPARE(w.banks().AddBank.count(), 3724);
  QCOMPARE(w.banks().SubBank.count(), 7249);
  QVERIFY(w.banks().CommonDenBank.count() > 0);
  QCOMPARE(w.runState().SheetCursor, 0);

  for (const char* shown : {"spinedit1", "SpinEdit2", "SpinEdit3", "SpinEdit4", "Label1", "Label2", "Label3", "Label4",
                            "RadioGroup1", "RadioGroup3", "name", "BitBtn1", "Label5", "Label6", "CheckBox1"})
    QVERIFY2(f.control(shown)->isVisible(), shown);
  // Every category's button must be visible after preparation too.
  for (const CategoryInfo& category : categories())
    QVERIFY(f.control(qPrintable(categoryButtonName(category.button)))->isVisible());
  // Only the start-up window's version line is hidden now, the line and button that tell of a
  // run until there is one and 元に戻す until 設定を初期値に戻す: no control is there that nobody sees.
  const QStringList hidden{"Label11", "StatusLine", "OpenFolderButton", "UndoResetButton"};
  // The inverse of the start-up check: every direct control except the four listed is now visible.
  for (const QWidget* control : ownControls(w))
    QVERIFY2(control->isVisible() == !hidden.contains(control->objectName()), qPrintable(control->objectName()));

  // The ready window gains a normal frame with minimize and maximize buttons but keeps a fixed
  // size, since its minimum and maximum sizes are equal.
  QVERIFY(!w.windowFlags().testFlag(Qt::FramelessWindowHint));
  QVERIFY(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  QCOMPARE(w.minimumSize(), w.maximumSize());
  // Only form2 comes up with the ready window.
  QVERIFY(f.windows->form2.isVisible());
  QVERIFY(!f.windows->form3.isVisible());
  QVERIFY(!f.windows->form4.isVisible());
}

void TestMainWindowStartup::laterTicksOnlyCount() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  // f.prepare() has already run the first tick, so the loop below counts from 2.
  f.prepare();
  MainWindow& w = f.form1();
  // A bank entry and a button's geometry are snapshotted to prove that later ticks neither rebuild
  // the banks nor move controls.
  const ProblemRecord firstAdd = w.banks().AddBank[1];
  const QRect placed = f.control("Button34")->geometry();
  w.runState().SheetCursor = 5;
  // Changing a bank setting after preparation must not trigger a rebuild either.
  f.control<QSpinBox>("spinedit1")->setValue(12);

  for (int tick = 2; tick <= 5; ++tick) {
    w.Timer1Timer();
    QCOMPARE(w.timerTicks(), tick);
  }
  // Four more ticks changed only timerTicks, leaving the cursor, the banks and the layout as they
  // were.
  QCOMPARE(w.runState().SheetCursor, 5);
  QCOMPARE(w.banks().BaseFractions.count(), 199);
  QCOMPARE(w.banks().AddBank.count(), 3724);
  QVERIFY(w.banks().AddBank[1] == firstAdd);
  QCOMPARE(f.control("Button34")->geometry(), placed);
}

void TestMainWindowStartup::timerRunsPreparationOnce() {
  print::RecordingPrinter printer(6697, 4798);
  // Unlike the other slots, this fixture gets true as its second argument, and here the window's
  // own timer does the preparing.
  Fixture f(&printer, true);
  f.form1().show();
  // With a 1 ms interval the first tick follows the show almost at once. QTRY_VERIFY polls until
  // preparation is done.
  QCOMPARE(f.form1().timer().interval(), 1);
  QTRY_VERIFY(f.form1().isPrepared());
  QCOMPARE(f.form1().banks().AddBank.count(), 3724);
  QCOMPARE(f.form1().runState().SheetCursor, 0);
  // Ready, the program sleeps: the timer has stopped after the tick that prepared.
  QVERIFY(!f.form1().timer().isActive());
  // 200 ms with the timer stopped must add no tick.
  QTest::qWait(200);
  QCOMPARE(f.form1().timerTicks(), 1);
  QVERIFY(!f.form1().timer().isActive());
  // Showing the window again does not start it again.
  f.form1().hide();
  f.form1().show();
  // The wait goes past kTimerStartFallbackMs, so even the unpainted fallback start would have
  // fired by now, yet the count stays at 1.
  QTest::qWait(kTimerStartFallbackMs + 100);
  QCOMPARE(f.form1().timerTicks(), 1);
}

void TestMainWindowStartup::userMoveIsKept_data() {
  // Each row is the delay between exposure and the simulated user move.
  QTest::addColumn<int>("moveAfterMs");
  // Before and between the checks of the window manager's frame, 50, 300 and 1500 ms after showing.
  QTest::newRow("at once") << 0;
  QTest::newRow("after 100 ms") << 100;
  QTest::newRow("after 400 ms") << 400;
}

void TestMainWindowStartup::userMoveIsKept() {
  QFETCH(int, moveAfterMs);
  // The spot is well away from the placed position (374, 98), so a window snapped back there would
  // fail the final comparison.
  constexpr QPoint kWhereUserPutIt{120, 40};
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  f.prepare();
  MainWindow& w = f.form1();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  // Before any move, the ready window's outer frame sits at (374, 98) and measures 1172 × 884.
  QCOMPARE(w.frameGeometry(), QRect(374, 98, 1172, 884));

  QTest::qWait(moveAfterMs);
  w.move(kWhereUserPutIt);
  // Waiting 2000 ms goes past the last frame check at 1500 ms, so any late re-placement would
  // already have moved the window back.
  QTest::qWait(2000);
  QCOMPARE(w.frameGeometry(), QRect(kWhereUserPutIt, QSize(1172, 884)));
}

void TestMainWindowStartup::readyWindowPlacesEverything() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  f.prepare();
  MainWindow& w = f.form1();
  QVERIFY(QTest::qWaitForWindowExposed(&w));

  // QTRY is used because the frame's size and position may settle only after the window manager
  // adds its decorations.
  QTRY_COMPARE(w.frameGeometry().size(), QSize(1172, 884));
  QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(374, 98));

  // These are exact geometries in the window's coordinates, so any layout change means updating
  // these numbers.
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

  HintWindow& hint = f.windows->form2;
  QCOMPARE(hint.geometry(), QRect(1556, 221, 188, 280));
  // There is one top per hint line, 35 pixels apart from 25: 25, 60, 95, 130, 165 and 200.
  const QList<int> tops{25, 60, 95, 130, 165, 200};
  for (int k = 0; k < kHintLineCount; ++k) {
    QCOMPARE(hint.line(k)->y(), tops[k]);
    QCOMPARE(hint.line(k)->x(), 0);
    QVERIFY(hint.line(k)->width() <= hint.width());
  }
  // The lines break between phrases (test_teacher_choices reads the whole sentence).
  QVERIFY(hint.line(0)->text() == QStringLiteral("はじめに"));

  TermsWindow& terms = f.windows->form3;
  // The terms window sits 115 pixels above the main window's top-left and shares its width of
  // 1172.
  QCOMPARE(terms.pos(), QPoint(w.x(), w.y() - 115));
  QCOMPARE(terms.width(), 1172);
}

void TestMainWindowStartup::paintsFramesAndFollowsWithTermsWindow() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  f.prepare();
  MainWindow& w = f.form1();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  // grab renders the client area, so the coordinates below are widget coordinates. Masking with
  // 0xFFFFFF drops alpha and compares RGB only.
  const QImage image = w.grab().toImage();
  // Frame 2 runs from (10, 420) to (566, 770): a white outline round navy.
  QCOMPARE(image.pixel(10, 600) & 0xFFFFFF, kWhite & 0xFFFFFF);
  QCOMPARE(image.pixel(11, 600) & 0xFFFFFF, kWhite & 0xFFFFFF);
  // The outline is two pixels wide: x 10 and 11 are white and x 12 is navy inside.
  QCOMPARE(image.pixel(12, 600) & 0xFFFFFF, kNavy & 0xFFFFFF);
  QCOMPARE(image.pixel(300, 420) & 0xFFFFFF, kWhite & 0xFFFFFF);
  // At x 5, outside the frame, the navy window background shows.
  QCOMPARE(image.pixel(5, 600) & 0xFFFFFF, kNavy & 0xFFFFFF);
  // The check boxes and radio groups are sky blue; name at (586, 20) 141 × 50.
  QCOMPARE(image.pixel(600, 62) & 0xFFFFFF, kSkyBlue & 0xFFFFFF);
  QCOMPARE(image.pixel(840, 62) & 0xFFFFFF, kSkyBlue & 0xFFFFFF);
  // The group box draws its panel a shade darker than its colour.
  const QRgb group = image.pixel(310, 230);
  // A tolerance of 8 per channel absorbs the panel's darker shade.
  QVERIFY(qAbs(qRed(group) - qRed(kSkyBlue)) <= 8 && qAbs(qGreen(group) - qGreen(kSkyBlue)) <= 8 &&
          qAbs(qBlue(group) - qBlue(kSkyBlue)) <= 8);
  // Frame 4's top edge, between the check boxes and 通分総合.
  QCOMPARE(image.pixel(700, 120) & 0xFFFFFF, kWhite & 0xFFFFFF);

  TermsWindow& terms = f.windows->form3;
  // Parking the terms window at the origin before each event shows that the mouse move, the click
  // and the repaint each bring it back above the main window.
  terms.move(0, 0);
  QTest::mouseMove(&w, QPoint(5, 600));
  QCOMPARE(terms.pos(), QPoint(w.x(), w.y() - 115));
  terms.move(0, 0);
  QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, 600));
  QCOMPARE(terms.pos(), QPoint(w.x(), w.y() - 115));
  terms.move(0, 0);
  w.repaint();
  QCOMPARE(terms.pos(), QPoint(w.x(), w.y() - 115));
  // Following the main window does not make the terms window visible.
  QVERIFY(!terms.isVisible());
}

void TestMainWindowStartup::look() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  f.prepare();
  MainWindow& w = f.form1();
  // The colours, fonts and captions checked here are those of the ready window after preparation.
  QCOMPARE(w.palette().color(QPalette::Window).rgb(), kNavy);
  QCOMPARE(f.control("Label1")->palette().color(QPalette::WindowText).rgb(), kWhite);
  QCOMPARE(f.control("RadioGroup1")->palette().color(QPalette::Window).rgb(), kSkyBlue);
  QVERIFY(f.control("RadioGroup1")->autoFillBackground());
  QCOMPARE(f.control("name")->palette().color(QPalette::Window).rgb(), kSkyBlue);
  QVERIFY(f.control("name")->font().bold());
  // The buttons 10, 11, 13 and 14 use maroon text, while 15 stays black.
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
    // findChildren returns the items in child order, so index i lines up with the items list and
    // checked is the index of the default choice.
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
    QCOMPARE(items.size(), radio.items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
      QCOMPARE(items[i]->text(), radio.items[i]);
      // Exactly one item per group is checked: １０題 in RadioGroup1 and 混合 in RadioGroup3.
      QCOMPARE(items[i]->isChecked(), i == radio.checked);
    }
  }
  QCOMPARE(f.control<QPushButton>("Button38")->text(), QStringLiteral("両分母>最大公約数>１"));
  QCOMPARE(f.control<QPushButton>("BitBtn1")->text(), QStringLiteral("プリンタセットアップ"));
  QCOMPARE(f.control<QLabel>("Label5")->text(), QStringLiteral("答え"));
  QCOMPARE(f.control<QLabel>("Label6")->text(), QStringLiteral("名前"));
  // The name and CheckBox1 boxes carry no text of their own; Label6 and Label5, stacked above
  // them, give their captions.
  QVERIFY(f.control<QCheckBox>("name")->text().isEmpty());
  QVERIFY(f.control<QCheckBox>("CheckBox1")->text().isEmpty());
  QCOMPARE(f.control<QCheckBox>("PreviewCheckBox")->text(), QStringLiteral("印刷前にプレビュー"));
  QCOMPARE(f.control<QCheckBox>("AnswerKeyCheckBox")->text(), QStringLiteral("解答を別紙に"));
  QVERIFY(w.windowTitle().startsWith(QStringLiteral("Tolvane")));

  // Every button caption is the category's caption, and it fits its button.
  for (const CategoryInfo& category : categories()) {
    auto* button = f.control<QPushButton>(qPrintable(categoryButtonName(category.button)));
    // The caption is converted with its explicit size rather than relying on a terminator.
    QCOMPARE(button->text(), QString::fromUtf8(category.caption.data(), qsizetype(category.caption.size())));
    // Each caption must fit its button: a line height of at most 23 and a text advance strictly
    // under the button's width, with the failing caption named.
    QVERIFY(QFontMetrics(button->font()).height() <= 23);
    QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) < button->width(),
             qPrintable(button->text()));
  }
}

// QTEST_MAIN creates the application and runs every private slot in declaration order. The moc
// include supplies the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(TestMainWindowStartup)
#include "test_main_window_startup.moc"
