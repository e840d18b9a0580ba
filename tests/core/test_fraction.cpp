// SPDX-License-Identifier: MIT
#include <QTest>
#include <cstdint>
#include <limits>

#include "core/answer_kind.h"
#include "core/fraction.h"
#include "core/fraction_code.h"

using namespace tolvane;

// Registers Fraction with Qt's meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(tolvane::Fraction)

namespace tolvane {
// How QCOMPARE shows a fraction that differs: whole den/num.
char* toString(const Fraction& f) {
  // Found by argument-dependent lookup when a QCOMPARE of two fractions fails. The arguments go in
  // as whole, num, den, so frac(1, 2, 1) shows as "1 1/2". QTest::toString allocates the returned
  // string, and the test framework frees it.
  return QTest::toString(QStringLiteral("%1 %2/%3").arg(f.whole).arg(f.num).arg(f.den));
}
}  // namespace tolvane

namespace {
// Takes the numerator first so that rows read as num/den, but builds the aggregate in field order
// {whole, den, num}. Swapping the arguments here would swap numerator and denominator in every row
// without any warning.
constexpr Fraction frac(std::int32_t num, std::int32_t den, std::int32_t whole = 0) { return {whole, den, num}; }
}  // namespace

class FractionTest : public QObject {
  Q_OBJECT

 private slots:
  // Code and value both ways; a code with a whole part of at most 21 fits in 32 bits, 22 does not.
  void codes_data() {
    // The rows fix the code layout as whole × 10^8 + den × 10^4 + num: 100020001 splits into 1,
    // 0002 and 0001, and 9900600059 into 99, 0060 and 0059. With int32 max at 2147483647,
    // 2100990099 still fits and 2200020001 does not.
    QTest::addColumn<qint64>("code");
    QTest::addColumn<Fraction>("fraction");
    QTest::addColumn<bool>("fits32");
    QTest::newRow("1 1/2") << qint64(100020001) << frac(1, 2, 1) << true;
    QTest::newRow("zero over 4") << qint64(40000) << frac(0, 4) << true;
    QTest::newRow("whole 1") << qint64(100010000) << frac(0, 1, 1) << true;
    QTest::newRow("24/25") << qint64(250024) << frac(24, 25) << true;
    QTest::newRow("21 99/99 the largest in 32 bits") << qint64(2100990099) << frac(99, 99, 21) << true;
    QTest::newRow("22 1/2 beyond 32 bits") << qint64(2200020001) << frac(1, 2, 22) << false;
    QTest::newRow("99 59/60 beyond 32 bits") << qint64(9900600059) << frac(59, 60, 99) << false;
  }
  void codes() {
    QFETCH(qint64, code);
    QFETCH(Fraction, fraction);
    QFETCH(bool, fits32);
    // Each row is checked both ways. It goes through the Fraction, then through the three-argument
    // encoder, which takes whole, den and num in that order, then through each field reader.
    QCOMPARE(decodeFraction(code), fraction);
    QCOMPARE(encodeFraction(fraction), code);
    QCOMPARE(encodeFraction(fraction.whole, fraction.den, fraction.num), code);
    // fits32 is checked against the code value itself, so a row whose flag disagrees with its
    // number fails here.
    QCOMPARE(code <= std::numeric_limits<std::int32_t>::max(), fits32);
    QCOMPARE(wholeOf(code), fraction.whole);
    QCOMPARE(denominatorOf(code), fraction.den);
    QCOMPARE(numeratorOf(code), fraction.num);
    // The fraction part keeps num and den and sets the whole to 0.
    QCOMPARE(fractionPartOf(code), frac(fraction.num, fraction.den));
  }

  // Argument order does not matter. A zero or negative argument yields 0, and the reduction and
  // common-denominator rows treat that as "leave as is".
  void gcd_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("result");
    QTest::newRow("12,18") << 12 << 18 << 6;
    QTest::newRow("18,12") << 18 << 12 << 6;
    QTest::newRow("7,5") << 7 << 5 << 1;
    QTest::newRow("5,5") << 5 << 5 << 5;
    QTest::newRow("1,60") << 1 << 60 << 1;
    QTest::newRow("0,4 no divisor") << 0 << 4 << 0;
    QTest::newRow("4,-2 no divisor") << 4 << -2 << 0;
  }
  void gcd() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, result);
    QCOMPARE(tolvane::gcd(x, y), result);
  }

  // Reduction carries whole units out of the numerator, adds them to the existing whole, then
  // divides by the gcd. For example, 7/2 on 3 carries 3 to give 6 1/2, and 118/60 carries 1 and
  // leaves 58/60, which becomes 29/30. A zero numerator, a zero denominator or a negative
  // numerator comes back untouched, so 0/4 is not turned into 0/1.
  void reduction_data() {
    QTest::addColumn<Fraction>("before");
    QTest::addColumn<Fraction>("after");
    QTest::newRow("6/4") << frac(6, 4) << frac(1, 2, 1);
    QTest::newRow("4/6") << frac(4, 6) << frac(2, 3);
    QTest::newRow("10/4") << frac(10, 4) << frac(1, 2, 2);
    QTest::newRow("7/5 carried only") << frac(7, 5) << frac(2, 5, 1);
    QTest::newRow("2/2") << frac(2, 2) << frac(0, 1, 1);
    QTest::newRow("6/3") << frac(6, 3) << frac(0, 1, 2);
    QTest::newRow("0/4 stays") << frac(0, 4) << frac(0, 4);
    QTest::newRow("3/5 stays") << frac(3, 5) << frac(3, 5);
    QTest::newRow("accumulates onto 3") << frac(7, 2, 3) << frac(1, 2, 6);
    QTest::newRow("no denominator") << frac(5, 0) << frac(5, 0);
    QTest::newRow("negative numerator") << frac(-2, 4) << frac(-2, 4);
    QTest::newRow("118/60 the largest sum") << frac(118, 60) << frac(29, 30, 1);
  }
  void reduction() {
    QFETCH(Fraction, before);
    QFETCH(Fraction, after);
    QCOMPARE(reduce(before), after);
  }

  // The new denominator is the least common multiple, and each numerator is scaled by lcm/den. For
  // 1/4 and 1/6 the lcm is 12, giving 3/12 and 2/12. For 39/40 and 38/39 it is 1560, giving 39 ×
  // 39 = 1521 and 38 × 40 = 1520. Whole parts pass through, and a zero denominator leaves both
  // fractions unchanged.
  void commonDenominator_data() {
    QTest::addColumn<Fraction>("a");
    QTest::addColumn<Fraction>("b");
    QTest::addColumn<Fraction>("newA");
    QTest::addColumn<Fraction>("newB");
    QTest::newRow("1/4 1/6") << frac(1, 4) << frac(1, 6) << frac(3, 12) << frac(2, 12);
    QTest::newRow("2/3 1/2") << frac(2, 3) << frac(1, 2) << frac(4, 6) << frac(3, 6);
    QTest::newRow("1/3 5/6") << frac(1, 3) << frac(5, 6) << frac(2, 6) << frac(5, 6);
    QTest::newRow("1/5 1/7") << frac(1, 5) << frac(1, 7) << frac(7, 35) << frac(5, 35);
    QTest::newRow("39/40 38/39") << frac(39, 40) << frac(38, 39) << frac(1521, 1560) << frac(1520, 1560);
    QTest::newRow("whole parts kept") << frac(1, 2, 5) << frac(1, 3, 2) << frac(3, 6, 5) << frac(2, 6, 2);
    QTest::newRow("1/2 1/2 unchanged") << frac(1, 2) << frac(1, 2) << frac(1, 2) << frac(1, 2);
    QTest::newRow("no divisor unchanged") << frac(1, 0) << frac(3, 4) << frac(1, 0) << frac(3, 4);
  }
  void commonDenominator() {
    QFETCH(Fraction, a);
    QFETCH(Fraction, b);
    QFETCH(Fraction, newA);
    QFETCH(Fraction, newB);
    const FractionPair common = toCommonDenominator(a, b);
    QCOMPARE(common.first, newA);
    QCOMPARE(common.second, newB);
  }

  // Both comparisons read the fraction parts only.
  void comparison_data() {
    QTest::addColumn<Fraction>("a");
    QTest::addColumn<Fraction>("b");
    QTest::addColumn<bool>("less");
    QTest::addColumn<bool>("reachesOne");
    QTest::newRow("1/3 1/2") << frac(1, 3) << frac(1, 2) << true << false;
    QTest::newRow("1/2 1/3") << frac(1, 2) << frac(1, 3) << false << false;
    QTest::newRow("1/2 2/4 equal") << frac(1, 2) << frac(2, 4) << false << true;
    QTest::newRow("2/3 1/2") << frac(2, 3) << frac(1, 2) << false << true;
    QTest::newRow("3/7 4/7 exactly 1") << frac(3, 7) << frac(4, 7) << true << true;
    QTest::newRow("39/40 38/39") << frac(39, 40) << frac(38, 39) << false << true;
    QTest::newRow("whole parts ignored") << frac(1, 3, 9) << frac(1, 2) << true << false;
  }
  void comparison() {
    QFETCH(Fraction, a);
    QFETCH(Fraction, b);
    QFETCH(bool, less);
    QFETCH(bool, reachesOne);
    QCOMPARE(isLess(a, b), less);
    QCOMPARE(sumReachesOne(a, b), reachesOne);
    // sumReachesOne is checked in both argument orders, so its result must not depend on which
    // fraction comes first.
    QCOMPARE(sumReachesOne(b, a), reachesOne);
  }

  // The sum over the common denominator, its reduction and the record's kind.
  void addition_data() {
    QTest::addColumn<Fraction>("a");
    QTest::addColumn<Fraction>("b");
    QTest::addColumn<Fraction>("sum");
    QTest::addColumn<Fraction>("answer");
    QTest::addColumn<int>("kind");
    QTest::newRow("1/4 + 1/6") << frac(1, 4) << frac(1, 6) << frac(5, 12) << frac(5, 12) << KindAdd;
    QTest::newRow("1/6 + 1/3 reduced") << frac(1, 6) << frac(1, 3) << frac(3, 6) << frac(1, 2)
                                       << KindAdd + kKindReducedFlag;
    QTest::newRow("2/3 + 1/2 carried") << frac(2, 3) << frac(1, 2) << frac(7, 6) << frac(1, 6, 1) << KindAdd;
    QTest::newRow("1/2 + 1/2 a whole") << frac(1, 2) << frac(1, 2) << frac(2, 2) << frac(0, 1, 1) << KindAdd;
    QTest::newRow("whole parts not added")
        << frac(1, 4, 3) << frac(1, 4, 2) << frac(2, 4) << frac(1, 2) << KindAdd + kKindReducedFlag;
    QTest::newRow("39/40 + 38/39") << frac(39, 40) << frac(38, 39) << frac(3041, 1560) << frac(1481, 1560, 1)
                                   << KindAdd;
  }
  void addition() {
    QFETCH(Fraction, a);
    QFETCH(Fraction, b);
    QFETCH(Fraction, sum);
    QFETCH(Fraction, answer);
    QFETCH(int, kind);
    QCOMPARE(addFractions(a, b), sum);
    QCOMPARE(reduce(sum), answer);
    // answerKind receives the denominator from before reduction together with the reduced answer,
    // and the flag in the expected kind depends on both.
    QCOMPARE(answerKind(KindAdd, sum.den, answer), kind);
  }

  // A smaller minuend borrows a whole 1: the difference stays positive.
  void subtraction_data() {
    QTest::addColumn<Fraction>("a");
    QTest::addColumn<Fraction>("b");
    QTest::addColumn<int>("borrow");
    QTest::addColumn<Fraction>("difference");
    QTest::addColumn<Fraction>("answer");
    QTest::addColumn<int>("kind");
    QTest::newRow("1/2 - 1/3") << frac(1, 2) << frac(1, 3) << 0 << frac(1, 6) << frac(1, 6) << KindSub;
    QTest::newRow("1/3 - 1/2 borrows") << frac(1, 3) << frac(1, 2) << 1 << frac(5, 6) << frac(5, 6) << KindSub;
    QTest::newRow("1/4 - 3/4 borrows, reduced")
        << frac(1, 4) << frac(3, 4) << 1 << frac(2, 4) << frac(1, 2) << KindSub + kKindReducedFlag;
    QTest::newRow("3/4 - 1/4 reduced") << frac(3, 4) << frac(1, 4) << 0 << frac(2, 4) << frac(1, 2)
                                       << KindSub + kKindReducedFlag;
    QTest::newRow("2/4 - 1/2 nothing left") << frac(2, 4) << frac(1, 2) << 0 << frac(0, 4) << frac(0, 4) << KindSub;
    QTest::newRow("1/40 - 38/39 borrows")
        << frac(1, 40) << frac(38, 39) << 1 << frac(79, 1560) << frac(79, 1560) << KindSub;
  }
  void subtraction() {
    QFETCH(Fraction, a);
    QFETCH(Fraction, b);
    QFETCH(int, borrow);
    QFETCH(Fraction, difference);
    QFETCH(Fraction, answer);
    QFETCH(int, kind);
    const Subtraction subtraction = subtractWithBorrow(a, b);
    QCOMPARE(subtraction.borrow, borrow);
    QCOMPARE(subtraction.difference, difference);
    QCOMPARE(reduce(subtraction.difference), answer);
    QCOMPARE(answerKind(KindSub, subtraction.difference.den, answer), kind);
  }
};

// No QApplication is created, since these tests use no widgets or event loop.
QTEST_APPLESS_MAIN(FractionTest)
#include "test_fraction.moc"
