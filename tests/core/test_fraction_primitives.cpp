// SPDX-License-Identifier: MIT
#include <QTest>

#include "core/fraction_code.h"
#include "core/fraction_primitives.h"

using namespace tolvane;

// Runs the same arithmetic cases as the Fraction-level tests, but on register-based primitives
// that read and write fields of a RegisterFile instead of returning values.
class FractionPrimitivesTest : public QObject {
  Q_OBJECT

 private slots:
  void decodesCodes_data() {
    QTest::addColumn<qint64>("code");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("den");
    QTest::addColumn<int>("num");
    QTest::newRow("1 1/2") << qint64(100020001) << 1 << 2 << 1;
    QTest::newRow("zero over 4") << qint64(40000) << 0 << 4 << 0;
    QTest::newRow("whole 1") << qint64(100010000) << 1 << 1 << 0;
    QTest::newRow("24/25") << qint64(250024) << 0 << 25 << 24;
    QTest::newRow("99 59/60 beyond 32 bits") << qint64(9900600059) << 99 << 60 << 59;
  }
  void decodesCodes() {
    QFETCH(qint64, code);
    QFETCH(int, whole);
    QFETCH(int, den);
    QFETCH(int, num);
    // Decoding fills separate whole, den and num fields; the 99 59/60 row shows that a code above
    // 32 bits decodes here as well.
    const DecodedFraction f = decodeFraction(code);
    QCOMPARE(f.whole, whole);
    QCOMPARE(f.den, den);
    QCOMPARE(f.num, num);
    QCOMPARE(encodeFraction(whole, den, num), code);
    QCOMPARE(denominatorOf(code), den);
  }

  void gcd_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("result");
    QTest::newRow("12,18") << 12 << 18 << 6;
    QTest::newRow("18,12") << 18 << 12 << 6;
    QTest::newRow("7,5") << 7 << 5 << 1;
    QTest::newRow("5,5") << 5 << 5 << 5;
    QTest::newRow("0,4 no divisor") << 0 << 4 << 0;
    QTest::newRow("4,-2 no divisor") << 4 << -2 << 0;
  }
  void gcd() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, result);
    // computeGcd takes its inputs from GcdX and GcdY and writes the answer to GcdResult.
    RegisterFile reg;
    reg.GcdX = x;
    reg.GcdY = y;
    computeGcd(reg);
    QCOMPARE(reg.GcdResult, result);
    // When a divisor exists, the working registers end with GcdX at 0 and GcdY equal to the
    // divisor. For the no-divisor rows only the result is checked.
    if (result > 0) {
      QCOMPARE(reg.GcdX, 0);
      QCOMPARE(reg.GcdY, result);
    }
  }

  // The whole register is added to, not replaced: a start of 3 with 7/2 ends at 6 1/2.
  void reduction_data() {
    QTest::addColumn<int>("wholeBefore");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("numAfter");
    QTest::addColumn<int>("denAfter");
    QTest::newRow("6/4") << 0 << 6 << 4 << 1 << 1 << 2;
    QTest::newRow("4/6") << 0 << 4 << 6 << 0 << 2 << 3;
    QTest::newRow("10/4") << 0 << 10 << 4 << 2 << 1 << 2;
    QTest::newRow("7/5") << 0 << 7 << 5 << 1 << 2 << 5;
    QTest::newRow("2/2") << 0 << 2 << 2 << 1 << 0 << 1;
    QTest::newRow("6/3") << 0 << 6 << 3 << 2 << 0 << 1;
    QTest::newRow("0/4 stays") << 0 << 0 << 4 << 0 << 0 << 4;
    QTest::newRow("3/5 stays") << 0 << 3 << 5 << 0 << 3 << 5;
    QTest::newRow("accumulates onto 3") << 3 << 7 << 2 << 6 << 1 << 2;
  }
  void reduction() {
    QFETCH(int, wholeBefore);
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(int, whole);
    QFETCH(int, numAfter);
    QFETCH(int, denAfter);
    RegisterFile reg;
    // reduceWorkFraction needs a RandomSource, and a fixed-seed one keeps this test repeatable.
    RandomSource random(RandomSource::fixedSeeds(1));
    reg.WorkWhole = wholeBefore;
    reg.WorkNum = num;
    reg.WorkDen = den;
    reduceWorkFraction(reg, random);
    QCOMPARE(reg.WorkWhole, whole);
    QCOMPARE(reg.WorkNum, numAfter);
    QCOMPARE(reg.WorkDen, denAfter);
  }

  void reductionReseedsEveryCall() {
    int reseeds = 0;
    // The source gets a seed callback that counts its calls. The count taken right after
    // construction leaves out any seed the constructor draws itself.
    RandomSource random([&reseeds] { return static_cast<std::uint64_t>(++reseeds); });
    const int afterConstruction = reseeds;
    RegisterFile reg;
    for (int i = 0; i < 3; ++i) {
      reg.WorkNum = 2;
      reg.WorkDen = 4;
      reduceWorkFraction(reg, random);
    }
    // Each of the three reductions of 2/4 must reseed exactly once.
    QCOMPARE(reseeds - afterConstruction, 3);
  }

  void commonDenominator_data() {
    QTest::addColumn<int>("numA");
    QTest::addColumn<int>("denA");
    QTest::addColumn<int>("numB");
    QTest::addColumn<int>("denB");
    QTest::addColumn<int>("newNumA");
    QTest::addColumn<int>("newNumB");
    QTest::addColumn<int>("newDen");
    QTest::newRow("1/4 1/6") << 1 << 4 << 1 << 6 << 3 << 2 << 12;
    QTest::newRow("2/3 1/2") << 2 << 3 << 1 << 2 << 4 << 3 << 6;
    QTest::newRow("1/3 5/6") << 1 << 3 << 5 << 6 << 2 << 5 << 6;
    QTest::newRow("1/5 1/7") << 1 << 5 << 1 << 7 << 7 << 5 << 35;
    QTest::newRow("1/2 1/2 unchanged") << 1 << 2 << 1 << 2 << 1 << 1 << 2;
  }
  void commonDenominator() {
    QFETCH(int, numA);
    QFETCH(int, denA);
    QFETCH(int, numB);
    QFETCH(int, denB);
    QFETCH(int, newNumA);
    QFETCH(int, newNumB);
    QFETCH(int, newDen);
    RegisterFile reg;
    reg.NumA() = numA;
    reg.DenA() = denA;
    reg.NumB() = numB;
    reg.DenB() = denB;
    // WholeA and DenR get marker values, so any write outside the four pair registers would show
    // up in the checks below.
    reg.WholeA() = 5;
    reg.DenR() = 9;
    bringToCommonDenominator(reg);
    QCOMPARE(reg.NumA(), newNumA);
    QCOMPARE(reg.NumB(), newNumB);
    QCOMPARE(reg.DenA(), newDen);
    QCOMPARE(reg.DenB(), newDen);
    QCOMPARE(reg.WholeA(), 5);  // only the four pair registers change
    QCOMPARE(reg.DenR(), 9);
  }

  // With a zero denominator no register changes, which matches a gcd of 0 meaning "no divisor".
  void commonDenominatorWithoutDivisorChangesNothing() {
    RegisterFile reg;
    reg.DenA() = 0;
    reg.NumA() = 1;
    reg.DenB() = 4;
    reg.NumB() = 3;
    bringToCommonDenominator(reg);
    QCOMPARE(reg.DenA(), 0);
    QCOMPARE(reg.NumA(), 1);
    QCOMPARE(reg.DenB(), 4);
    QCOMPARE(reg.NumB(), 3);
  }
};

// No QApplication is needed for register arithmetic.
QTEST_APPLESS_MAIN(FractionPrimitivesTest)
#include "test_fraction_primitives.moc"
