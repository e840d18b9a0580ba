// SPDX-License-Identifier: MIT
#include <QtTest>

#include "canvas/recording.h"
#include "sheet/answer_drawing.h"
#include "sheet/sheet_geometry.h"
#include "support/std_strings.h"

using tolvane::test::qLines;
using tolvane::test::qs;

using namespace tolvane;
using namespace tolvane::print;

namespace {

// The page size in device units that every geometry in this file is computed from, so each
// expected coordinate below belongs to this one page.
constexpr std::int32_t kA4Height = 6697;
constexpr std::int32_t kA4Width = 4798;

// Wraps encodeFraction so a data row can hold a fraction code in a qint64 column; the arguments
// are ordered whole part, denominator, numerator.
qint64 code(std::int64_t whole, std::int32_t den, std::int32_t num) {
  return static_cast<qint64>(encodeFraction(whole, den, num));
}

// Sheet geometry for a grid of rows × columns on the page above.
SheetGeometry a4(int rows, int columns) { return computeSheetGeometry(kA4Height, kA4Width, rows, columns); }

}  // namespace

class TestAnswerDrawing : public QObject {
  Q_OBJECT

 private slots:
  // Expected corners of an answer's place in the answer strip. In every row xb − xa is 143.
  // Numbers 1 and 4 of a 5 × 2 grid share ya 5709 and are 1308 apart in x. Number 11 of 5 × 3
  // starts again at x 289, 222 lower than number 1.
  void place_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("number");
    QTest::addColumn<QList<int>>("expected");  // xa ya xb yb

    QTest::newRow("5 x 2, first") << 5 << 2 << 1 << QList<int>{289, 5709, 432, 5710};
    QTest::newRow("5 x 2, fourth") << 5 << 2 << 4 << QList<int>{1597, 5709, 1740, 5710};
    QTest::newRow("10 x 2, last of line 1") << 10 << 2 << 20 << QList<int>{4214, 6290, 4357, 6289};
    QTest::newRow("10 x 3, 25") << 10 << 3 << 25 << QList<int>{2033, 6512, 2176, 6509};
    QTest::newRow("5 x 3, 11 opens line 1") << 5 << 3 << 11 << QList<int>{289, 5931, 432, 5930};
    // The strip does not depend on the number of columns.
    QTest::newRow("5 x 1, 4") << 5 << 1 << 4 << QList<int>{1597, 5709, 1740, 5710};
  }

  // answerPlace takes the grid's row count directly, so columns reach it only through the
  // geometry.
  void place() {
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, number);
    QFETCH(QList<int>, expected);

    const AnswerPlace p = answerPlace(a4(rows, columns), number, rows);
    QCOMPARE((QList<int>{p.xa, p.ya, p.xb, p.yb}), expected);
  }

  // Expected trace lines: "text x y height font|string" and "line x1 y1 x2 y2 pen". The label
  // "(n)" is drawn in ＭＳ Ｐゴシック at height 51, starting 105 left of the place's xa and 18 below its
  // ya. Digits are drawn at height 69, half the 138 the canvas is given.
  void entry_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("number");
    QTest::addColumn<qint64>("answer");
    QTest::addColumn<qint64>("kind");
    QTest::addColumn<bool>("commonDen");
    QTest::addColumn<QStringList>("expected");

    // Worked case at xa 289, ya 5709: whole part 2 at (289, 5709); denominator 20 at x 366, 55
    // lower; bar 355..475 at y 5744; one-digit numerator 3 shifted to 389, 55 higher.
    QTest::newRow("1: 2 3/20") << 5 << 2 << 1 << code(2, 20, 3) << qint64{10001} << false
                               << QStringList{"text 184 5727 51 ＭＳ Ｐゴシック|(1)", "text 289 5709 69 FC数字書体05|2",
                                              "text 366 5764 69 FC数字書体05|20", "line 355 5744 475 5744 2",
                                              "text 389 5654 69 FC数字書体05|3"};

    QTest::newRow("12 of 30: 6 1/2") << 10 << 3 << 12 << code(6, 2, 1) << qint64{10002} << false
                                     << QStringList{"text 620 6308 51 ＭＳ Ｐゴシック|(12)",
                                                    "text 725 6290 69 FC数字書体05|6",
                                                    "text 802 6345 69 FC数字書体05|2", "line 791 6325 864 6325 2",
                                                    "text 802 6235 69 FC数字書体05|1"};

    // With no whole part, the fraction starts right at the place: denominator at xa + 30 (2063)
    // rather than after a whole digit.
    QTest::newRow("25 of 30: 1/3") << 10 << 3 << 25 << code(0, 3, 1) << qint64{1} << false
                                   << QStringList{"text 1928 6530 51 ＭＳ Ｐゴシック|(25)",
                                                  "text 2063 6567 69 FC数字書体05|3", "line 2052 6547 2125 6547 2",
                                                  "text 2063 6457 69 FC数字書体05|1"};

    // A whole number (denominator 1, numerator 0) draws only the whole part, with no bar.
    QTest::newRow("4: whole number 1") << 5 << 2 << 4 << code(1, 1, 0) << qint64{1} << false
                                       << QStringList{"text 1492 5727 51 ＭＳ Ｐゴシック|(4)",
                                                      "text 1597 5709 69 FC数字書体05|1"};

    // A zero numerator over 4 draws a single "0" and no fraction.
    QTest::newRow("1: zero") << 5 << 2 << 1 << code(0, 4, 0) << qint64{2} << false
                             << QStringList{"text 184 5727 51 ＭＳ Ｐゴシック|(1)", "text 289 5709 69 FC数字書体05|0"};

    // Two digits of whole part take two steps of v before the fraction.
    QTest::newRow("1: 12 1/2") << 5 << 2 << 1 << code(12, 2, 1) << qint64{1} << false
                               << QStringList{"text 184 5727 51 ＭＳ Ｐゴシック|(1)",
                                              "text 289 5709 69 FC数字書体05|12", "text 413 5764 69 FC数字書体05|2",
                                              "line 402 5744 475 5744 2", "text 413 5654 69 FC数字書体05|1"};

    // In common-denominator mode the kind holds the second converted fraction, and it is drawn
    // after the first one, 143 to the right (1191 to 1334), one unit lower.
    QTest::newRow("3: common denominator 3/12 and 2/12") << 5 << 2 << 3 << code(0, 12, 3) << code(0, 12, 2) << true
                                                         << QStringList{"text 1056 5727 51 ＭＳ Ｐゴシック|(3)",
                                                                        "text 1191 5764 69 FC数字書体05|12",
                                                                        "line 1180 5744 1300 5744 2",
                                                                        "text 1214 5654 69 FC数字書体05|3",
                                                                        "text 1334 5765 69 FC数字書体05|12",
                                                                        "line 1323 5745 1443 5745 2",
                                                                        "text 1357 5655 69 FC数字書体05|2"};

    // If the first fraction has numerator 0, only "0" is drawn and the second fraction is dropped
    // as well.
    QTest::newRow("3: common denominator, first without fraction part")
        << 5 << 2 << 3 << code(0, 12, 0) << code(0, 12, 2) << true
        << QStringList{"text 1056 5727 51 ＭＳ Ｐゴシック|(3)", "text 1161 5709 69 FC数字書体05|0"};

    // Same record as the common-denominator row, but with commonDen false the kind's code is
    // ignored and only the first fraction is drawn.
    QTest::newRow("3: second fraction only in common-denominator mode")
        << 5 << 2 << 3 << code(0, 12, 3) << code(0, 12, 2) << false
        << QStringList{"text 1056 5727 51 ＭＳ Ｐゴシック|(3)", "text 1191 5764 69 FC数字書体05|12",
                       "line 1180 5744 1300 5744 2", "text 1214 5654 69 FC数字書体05|3"};
  }

  // The record's third field is the answer and its fourth the kind. The canvas starts at height
  // 138, so the expected 69 shows that the entry halves the height and leaves it halved; a caller
  // that needs 138 afterwards must set it again.
  void entry() {
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, number);
    QFETCH(qint64, answer);
    QFETCH(qint64, kind);
    QFETCH(bool, commonDen);
    QFETCH(QStringList, expected);

    RecordingCanvas canvas;
    canvas.setFontName("FC数字書体05");
    canvas.setFontHeight(138);
    DrawAnswerEntry(canvas, ProblemRecord{0, 0, answer, kind}, number, rows, a4(rows, columns), commonDen);
    QCOMPARE(qLines(canvas.traceLines()), expected);
    QCOMPARE(canvas.fontName(), std::string("FC数字書体05"));
    QCOMPARE(canvas.fontHeight(), 69);
  }

  // The answer after its problem on a key page (A4: U 111, V 95, F 138), from
  // the problem's right edge: 「＝」 one V on, the answer two steps after it.
  void beside_data() {
    // The problem's top is fixed at 500 in beside(), so every y below is an offset from 500: 611
    // is one U down and 722 is two.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("problemRight");
    QTest::addColumn<qint64>("answer");
    QTest::addColumn<qint64>("kind");
    QTest::addColumn<bool>("commonDen");
    QTest::addColumn<QStringList>("expected");

    // Room to the next column (2159 + 479 − 2 V = 2448): the problem's size, on its lines 500, 611, 722.
    QTest::newRow("2 3/20 at full size") << 5 << 2 << 0 << 1000 << code(2, 20, 3) << qint64{10001} << false
                                         << QStringList{"text 1095 611 138 FA教科書M|＝",
                                                        "text 1285 611 138 FC数字書体05|2",
                                                        "text 1442 722 138 FC数字書体05|20", "line 1419 677 1663 677 4",
                                                        "text 1489 500 138 FC数字書体05|3"};
    // Worked offsets from problemRight 3000: 「＝」 at 3095 (one V = 95), the answer at 3285 (two
    // more V). Beside-drawn bars use pen 4, where entries use 2.
    QTest::newRow("whole number 3") << 5 << 2 << 1 << 3000 << code(3, 1, 0) << qint64{1} << false
                                    << QStringList{"text 3095 611 138 FA教科書M|＝",
                                                   "text 3285 611 138 FC数字書体05|3"};
    // 「＝ 14/24, 9/24」 near the last column's end (4606): at 3/4 it would reach 4784, at 1/2 it ends at 4599.
    QTest::newRow("通分 at half size") << 10 << 3 << 2 << 4100 << code(0, 24, 14) << code(0, 24, 9) << true
                                       << QStringList{
                                              "text 4195 645 69 FA教科書M|＝",   "text 4319 700 69 FC数字書体05|24",
                                              "line 4308 680 4428 680 4",        "text 4319 590 69 FC数字書体05|14",
                                              "text 4424 700 69 FC数字書体05|,", "text 4490 700 69 FC数字書体05|24",
                                              "line 4479 680 4599 680 4",        "text 4513 590 69 FC数字書体05|9"};
  }

  // Unlike entry(), the canvas font is not preset, so the expected font names and heights come
  // from DrawAnswerBeside alone.
  void beside() {
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, column);
    QFETCH(int, problemRight);
    QFETCH(qint64, answer);
    QFETCH(qint64, kind);
    QFETCH(bool, commonDen);
    QFETCH(QStringList, expected);

    RecordingCanvas canvas;
    DrawAnswerBeside(canvas, ProblemRecord{0, 0, FractionCode(answer), FractionCode(kind)}, problemRight, column, 500,
                     a4(rows, columns), commonDen);
    QCOMPARE(qLines(canvas.traceLines()), expected);
  }
};

// The recording canvas only records operations, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestAnswerDrawing)
#include "test_answer_drawing.moc"
