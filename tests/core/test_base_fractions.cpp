// SPDX-License-Identifier: MIT
#include <QTest>
#include <numeric>

#include "core/base_fractions.h"

using namespace tolvane;

// Registers QList<qint64> with the meta-type system so the data columns below can carry it.
Q_DECLARE_METATYPE(QList<qint64>)

class BaseFractionsTest : public QObject {
  Q_OBJECT

 private slots:
  void buildsEveryReducedFraction_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<qint64>>("head");
    QTest::addColumn<QList<qint64>>("tail");
    // With limit 25 the list runs through den 2, 3, 4 and onward, skipping 2/4 (40002) and keeping
    // only reduced fractions; it ends with 19/25 to 24/25, where 20/25 is absent.
    QTest::newRow("25") << 25 << 199 << QList<qint64>{20001, 30001, 30002, 40001, 40003, 50001,
                                                      50002, 50003, 50004, 60001, 60005, 70001}
                        << QList<qint64>{250019, 250021, 250022, 250023, 250024};
    QTest::newRow("40") << 40 << 489 << QList<qint64>{20001} << QList<qint64>{400039};
    QTest::newRow("3") << 3 << 3 << QList<qint64>{20001, 30001, 30002} << QList<qint64>{};
    QTest::newRow("2") << 2 << 1 << QList<qint64>{20001} << QList<qint64>{};
    QTest::newRow("1") << 1 << 0 << QList<qint64>{} << QList<qint64>{};
    // Limits below 2 give an empty list, yet MaxDenSetting still records the limit as given, even
    // -3.
    QTest::newRow("-3") << -3 << 0 << QList<qint64>{} << QList<qint64>{};
  }
  void buildsEveryReducedFraction() {
    QFETCH(int, limit);
    QFETCH(int, count);
    QFETCH(QList<qint64>, head);
    QFETCH(QList<qint64>, tail);
    ProblemBanks banks;
    RandomSource random;
    buildBaseFractions(banks, random, limit);
    const BaseList& base = banks.BaseFractions;
    QCOMPARE(base.count(), count);
    QCOMPARE(banks.MaxDenSetting, limit);
    for (int i = 0; i < head.size(); ++i) QCOMPARE(base[i + 1], head[i]);
    // The list is indexed from 1, so the tail starts at count - tail.size() + 1.
    for (int i = 0; i < tail.size(); ++i) QCOMPARE(base[count - int(tail.size()) + i + 1], tail[i]);

    // Exactly the reduced proper fractions, each once, ordered by (den, num).
    for (int i = 1; i <= count; ++i) {
      const Fraction f = decodeFraction(base[i]);
      QVERIFY(f.whole == 0 && f.num >= 1 && f.num < f.den && std::gcd(f.num, f.den) == 1);
      // Among reduced proper fractions a larger denominator always gives a larger code, so
      // ascending codes mean ordering by denominator, then numerator.
      if (i > 1) QVERIFY(base[i - 1] < base[i]);
    }
  }

  // Building with 40 and then 3 leaves 3 fractions, not 489 + 3, because a rebuild replaces the
  // list.
  void rebuildStartsAfresh() {
    ProblemBanks banks;
    RandomSource random;
    buildBaseFractions(banks, random, 40);
    buildBaseFractions(banks, random, 3);
    QCOMPARE(banks.BaseFractions.count(), 3);
  }
};

QTEST_APPLESS_MAIN(BaseFractionsTest)
#include "test_base_fractions.moc"
