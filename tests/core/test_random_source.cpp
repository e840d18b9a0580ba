// SPDX-License-Identifier: MIT
#include <QTest>
#include <array>

#include "core/random_source.h"

using namespace tolvane;

class RandomSourceTest : public QObject {
  Q_OBJECT

 private slots:
  // Random(n) must land in [0, n) for sizes from 1 to 20000, and Random() in [0, 1). A zero or
  // negative n yields 0.
  void drawsStayInRange() {
    RandomSource random(RandomSource::fixedSeeds(7));
    for (int n : {1, 2, 3, 10, 199, 20000}) {
      for (int i = 0; i < 2000; ++i) {
        const int r = random.Random(n);
        QVERIFY2(r >= 0 && r < n, qPrintable(QString::number(r)));
      }
    }
    for (int i = 0; i < 10000; ++i) {
      const double r = random.Random();
      QVERIFY(r >= 0.0 && r < 1.0);
    }
    QCOMPARE(random.Random(0), 0);
    QCOMPARE(random.Random(-5), 0);
  }

  // A loose chi-square bound: a biased or stuck generator fails by far.
  void drawsAreUniform() {
    // With 100000 draws into 10 bins, each bin expects 10000. The statistic has 9 degrees of
    // freedom, so 40 is far above what an even generator produces. The half-split check allows
    // 1500 off 50000, which is about nine standard deviations of 158.
    RandomSource random(RandomSource::fixedSeeds(11));
    constexpr int kBins = 10;
    constexpr int kDraws = 100000;
    std::array<int, kBins> counts{};
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(random.Random(kBins))];
    double chiSquare = 0;
    constexpr double expected = double(kDraws) / kBins;
    for (int c : counts) chiSquare += (c - expected) * (c - expected) / expected;
    QVERIFY2(chiSquare < 40.0, qPrintable(QString::number(chiSquare)));

    int below = 0;
    for (int i = 0; i < kDraws; ++i) below += random.Random() < 0.5 ? 1 : 0;
    QVERIFY(std::abs(below - kDraws / 2) < 1500);
  }

  void fixedSeedsReproduceAndDiffer() {
    // Each sequence reseeds five times and takes two draws after each reseed, so equal seeds must
    // give the same ten numbers.
    auto sequence = [](std::uint64_t seed) {
      RandomSource random(RandomSource::fixedSeeds(seed));
      QList<int> draws;
      for (int i = 0; i < 5; ++i) {
        random.Randomize();
        draws << random.Random(1000) << random.Random(1000);
      }
      return draws;
    };
    QCOMPARE(sequence(42), sequence(42));
    QVERIFY(sequence(42) != sequence(43));
  }

  void clockReseedsWithinOneTickStillDiffer() {
    // A clock-seeded source that is reseeded twice in a row must still give different draws. Over
    // 2^30 values, a chance match is about one in a billion.
    RandomSource random;
    random.Randomize();
    const int first = random.Random(1 << 30);
    random.Randomize();
    const int second = random.Random(1 << 30);
    QVERIFY(first != second);
  }
};

QTEST_APPLESS_MAIN(RandomSourceTest)
#include "test_random_source.moc"
