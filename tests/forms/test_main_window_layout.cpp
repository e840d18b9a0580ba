// SPDX-License-Identifier: MIT
#include <QTest>
#include <set>

#include "forms/main_window_layout.h"

using namespace tolvane::forms;

namespace {

// Looks a control's placement up by name and stops the whole run with qFatal when there is none,
// so a misspelt or dropped name fails loudly instead of dereferencing an empty optional.
ControlPlacement placed(const LayoutUnits& units, const char* name) {
  const std::optional<ControlPlacement> place = placementOf(units, name);
  if (!place) qFatal("no placement for %s", name);
  return *place;
}

}  // namespace

// Checks the pure layout arithmetic for the main window: units from the screen size, each
// control's placement, the frames, the hint window, the outer size and the print options. No
// widget is built; each slot calls the layout functions directly.
class TestMainWindowLayout : public QObject {
  Q_OBJECT

 private slots:
  void units_data();
  void units();
  void controls_data();
  void controls();
  void everyCategoryButtonInItsCell();
  void frames_data();
  void frames();
  void hintWindow_data();
  void hintWindow();
  void hintBesideTheWindow_data();
  void hintBesideTheWindow();
  void outerSizeAndTermsWindow();
  void printOptionsInTheFreeBand_data();
  void printOptionsInTheFreeBand();
};

void TestMainWindowLayout::units_data() {
  QTest::addColumn<int>("screenWidth");
  QTest::addColumn<int>("screenHeight");
  QTest::addColumn<int>("layoutHeight");
  QTest::addColumn<int>("layoutWidth");
  QTest::addColumn<int>("rowUnit");
  QTest::addColumn<int>("columnUnit");
  QTest::addColumn<int>("fontHeight");
  QTest::addColumn<int>("halfWidth");
  // In every row layoutHeight is 0.8 of the screen height and layoutWidth 0.6 of its width, both
  // rounded down (1366 × 0.6 = 819.6 gives 819). halfWidth is half of layoutWidth rounded down
  // (819 / 2 gives 409). U is layoutHeight / 12 − 2 (864 / 12 − 2 = 70), Q is layoutWidth / 4 − 5
  // (1152 / 4 − 5 = 283), and the font height is U / 3 (70 / 3 gives 23).
  QTest::newRow("1920x1080") << 1920 << 1080 << 864 << 1152 << 70 << 283 << 23 << 576;
  QTest::newRow("1024x768") << 1024 << 768 << 614 << 614 << 49 << 148 << 16 << 307;
  QTest::newRow("1366x768") << 1366 << 768 << 614 << 819 << 49 << 199 << 16 << 409;
}

void TestMainWindowLayout::units() {
  QFETCH(int, screenWidth);
  QFETCH(int, screenHeight);
  QFETCH(int, layoutHeight);
  QFETCH(int, layoutWidth);
  QFETCH(int, rowUnit);
  QFETCH(int, columnUnit);
  QFETCH(int, fontHeight);
  QFETCH(int, halfWidth);
  // layoutUnits takes the height first, though the data rows give the width first.
  const LayoutUnits u = layoutUnits(screenHeight, screenWidth);
  QCOMPARE(u.layoutHeight, layoutHeight);
  QCOMPARE(u.layoutWidth, layoutWidth);
  QCOMPARE(u.U, rowUnit);
  QCOMPARE(u.Q, columnUnit);
  QCOMPARE(u.controlFontHeight, fontHeight);
  QCOMPARE(u.halfWidth, halfWidth);
}

// -1 stands for a size the layout leaves alone.
void TestMainWindowLayout::controls_data() {
  QTest::addColumn<int>("screenWidth");
  QTest::addColumn<int>("screenHeight");
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("left");
  QTest::addColumn<int>("top");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("fontHeight");
  // Keeps each row on one line; the tag names the screen width and the control, so a failure shows
  // which one.
  const auto row = [](const char* tag, int sw, int sh, const char* name, int l, int t, int w, int h, int f) {
    QTest::newRow(tag) << sw << sh << QString::fromLatin1(name) << l << t << w << h << f;
  };
  // At 1920 the columns start at 20 + k × Q (20, 303, 586, 869) and the rows step by U = 70.
  // Button34 is four rows below Button30, at 430 + 4 × 70 = 710. A category button is Q − 30 wide
  // and U − 20 high: 253 × 50 here, 118 × 29 at 1024.
  row("1920 Button34", 1920, 1080, "Button34", 869, 710, 253, 50, 23);
  row("1920 Button30", 1920, 1080, "Button30", 869, 430, 253, 50, 23);
  row("1920 Button35", 1920, 1080, "Button35", 586, 130, 253, 50, 23);
  row("1920 Button38", 1920, 1080, "Button38", 586, 340, 253, 50, 23);
  row("1920 Button10", 1920, 1080, "Button10", 20, 270, 253, 50, 23);
  row("1920 Button11", 1920, 1080, "Button11", 303, 270, 253, 50, 23);
  row("1920 Button13", 1920, 1080, "Button13", 20, 340, 253, 50, 23);
  row("1920 Button14", 1920, 1080, "Button14", 303, 340, 253, 50, 23);
  row("1920 Button15", 1920, 1080, "Button15", 20, 430, 253, 50, 23);
  row("1920 Button22", 1920, 1080, "Button22", 303, 570, 253, 50, 23);
  row("1920 Button25", 1920, 1080, "Button25", 586, 430, 253, 50, 23);
  row("1920 Label1", 1920, 1080, "Label1", 20, 80, 141, 50, 23);
  row("1920 Label2", 1920, 1080, "Label2", 20, 115, 243, 50, 23);
  row("1920 Label3", 1920, 1080, "Label3", 20, 150, 243, 50, 23);
  row("1920 Label4", 1920, 1080, "Label4", 20, 185, 243, 50, 23);
  row("1920 spinedit1", 1920, 1080, "spinedit1", 161, 80, 70, 50, 23);
  row("1920 SpinEdit4", 1920, 1080, "SpinEdit4", 161, 185, 70, 50, 23);
  row("1920 name", 1920, 1080, "name", 586, 20, 141, 50, 23);
  row("1920 CheckBox1", 1920, 1080, "CheckBox1", 702, 20, 141, 50, 23);
  // Label6 and Label5 keep their own size; they are the only rows that expect bringToFront.
  row("1920 Label6", 1920, 1080, "Label6", 613, 32, -1, -1, 23);
  row("1920 Label5", 1920, 1080, "Label5", 727, 32, -1, -1, 23);
  row("1920 RadioGroup1", 1920, 1080, "RadioGroup1", 303, 30, 131, 210, 23);
  row("1920 RadioGroup3", 1920, 1080, "RadioGroup3", 454, 30, 111, 140, 23);
  row("1920 BitBtn1", 1920, 1080, "BitBtn1", 869, 30, 253, 50, 23);
  row("1024 Label2", 1024, 768, "Label2", 20, 83, 108, 29, 16);
  row("1024 Button34", 1024, 768, "Button34", 464, 500, 118, 29, 16);
  row("1366 Label1", 1366, 768, "Label1", 20, 59, 99, 29, 16);
  row("1366 Label2", 1366, 768, "Label2", 20, 83, 159, 29, 16);
  row("1366 Label4", 1366, 768, "Label4", 20, 132, 159, 29, 16);
  row("1366 RadioGroup1", 1366, 768, "RadioGroup1", 219, 30, 95, 147, 16);
}

void TestMainWindowLayout::controls() {
  QFETCH(int, screenWidth);
  QFETCH(int, screenHeight);
  QFETCH(QString, control);
  QFETCH(int, left);
  QFETCH(int, top);
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(int, fontHeight);
  // Control names are plain ASCII, so toLatin1 passes them to the lookup unchanged.
  const ControlPlacement place = placed(layoutUnits(screenHeight, screenWidth), control.toLatin1().constData());
  QCOMPARE(place.left, left);
  QCOMPARE(place.top, top);
  // An unset size becomes -1 to match the data's convention for a size the layout leaves alone.
  QCOMPARE(place.width.value_or(-1), width);
  QCOMPARE(place.height.value_or(-1), height);
  QCOMPARE(place.fontHeight, fontHeight);
  QCOMPARE(place.bringToFront, control == "Label5" || control == "Label6");
}

// Each category button sits in its own cell of the 12 × 4 grid.
void TestMainWindowLayout::everyCategoryButtonInItsCell() {
  const LayoutUnits u = layoutUnits(1080, 1920);
  const std::vector<ControlPlacement> layout = mainWindowLayout(u);
  std::set<std::pair<int, int>> cells;
  int buttons = 0;
  for (const ControlPlacement& place : layout) {
    const QString name = QString::fromLatin1(place.name.data(), qsizetype(place.name.size()));
    if (!name.startsWith("Button")) continue;
    // mid(6) drops "Button". The numbers allowed are 10 to 38 without 12: 29 values less one,
    // which gives the 28 checked below.
    const int number = name.mid(6).toInt();
    QVERIFY2(number >= 10 && number <= 38 && number != 12, qPrintable(name));
    ++buttons;
    // Each button's left edge lies on a column boundary, 20 + k × Q.
    QCOMPARE((place.left - 20) % u.Q, 0);
    cells.insert({place.left, place.top});
  }
  QCOMPARE(buttons, 28);
  // The set holds distinct (left, top) pairs. Reaching 28 means that no two buttons share a cell.
  QCOMPARE(int(cells.size()), 28);
  // There are 43 placements in all, so adding or removing a laid-out control must change this
  // count.
  QCOMPARE(int(layout.size()), 28 + 1 + 4 + 4 + 2 + 2 + 2);
  // The steps run in their order: column 3 bottom row first, RadioGroup1 last.
  QCOMPARE(layout.front().name, std::string_view("Button34"));
  QCOMPARE(layout.back().name, std::string_view("RadioGroup1"));
}

void TestMainWindowLayout::frames_data() {
  QTest::addColumn<int>("screenWidth");
  QTest::addColumn<int>("screenHeight");
  QTest::addColumn<int>("frame");
  QTest::addColumn<int>("x1");
  QTest::addColumn<int>("y1");
  QTest::addColumn<int>("x2");
  QTest::addColumn<int>("y2");
  // The frame index follows the row tags: 0 totals, 1 different, 2 same, 3 common. The totals
  // frame wraps its buttons with 10 pixels to spare. x1 is 20 − 10. y1 is 270 − 10. x2 is 586 −
  // 20, one column gap short of the next column. y2 is 340 + 50 + 10.
  QTest::newRow("1920 totals") << 1920 << 1080 << 0 << 10 << 260 << 566 << 400;
  QTest::newRow("1920 different") << 1920 << 1080 << 1 << 10 << 420 << 566 << 770;
  QTest::newRow("1920 same") << 1920 << 1080 << 2 << 576 << 420 << 1132 << 770;
  QTest::newRow("1920 common") << 1920 << 1080 << 3 << 576 << 120 << 849 << 400;
  QTest::newRow("1024 totals") << 1024 << 768 << 0 << 10 << 176 << 297 << 274;
  QTest::newRow("1024 same") << 1024 << 768 << 2 << 307 << 294 << 594 << 539;
  QTest::newRow("1024 common") << 1024 << 768 << 3 << 307 << 78 << 445 << 274;
}

void TestMainWindowLayout::frames() {
  QFETCH(int, screenWidth);
  QFETCH(int, screenHeight);
  QFETCH(int, frame);
  QFETCH(int, x1);
  QFETCH(int, y1);
  QFETCH(int, x2);
  QFETCH(int, y2);
  // The frame number indexes the four frames returned.
  const FrameRect rect = groupFrames(layoutUnits(screenHeight, screenWidth))[std::size_t(frame)];
  QCOMPARE(rect, (FrameRect{x1, y1, x2, y2}));
}

void TestMainWindowLayout::hintWindow_data() {
  QTest::addColumn<int>("screenWidth");
  QTest::addColumn<int>("screenHeight");
  QTest::addColumn<int>("left");
  QTest::addColumn<int>("top");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("fontHeight");
  QTest::addColumn<int>("labelFontHeight");
  QTest::addColumn<QList<int>>("labelTops");
  QTest::newRow("1920x1080") << 1920 << 1080 << 1556 << 221 << 188 << 280 << 23 << 30
                             << QList<int>{25, 60, 95, 130, 165, 200};
  // (k − 1) × U is halved as a whole: the fourth line is at 98, not 97.
  QTest::newRow("1024x768") << 1024 << 768 << 839 << 155 << 98 << 196 << 16 << 21
                            << QList<int>{25, 49, 74, 98, 123, 147};
}

void TestMainWindowLayout::hintWindow() {
  QFETCH(int, screenWidth);
  QFETCH(int, screenHeight);
  QFETCH(int, left);
  QFETCH(int, top);
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(int, fontHeight);
  QFETCH(int, labelFontHeight);
  QFETCH(QList<int>, labelTops);
  const HintWindowPlacement hint = hintWindowPlacement(layoutUnits(screenHeight, screenWidth));
  QCOMPARE(hint.left, left);
  QCOMPARE(hint.top, top);
  QCOMPARE(hint.width, width);
  QCOMPARE(hint.height, height);
  QCOMPARE(hint.fontHeight, fontHeight);
  QCOMPARE(hint.labelFontHeight, labelFontHeight);
  // The labels' tops are copied into a QList so that QCOMPARE can report them element by element.
  QCOMPARE(QList<int>(hint.labelTops.begin(), hint.labelTops.end()), labelTops);
}

void TestMainWindowLayout::hintBesideTheWindow_data() {
  QTest::addColumn<QSize>("screen");
  // The last screen is portrait, taller than it is wide.
  for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1366, 768), QSize(1920, 1080),
                             QSize(2560, 1440), QSize(3840, 2160), QSize(768, 1366)})
    QTest::addRow("%dx%d", screen.width(), screen.height()) << screen;
}

// Whatever controls the window holds, the hint covers none: it lies right of
// the centred window's frame, beside it and whole on the screen.
void TestMainWindowLayout::hintBesideTheWindow() {
  QFETCH(QSize, screen);
  const LayoutUnits units = layoutUnits(screen.height(), screen.width());
  const OuterSize outer = mainWindowOuterSize(units);
  const ScreenPoint at = centredOnScreen(units, outer);
  const QRect window(at.x, at.y, outer.width, outer.height);
  const HintWindowPlacement placement = hintWindowPlacement(units);
  const QRect hint(placement.left, placement.top, placement.width, placement.height);
  QVERIFY(!hint.isEmpty());
  // QRect::right() is left + width − 1, so a strict > leaves no column shared with the window.
  QVERIFY(hint.left() > window.right());
  QVERIFY(QRect(QPoint(0, 0), screen).contains(hint));
  // Strict comparisons keep the hint inside the window's top and bottom rows.
  QVERIFY(hint.top() > window.top() && hint.bottom() < window.bottom());
}

void TestMainWindowLayout::printOptionsInTheFreeBand_data() {
  QTest::addColumn<QSize>("screen");
  for (const QSize screen :
       {QSize(800, 600), QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080), QSize(2560, 1440), QSize(3840, 2160)})
    QTest::addRow("%dx%d", screen.width(), screen.height()) << screen;
}

// The options below the frames keep clear of every control and frame, and
// inside the client area even under a window frame 40 pixels high.
void TestMainWindowLayout::printOptionsInTheFreeBand() {
  QFETCH(QSize, screen);
  const LayoutUnits units = layoutUnits(screen.height(), screen.width());
  const std::vector<ControlPlacement> options = printOptionsLayout(units);
  QCOMPARE(options.size(), std::size_t(2));
  const auto rectOf = [](const ControlPlacement& place) {
    return QRect(place.left, place.top, place.width.value_or(0), place.height.value_or(0));
  };
  // framesBottom is the lowest y2 of any frame, which is where the options must begin below.
  std::int32_t framesBottom = 0;
  for (const FrameRect& frame : groupFrames(units)) framesBottom = std::max(framesBottom, frame.y2);
  for (const ControlPlacement& option : options) {
    const QRect box = rectOf(option);
    QVERIFY(!box.isEmpty());
    QCOMPARE(option.fontHeight, units.controlFontHeight);
    QVERIFY2(box.top() > framesBottom, option.name.data());
    QVERIFY2(box.left() >= 10 && box.right() < units.layoutWidth - 10, option.name.data());
    // The client area is layoutHeight + 20 high (864 + 20 = 884 at 1920, as below); 40 pixels of
    // window frame are taken from it.
    QVERIFY2(box.bottom() < units.layoutHeight + 20 - 40, option.name.data());
    // mainWindowLayout does not contain the two options, so they are checked against each other
    // separately after the loop.
    for (const ControlPlacement& other : mainWindowLayout(units))
      QVERIFY2(!box.intersects(rectOf(other)), qPrintable(QString::fromLatin1(other.name.data(), other.name.size())));
  }
  QVERIFY(!rectOf(options[0]).intersects(rectOf(options[1])));
  if (screen == QSize(1920, 1080)) {
    // At 1920 the options sit 10 below the frames' bottom of 770. Each is 526 wide, one frame (566
    // − 20) less a 20 pixel margin on either side. The second starts at the third column, 586.
    QCOMPARE(rectOf(options[0]), QRect(20, 780, 526, 50));
    QCOMPARE(rectOf(options[1]), QRect(586, 780, 526, 50));
  }
}

void TestMainWindowLayout::outerSizeAndTermsWindow() {
  const LayoutUnits u = layoutUnits(1080, 1920);
  const OuterSize outer = mainWindowOuterSize(u);
  // The outer size is the layout plus 20 each way, height first: 864 + 20 = 884 and 1152 + 20 =
  // 1172.
  QCOMPARE(outer, (OuterSize{884, 1172}));
  const ScreenPoint at = centredOnScreen(u, outer);
  // It is centred on the screen: (1920 − 1172) / 2 = 374 and (1080 − 884) / 2 = 98.
  QCOMPARE(at, (ScreenPoint{374, 98}));
  // The terms window keeps the main window's x and sits 115 pixels higher, at 98 − 115 = −17,
  // partly above the screen.
  QCOMPARE(termsWindowPosition(at), (ScreenPoint{374, -17}));
}

QTEST_MAIN(TestMainWindowLayout)
#include "test_main_window_layout.moc"
