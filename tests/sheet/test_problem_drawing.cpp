// SPDX-License-Identifier: MIT
#include <QtTest>

#include "canvas/recording.h"
#include "sheet/glyph_selector.h"
#include "sheet/problem_drawing.h"
#include "sheet/sheet_geometry.h"
#include "support/std_strings.h"

using tolvane::test::qLines;
using tolvane::test::qs;

using namespace tolvane;
using namespace tolvane::print;

namespace {

// The page size in device units; all expected coordinates below come from geometry on this page.
constexpr std::int32_t kA4Height = 6697;
constexpr std::int32_t kA4Width = 4798;

// Defaults are a 5 × 2 grid, first column, row 1, problem 1, not in common-denominator mode; data
// rows override fields positionally.
struct Cell {
  int rows = 5;
  int columns = 2;
  int column = 0;
  int row = 1;
  int number = 1;
  bool commonDen = false;
};

// A new canvas and glyph selector for each call, so no font, pen or selection carries over from
// one row to the next.
QStringList drawCell(const ProblemRecord& record, const Cell& cell) {
  const SheetGeometry g = computeSheetGeometry(kA4Height, kA4Width, cell.rows, cell.columns);
  RecordingCanvas canvas;
  GlyphSelector glyphs;
  DrawProblemCell(canvas, glyphs, record, cell.number, cell.column, cell.row, g, cell.commonDen);
  return qLines(canvas.traceLines());
}

// The record's fields are first operand, second operand, answer (0 here) and kind.
ProblemRecord problem(FractionCode a, FractionCode b, FractionCode kind) { return {a, b, 0, kind}; }

}  // namespace

Q_DECLARE_METATYPE(tolvane::ProblemRecord)
Q_DECLARE_METATYPE(Cell)

class TestProblemDrawing : public QObject {
  Q_OBJECT

 private slots:
  // Column 1, row 2 of a 10 × 3 grid starts at (1753, 1210), the same point where the "12:" row's
  // first label picture is drawn.
  void origin() {
    const SheetGeometry g = computeSheetGeometry(kA4Height, kA4Width, 10, 3);
    const ProblemOrigin o = problemOrigin(g, 1, 2);
    QCOMPARE(o.x, 1753);
    QCOMPARE(o.y, 1210);
  }

  // Label pictures are narrow: open and close brackets 17 wide, digits 33 wide. Operand digits are
  // 78 × 138. In the first row the label (1) spans 314..381 and the whole part follows at 381. The
  // denominator goes below the bar at y 1242, the numerator above it, and the sign is text at
  // height 138 in FA教科書M.
  void wholeTrace_data() {
    QTest::addColumn<ProblemRecord>("record");
    QTest::addColumn<Cell>("cell");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("1: 1 3/4 + 2/5") << problem(encodeFraction(1, 4, 3), encodeFraction(0, 5, 2), KindAdd) << Cell{}
                                    << QStringList{"picture open 314 1065 331 1143",  "picture 1 331 1065 364 1143",
                                                   "picture close 364 1065 381 1143", "picture 1 381 1176 459 1314",
                                                   "picture 4 521 1287 599 1425",     "line 498 1242 630 1242 4",
                                                   "picture 3 521 1065 599 1203",     "text 694 1176 138 FA教科書M|+",
                                                   "picture 5 851 1287 929 1425",     "line 828 1242 977 1242 4",
                                                   "picture 2 851 1065 929 1203"};

    // The kind carries the reduced flag on top of subtraction, and the sign is still "-".
    QTest::newRow("12: 12 3/8 - 5 7/8, 10 x 3")
        << problem(encodeFraction(12, 8, 3), encodeFraction(5, 8, 7), KindSub + kKindReducedFlag)
        << Cell{10, 3, 1, 2, 12, false}
        << QStringList{
               "picture open 1753 1210 1770 1288",  "picture 1 1770 1210 1803 1288", "picture 2 1803 1210 1836 1288",
               "picture close 1836 1210 1853 1288", "picture 1 1753 1321 1831 1459", "picture 2 1831 1321 1909 1459",
               "picture 8 1971 1432 2049 1570",     "line 1948 1387 2080 1387 4",    "picture 3 1971 1210 2049 1348",
               "text 2144 1321 138 FA教科書M|-",    "picture 5 2239 1321 2317 1459", "picture 8 2379 1432 2457 1570",
               "line 2356 1387 2505 1387 4",        "picture 7 2379 1210 2457 1348"};

    // Kind holds the second converted fraction 2/12, which must not turn into a sign.
    QTest::newRow("3: common denominator of 1/4 and 1/6")
        << problem(encodeFraction(0, 4, 1), encodeFraction(0, 6, 1), encodeFraction(0, 12, 2))
        << Cell{5, 2, 0, 3, 3, true}
        << QStringList{
               "picture open 314 2819 331 2897", "picture 3 331 2819 364 2897", "picture close 364 2819 381 2897",
               "picture 4 426 3041 504 3179",    "line 403 2996 535 2996 4",    "picture 1 426 2819 504 2957",
               "picture 6 756 3041 834 3179",    "line 733 2996 882 2996 4",    "picture 1 756 2819 834 2957"};

    // The wider label pushes a one-digit whole part and everything after it right by s = 33.
    QTest::newRow("10: label of two digits")
        << problem(encodeFraction(1, 4, 3), encodeFraction(0, 5, 2), KindAdd) << Cell{5, 2, 0, 1, 10, false}
        << QStringList{
               "picture open 314 1065 331 1143",  "picture 1 331 1065 364 1143", "picture 0 364 1065 397 1143",
               "picture close 397 1065 414 1143", "picture 1 414 1176 492 1314", "picture 4 554 1287 632 1425",
               "line 531 1242 663 1242 4",        "picture 3 554 1065 632 1203", "text 727 1176 138 FA教科書M|+",
               "picture 5 884 1287 962 1425",     "line 861 1242 1010 1242 4",   "picture 2 884 1065 962 1203"};

    // One-digit numerators over 10 and 12: moved by D div 2 = 39, then by V div 2 = 47.
    QTest::newRow("1: 3/10 + 1/12") << problem(encodeFraction(0, 10, 3), encodeFraction(0, 12, 1), KindAdd) << Cell{}
                                    << QStringList{"picture open 314 1065 331 1143",  "picture 1 331 1065 364 1143",
                                                   "picture close 364 1065 381 1143", "picture 1 426 1287 504 1425",
                                                   "picture 0 504 1287 582 1425",     "line 403 1242 613 1242 4",
                                                   "picture 3 465 1065 543 1203",     "text 677 1176 138 FA教科書M|+",
                                                   "picture 1 834 1287 912 1425",     "picture 2 912 1287 990 1425",
                                                   "line 811 1242 1055 1242 4",       "picture 1 881 1065 959 1203"};

    // With no fraction after the whole part 1, the sign moves up to x 616, against 694 when a
    // fraction follows it.
    QTest::newRow("1: 1 - 3/5, whole number without fraction")
        << problem(encodeFraction(1, 1, 0), encodeFraction(0, 5, 3), KindSub) << Cell{}
        << QStringList{"picture open 314 1065 331 1143",  "picture 1 331 1065 364 1143",
                       "picture close 364 1065 381 1143", "picture 1 381 1176 459 1314",
                       "text 616 1176 138 FA教科書M|-",   "picture 5 773 1287 851 1425",
                       "line 750 1242 899 1242 4",        "picture 3 773 1065 851 1203"};
  }

  void wholeTrace() {
    QFETCH(ProblemRecord, record);
    QFETCH(Cell, cell);
    QFETCH(QStringList, expected);

    QCOMPARE(drawCell(record, cell), expected);
  }

  // For both a one-digit and a two-digit label, a two-digit whole part starts at 314, the label's
  // left edge, and the fraction follows at 532.
  void twoDigitWholeStartsUnderLabel_data() {
    QTest::addColumn<int>("number");
    QTest::newRow("one-digit label") << 5;
    QTest::newRow("two-digit label") << 15;
  }

  void twoDigitWholeStartsUnderLabel() {
    QFETCH(int, number);

    Cell cell;
    cell.number = number;
    const QStringList trace = drawCell(problem(encodeFraction(12, 3, 1), encodeFraction(0, 3, 1), KindAdd), cell);
    QVERIFY(trace.contains("picture 1 314 1176 392 1314"));
    QVERIFY(trace.contains("picture 2 392 1176 470 1314"));
    QVERIFY(trace.contains("picture 3 532 1287 610 1425"));
  }

  // Kinds 1 and 10001 draw "+", and 10002 draws "-". Kinds 3 and 0 draw no sign, and
  // common-denominator mode drops the sign even for addition.
  void sign_data() {
    QTest::addColumn<qint64>("kind");
    QTest::addColumn<bool>("commonDen");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("addition") << qint64{1} << false << QStringList{"text 694 1176 138 FA教科書M|+"};
    QTest::newRow("reduced addition") << qint64{10001} << false << QStringList{"text 694 1176 138 FA教科書M|+"};
    QTest::newRow("reduced subtraction") << qint64{10002} << false << QStringList{"text 694 1176 138 FA教科書M|-"};
    QTest::newRow("other kind") << qint64{3} << false << QStringList{};
    QTest::newRow("zero kind") << qint64{0} << false << QStringList{};
    QTest::newRow("addition in common-denominator mode") << qint64{1} << true << QStringList{};
  }

  // The second operand's denominator stays at 851..929 in every row, so a missing sign leaves its
  // gap.
  void sign() {
    QFETCH(qint64, kind);
    QFETCH(bool, commonDen);
    QFETCH(QStringList, texts);

    Cell cell;
    cell.commonDen = commonDen;
    const QStringList trace = drawCell(problem(encodeFraction(1, 4, 3), encodeFraction(0, 5, 2), kind), cell);
    QCOMPARE(trace.filter(QRegularExpression("^text ")), texts);
    // The second operand stays in place whether a sign was written or not.
    QVERIFY(trace.contains("picture 5 851 1287 929 1425"));
  }

  // Drawing leaves the canvas in the digit font at height 138 with pen 4. The selector ends on
  // Digit2, the last picture drawn (the numerator of 2/5), replacing the Divide selected
  // beforehand; code that shares the selector sees that last glyph.
  void leavesDigitFontAndLastGlyph() {
    const SheetGeometry g = computeSheetGeometry(kA4Height, kA4Width, 5, 2);
    RecordingCanvas canvas;
    canvas.setFontName("Other");
    canvas.setFontHeight(10);
    GlyphSelector glyphs;
    glyphs.print02Click(14);
    DrawProblemCell(canvas, glyphs, problem(encodeFraction(1, 4, 3), encodeFraction(0, 5, 2), KindAdd), 1, 0, 1, g,
                    false);
    QCOMPARE(canvas.fontName(), std::string("FC数字書体05"));
    QCOMPARE(canvas.fontHeight(), 138);
    QCOMPARE(canvas.penWidth(), 4);
    QCOMPARE(glyphs.selected(), std::optional(PictureId::Digit2));
  }
};

// The recording canvas only records operations, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestProblemDrawing)
#include "test_problem_drawing.moc"
