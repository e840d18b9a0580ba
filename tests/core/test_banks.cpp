// SPDX-License-Identifier: MIT
#include <QTest>
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "core/addition_bank.h"
#include "core/base_fractions.h"
#include "core/common_den_bank.h"
#include "core/startup_build.h"
#include "core/subtraction_bank.h"
#include "support/exact_fraction.h"

using namespace tolvane;

namespace {

// Banks with the random source their builders work with.
struct Built {
  ProblemBanks banks;
  RandomSource random;
};

// Heap-allocates the pair, seeds the random source with fixedSeeds(seed) and builds only the base
// list, with denominators up to maxDen; the same seed gives the same banks, as
// wholeStartupIsReproducibleFromASeed checks.
std::unique_ptr<Built> builtWithBase(int maxDen, std::uint64_t seed = 5) {
  auto built = std::make_unique<Built>();
  built->random.setSeedSource(RandomSource::fixedSeeds(seed));
  buildBaseFractions(built->banks, built->random, maxDen);
  return built;
}

// Copies the list and sorts it by (OpA, OpB, Answer, Kind), so two lists compare equal exactly
// when they hold the same records the same number of times, whatever their order.
std::vector<ProblemRecord> sortedRecords(const RecordList& list) {
  std::vector<ProblemRecord> records(list.begin(), list.end());
  std::sort(records.begin(), records.end(), [](const ProblemRecord& a, const ProblemRecord& b) {
    return std::tie(a.OpA, a.OpB, a.Answer, a.Kind) < std::tie(b.OpA, b.OpB, b.Answer, b.Kind);
  });
  return records;
}

// The reduced flag: the answer's denominator differs from the least common
// denominator of the operands' fractions and the answer has a fraction part.
bool expectReduced(FractionCode a, FractionCode b, FractionCode answer) {
  const Fraction fa = decodeFraction(a), fb = decodeFraction(b), r = decodeFraction(answer);
  // Example: 1/6 + 1/3 has common denominator 6 and answer 1/2, with den 2, so it is reduced; 1/2
  // + 3/4 gives 1 1/4, whose den 4 equals the common denominator, so it is plain; 1/2 + 1/2 gives
  // 1 with no fraction part, so num is 0 and it is plain.
  return r.num > 0 && r.den != lcm64(fa.den, fb.den);
}

}  // namespace

class BanksTest : public QObject {
  Q_OBJECT

 private slots:
  void startupStatistics_data() {
    QTest::addColumn<bool>("addition");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("plainKind");
    QTest::addColumn<int>("reducedKind");
    QTest::addColumn<int>("wholeOneOperandOrAnswer");  // addition: answers with whole part 1; subtraction: borrows
    QTest::addColumn<int>("special");                  // addition: answers exactly 1; subtraction: zero answers
    // The two kinds add up to the bank size: 2800 + 924 = 3724 and 5463 + 1786 = 7249.
    QTest::newRow("addition") << true << 3724 << 2800 << 924 << 1912 << 100;
    QTest::newRow("subtraction") << false << 7249 << 5463 << 1786 << 3525 << 199;
  }
  void startupStatistics() {
    QFETCH(bool, addition);
    QFETCH(int, count);
    QFETCH(int, plainKind);
    QFETCH(int, reducedKind);
    QFETCH(int, wholeOneOperandOrAnswer);
    QFETCH(int, special);
    auto built = std::make_unique<Built>();
    // The source is unseeded, so the counts asserted here must not depend on the draws; 199 is the
    // base-list size for denominators up to 25.
    buildAllBanks(built->banks, built->random);
    QCOMPARE(built->banks.BaseFractions.count(), 199);
    const RecordList& bank = addition ? built->banks.AddBank : built->banks.SubBank;
    const int op = addition ? KindAdd : KindSub;
    QCOMPARE(bank.count(), count);
    int plain = 0, reduced = 0, wholeOne = 0, specials = 0, maxAnswerDen = 0;
    for (const ProblemRecord& r : bank) {
      // Kind % 10000 drops the reduced flag, which adds 10000 to the operation's code.
      QCOMPARE(int(r.Kind % 10000), op);
      plain += r.Kind == op ? 1 : 0;
      reduced += r.Kind == op + 10000 ? 1 : 0;
      const Fraction answer = decodeFraction(r.Answer);
      maxAnswerDen = std::max(maxAnswerDen, answer.den);
      // No subtrahend or second addend has a whole part, and in addition the first addend has none
      // either. So an addition answer's whole 1 is a carry, and a subtraction minuend's whole 1 is
      // a borrow.
      QCOMPARE(wholeOf(r.OpB), 0);
      if (addition) {
        QCOMPARE(wholeOf(r.OpA), 0);
        wholeOne += answer.whole == 1 ? 1 : 0;
        // 100010000 is the code of exactly 1, as in the row 1/2 + 1/2.
        specials += r.Answer == 100010000 ? 1 : 0;
      } else {
        QCOMPARE(answer.whole, 0);
        wholeOne += wholeOf(r.OpA) == 1 ? 1 : 0;
        // A zero answer comes only from a fraction minus itself, so 199 zero answers means one for
        // each base fraction.
        specials += answer.num == 0 ? 1 : 0;
      }
    }
    QCOMPARE(plain, plainKind);
    QCOMPARE(reduced, reducedKind);
    QCOMPARE(wholeOne, wholeOneOperandOrAnswer);
    QCOMPARE(specials, special);
    QCOMPARE(maxAnswerDen, 60);
  }

  // Every record checked against exact rational arithmetic, with the limits at
  // their largest (40/60) and at the start-up values.
  void everyResultIsRight_data() {
    QTest::addColumn<int>("maxDen");
    QTest::addColumn<int>("answerLimit");
    QTest::newRow("25/60") << 25 << 60;
    QTest::newRow("40/30") << 40 << 30;
    QTest::newRow("12/12") << 12 << 12;
  }
  void everyResultIsRight() {
    QFETCH(int, maxDen);
    QFETCH(int, answerLimit);
    auto built = builtWithBase(maxDen);
    buildAdditionBank(built->banks, built->random, answerLimit);
    buildSubtractionBank(built->banks, built->random, answerLimit);

    std::set<std::pair<FractionCode, FractionCode>> seenPairs;
    for (const ProblemRecord& r : built->banks.AddBank) {
      // Exact recomputes the sum as a rational number, so the check does not rely on the encoding.
      const Exact sum = Exact::fromCode(r.OpA) + Exact::fromCode(r.OpB);
      QVERIFY(Exact::fromCode(r.Answer) == sum);
      const Fraction answer = decodeFraction(r.Answer);
      QVERIFY(answer.den <= answerLimit);
      // A zero numerator is checked on its own because gcd(0, den) is den; only a real fraction
      // part can be tested for lowest terms.
      if (answer.num == 0)
        QCOMPARE(answer.den, 1);  // only a whole 1 can have no fraction part
      else
        QCOMPARE(std::gcd(answer.num, answer.den), 1);
      QCOMPARE(r.Kind, FractionCode(expectReduced(r.OpA, r.OpB, r.Answer) ? 10001 : 1));
      // minmax makes the key independent of the drawn operand order, so a pair stored once in each
      // order would fail here.
      QVERIFY(seenPairs.insert(std::minmax(r.OpA, r.OpB)).second);
    }
    // Every pair whose reduced sum stays within the limit is there.
    int expectedAdditions = 0;
    const BaseList& base = built->banks.BaseFractions;
    // The base list is indexed from 1, and j starts at i, so each unordered pair, a fraction with
    // itself included, is counted once, matching one record per pair.
    for (int i = 1; i <= base.count(); ++i)
      for (int j = i; j <= base.count(); ++j)
        expectedAdditions += (Exact::fromCode(base[i]) + Exact::fromCode(base[j])).den <= answerLimit ? 1 : 0;
    QCOMPARE(built->banks.AddBank.count(), expectedAdditions);

    int expectedSubtractions = 0;
    // Here every ordered pair counts: base[j] is the minuend's fraction and base[i] the
    // subtrahend.
    for (int i = 1; i <= base.count(); ++i)
      for (int j = 1; j <= base.count(); ++j) {
        Exact d = Exact::fromCode(base[j]) - Exact::fromCode(base[i]);
        // A negative difference means a borrow: the minuend becomes 1 plus its fraction, so 1 is
        // added. For example, 1/2 - 2/3 becomes 1 1/2 - 2/3 = 5/6.
        if (d.num < 0) d = d + Exact{1, 1};
        // A zero difference keeps the common denominator.
        const std::int64_t den = d.num == 0 ? lcm64(denominatorOf(base[i]), denominatorOf(base[j])) : d.den;
        expectedSubtractions += den <= answerLimit ? 1 : 0;
      }
    QCOMPARE(built->banks.SubBank.count(), expectedSubtractions);
    for (const ProblemRecord& r : built->banks.SubBank) {
      // OpA % kWholeUnit strips the whole part, so a minuend has whole 1 exactly when its fraction
      // is smaller than the subtrahend.
      const Exact minuendFraction = Exact::fromCode(r.OpA % kWholeUnit);
      const Exact subtrahend = Exact::fromCode(r.OpB);
      QCOMPARE(wholeOf(r.OpA) == 1, minuendFraction < subtrahend);
      const Exact difference = Exact::fromCode(r.OpA) - subtrahend;
      QVERIFY(!(difference < Exact{0, 1}));
      QVERIFY(Exact::fromCode(r.Answer) == difference);
      const Fraction answer = decodeFraction(r.Answer);
      QCOMPARE(answer.whole, 0);
      // For a zero answer the denominator is the operands' common one; for example, 3/4 - 3/4 is
      // stored as 40000, with den 4.
      if (answer.num == 0) QCOMPARE(std::int64_t(answer.den), lcm64(denominatorOf(r.OpA), denominatorOf(r.OpB)));
      QCOMPARE(r.Kind, FractionCode(expectReduced(r.OpA, r.OpB, r.Answer) ? 10002 : 2));
    }
  }

  void individualRecords_data() {
    QTest::addColumn<bool>("addition");
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("opA");  // subtraction: the minuend as stored
    QTest::addColumn<qint64>("answer");
    QTest::addColumn<qint64>("kind");
    // Additions leave opA at 0 and are looked up in either operand order; subtractions are looked
    // up by the stored minuend opA and the subtrahend b.
    QTest::newRow("1/6 + 1/3") << true << qint64(60001) << qint64(30001) << qint64(0) << qint64(20001) << qint64(10001);
    QTest::newRow("1/2 + 3/4") << true << qint64(20001) << qint64(40003) << qint64(0) << qint64(100040001) << qint64(1);
    QTest::newRow("1/2 + 1/2") << true << qint64(20001) << qint64(20001) << qint64(0) << qint64(100010000) << qint64(1);
    QTest::newRow("1/2 + 1/5") << true << qint64(20001) << qint64(50001) << qint64(0) << qint64(100007) << qint64(1);
    QTest::newRow("2/3 - 1/2") << false << qint64(30002) << qint64(20001) << qint64(30002) << qint64(60001)
                               << qint64(2);
    // 1/2 is smaller than 2/3, so the minuend is stored as 1 1/2 (100020001); the answer 5/6 keeps
    // the common denominator 6, so the kind stays plain.
    QTest::newRow("1 1/2 - 2/3") << false << qint64(20001) << qint64(30002) << qint64(100020001) << qint64(60005)
                                 << qint64(2);
    // Here 1 1/6 - 2/3 = 1/2 has den 2 against a common denominator of 6, which gives the reduced
    // kind 10002.
    QTest::newRow("1 1/6 - 2/3") << false << qint64(60001) << qint64(30002) << qint64(100060001) << qint64(20001)
                                 << qint64(10002);
    QTest::newRow("5/6 - 1/2") << false << qint64(60005) << qint64(20001) << qint64(60005) << qint64(30001)
                               << qint64(10002);
    QTest::newRow("3/4 - 3/4") << false << qint64(40003) << qint64(40003) << qint64(40003) << qint64(40000)
                               << qint64(2);
  }
  void individualRecords() {
    QFETCH(bool, addition);
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(qint64, opA);
    QFETCH(qint64, answer);
    QFETCH(qint64, kind);
    auto built = builtWithBase(25);
    if (addition) {
      buildAdditionBank(built->banks, built->random, 60);
      const auto it = std::find_if(
          built->banks.AddBank.begin(), built->banks.AddBank.end(),
          [&](const ProblemRecord& r) { return (r.OpA == a && r.OpB == b) || (r.OpA == b && r.OpB == a); });
      QVERIFY(it != built->banks.AddBank.end());
      QCOMPARE(it->Answer, answer);
      QCOMPARE(it->Kind, kind);
    } else {
      buildSubtractionBank(built->banks, built->random, 60);
      const auto it = std::find_if(built->banks.SubBank.begin(), built->banks.SubBank.end(),
                                   [&](const ProblemRecord& r) { return r.OpA == opA && r.OpB == b; });
      QVERIFY(it != built->banks.SubBank.end());
      QCOMPARE(it->Answer, answer);
      QCOMPARE(it->Kind, kind);
    }
  }

  void dropsSumsOverTheLimit() {
    auto built = builtWithBase(25);
    buildAdditionBank(built->banks, built->random, 60);
    const bool found =
        std::any_of(built->banks.AddBank.begin(), built->banks.AddBank.end(), [](const ProblemRecord& r) {
          // Denominator 77 exceeds the limit of 60, so the pair must be absent in either order.
          return std::minmax(r.OpA, r.OpB) == std::minmax(FractionCode(70001), FractionCode(110001));
        });
    QVERIFY(!found);  // 1/7 + 1/11 = 18/77
  }

  // Before any shuffle the bank follows the base list: pairs (i, j) with j from i, indexed from 1.
  // So the first four records pair 1/2 with 1/2, 1/3, 2/3 and 1/4.
  void orderBeforeShuffle() {
    auto built = builtWithBase(25);
    buildAdditionBank(built->banks, built->random, 60);
    const RecordList& add = built->banks.AddBank;
    const std::vector<std::pair<FractionCode, FractionCode>> firstPairs{
        {20001, 20001}, {20001, 30001}, {20001, 30002}, {20001, 40001}};
    const std::vector<FractionCode> firstAnswers{100010000, 60005, 100060001, 40003};
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(std::minmax(add[i + 1].OpA, add[i + 1].OpB), std::minmax(firstPairs[i].first, firstPairs[i].second));
      QCOMPARE(add[i + 1].Answer, firstAnswers[i]);
    }
    // The last record is 24/25 + 24/25 = 48/25 = 1 23/25.
    QCOMPARE(add[add.count()].OpA, FractionCode(250024));
    QCOMPARE(add[add.count()].Answer, FractionCode(100250023));

    buildSubtractionBank(built->banks, built->random, 60);
    const RecordList& sub = built->banks.SubBank;
    const std::vector<ProblemRecord> firstSubs{
        {20001, 20001, 20000, 2}, {100030001, 20001, 60005, 2}, {30002, 20001, 60001, 2}, {100040001, 20001, 40003, 2}};
    for (int i = 0; i < 4; ++i) QCOMPARE(sub[i + 1], firstSubs[static_cast<std::size_t>(i)]);
    // The last record is 24/25 - 24/25, which is zero over 25.
    QCOMPARE(sub[sub.count()], (ProblemRecord{250024, 250024, 250000, 2}));
  }

  void operandOrderIsDrawnBothWays() {
    auto built = builtWithBase(25);
    buildAdditionBank(built->banks, built->random, 60);
    int smallerFirst = 0;
    // Records with equal operands never count as smaller-first.
    for (const ProblemRecord& r : built->banks.AddBank) smallerFirst += r.OpA < r.OpB ? 1 : 0;
    // 3,724 records with a fair coin each: far from both 0 and all.
    QVERIFY(smallerFirst > 1500 && smallerFirst < 2200);
  }

  void shuffleKeepsTheMultiset() {
    auto built = builtWithBase(25);
    buildAdditionBank(built->banks, built->random, 60);
    buildSubtractionBank(built->banks, built->random, 60);
    const auto addBefore = sortedRecords(built->banks.AddBank);
    const auto subBefore = sortedRecords(built->banks.SubBank);
    const ProblemRecord firstBefore = built->banks.SubBank[1];
    shuffleAdditionBank(built->banks, built->random);
    shuffleSubtractionBank(built->banks, built->random);
    QCOMPARE(built->banks.AddBank.count(), int(addBefore.size()));
    QVERIFY(sortedRecords(built->banks.AddBank) == addBefore);
    QVERIFY(sortedRecords(built->banks.SubBank) == subBefore);
    // Fails only if the first record kept its place and the second slot holds the sorted list's
    // second record.
    QVERIFY(!(built->banks.SubBank[1] == firstBefore) || !(built->banks.SubBank[2] == subBefore[1]));

    // A bank of one record stays in place.
    auto single = builtWithBase(2);
    buildAdditionBank(single->banks, single->random, 60);
    QCOMPARE(single->banks.AddBank.count(), 1);
    shuffleAdditionBank(single->banks, single->random);
    QCOMPARE(single->banks.AddBank[1], (ProblemRecord{20001, 20001, 100010000, 1}));
  }

  // 40/60 would give 22,709 subtractions: the builder stops at the capacity.
  void refusesToGrowPastCapacity() {
    auto built = builtWithBase(40);
    buildSubtractionBank(built->banks, built->random, 60);
    // 22,709 exceeds kBankCapacity, so the bank stops when full, and a further append returns
    // false without adding.
    QCOMPARE(built->banks.SubBank.count(), kBankCapacity);
    QVERIFY(!built->banks.SubBank.append(ProblemRecord{}));
    QCOMPARE(built->banks.SubBank.count(), kBankCapacity);
    buildAdditionBank(built->banks, built->random, 60);
    // The addition bank for the same limits, 11599 records, still fits.
    QCOMPARE(built->banks.AddBank.count(), 11599);
  }

  void commonDenBankRecordsAreValid() {
    // Several seeds are tried, since the bank's size is only bounded, between 50 and 120.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
      auto built = builtWithBase(25, seed);
      buildCommonDenBank(built->banks, built->random);
      const RecordList& bank = built->banks.CommonDenBank;
      QVERIFY2(bank.count() >= 50 && bank.count() <= 120, qPrintable(QString::number(bank.count())));
      std::vector<std::pair<int, int>> pairs;
      for (const ProblemRecord& r : bank) {
        const Fraction a = decodeFraction(r.OpA), b = decodeFraction(r.OpB);
        // Answer and Kind hold the two operands rewritten over their least common denominator,
        // which must not exceed 60; for example, 1/4 and 1/6 become 3/12 and 2/12.
        const Fraction ra = decodeFraction(r.Answer), rb = decodeFraction(r.Kind);
        QVERIFY(a.whole == 0 && b.whole == 0 && a.den != b.den);
        QCOMPARE(std::int64_t(ra.den), lcm64(a.den, b.den));
        QCOMPARE(rb.den, ra.den);
        QVERIFY(ra.den <= 60);
        QVERIFY(Exact::of(ra.num, ra.den) == Exact::of(a.num, a.den));
        QVERIFY(Exact::of(rb.num, rb.den) == Exact::of(b.num, b.den));
        // Stored as (smaller, larger), so a pair recurs whichever operand came first.
        pairs.emplace_back(std::min(a.den, b.den), std::max(a.den, b.den));
      }
      // A denominator pair recurs only after 100 other recorded pairs; there
      // are at most 105 pairs with a small enough common multiple, so between
      // two records of one pair there must be many records.
      for (std::size_t i = 0; i < pairs.size(); ++i)
        for (std::size_t j = i + 1; j < pairs.size() && j < i + 5; ++j) QVERIFY(pairs[i] != pairs[j]);
    }
  }

  void commonDenBankFromEmptyBaseListStaysEmpty() {
    // A limit of 1 yields no base fractions, so there is nothing to pair.
    auto built = builtWithBase(1);
    buildCommonDenBank(built->banks, built->random);
    QCOMPARE(built->banks.CommonDenBank.count(), 0);
  }

  void wholeStartupIsReproducibleFromASeed() {
    auto build = [](std::uint64_t seed) {
      auto built = std::make_unique<Built>();
      built->random.setSeedSource(RandomSource::fixedSeeds(seed));
      buildAllBanks(built->banks, built->random);
      return built;
    };
    auto a = build(9), b = build(9), c = build(10);
    QVERIFY(std::equal(a->banks.AddBank.begin(), a->banks.AddBank.end(), b->banks.AddBank.begin()));
    QVERIFY(std::equal(a->banks.SubBank.begin(), a->banks.SubBank.end(), b->banks.SubBank.begin()));
    QCOMPARE(a->banks.CommonDenBank.count(), b->banks.CommonDenBank.count());
    QVERIFY(std::equal(a->banks.CommonDenBank.begin(), a->banks.CommonDenBank.end(), b->banks.CommonDenBank.begin()));
    // A different seed must change at least the addition bank.
    QVERIFY(!std::equal(a->banks.AddBank.begin(), a->banks.AddBank.end(), c->banks.AddBank.begin()));
  }

  // The random source is reseeded before every reduction, and only then:
  // one per fraction of the base list's build, one per pair of the
  // addition and subtraction banks, none in the shuffles or the
  // common-denominator bank.
  void startupReseedsBeforeEveryReduction() {
    int reseeds = 0;
    auto built = std::make_unique<Built>();
    // Every call of the seed source counts as one reseed.
    built->random.setSeedSource([&reseeds] { return static_cast<std::uint64_t>(++reseeds); });
    ProblemBanks& banks = built->banks;
    RandomSource& random = built->random;
    const auto reseedsOf = [&](const auto& step) {
      const int before = reseeds;
      step();
      return reseeds - before;
    };
    // 300 is every candidate num/den with 1 <= num < den <= 25, reduced or not: 1 + 2 + ... + 24.
    // Of these, 199 are kept.
    QCOMPARE(reseedsOf([&] { buildBaseFractions(banks, random, 25); }), 300);
    QCOMPARE(banks.BaseFractions.count(), 199);
    // 19900 = 199 * 200 / 2, one per unordered pair including a fraction with itself; the
    // subtraction's 39601 = 199 squared, one per ordered pair.
    QCOMPARE(reseedsOf([&] { buildAdditionBank(banks, random, 60); }), 19900);
    QCOMPARE(reseedsOf([&] { shuffleAdditionBank(banks, random); }), 0);
    QCOMPARE(reseedsOf([&] { buildSubtractionBank(banks, random, 60); }), 39601);
    QCOMPARE(reseedsOf([&] { shuffleSubtractionBank(banks, random); }), 0);
    QCOMPARE(reseedsOf([&] { buildCommonDenBank(banks, random); }), 0);
    // buildAllBanks reseeds exactly as the three builds do at limits 25 and 60; its shuffles and
    // the common-denominator build add no reseeds.
    QCOMPARE(reseedsOf([&] { buildAllBanks(banks, random); }), 300 + 19900 + 39601);
  }
};

QTEST_APPLESS_MAIN(BanksTest)
#include "test_banks.moc"
