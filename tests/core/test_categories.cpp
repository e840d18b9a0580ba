// SPDX-License-Identifier: MIT
#include <QTest>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/categories.h"
#include "support/exact_fraction.h"
#include "support/seeded_start.h"

using namespace tolvane;

namespace {

using Records = std::vector<ProblemRecord>;

using test::SeededStart;

// One start, seeded with 2024, is built on first use and shared by the slots. Selections overwrite
// its run state, so each slot reads the state only after its own select.
SeededStart& sharedStart() {
  static SeededStart start(2024);
  return start;
}

// The banks are const for a selection: it writes the run state alone.
Records select(SeededStart& start, int button, int maxWhole = 7) {
  // A refused selection, such as an unknown button, yields an empty list; otherwise the sheet list
  // is copied out.
  if (!selectCategory(start.banks, start.state, button, maxWhole)) return {};
  return Records(start.state.SheetList.begin(), start.state.SheetList.end());
}

// Undoes the whole parts a selection draws, giving back the bank record. Example: 3 1/6 - 1 2/3
// borrows since 1/6 < 2/3, so addedA = 3 - 1 = 2 and addedB = 1. OpA becomes 1 1/6, OpB becomes
// 2/3, and the answer 1 1/2 loses 2 - 1 = 1 whole, leaving 1/2.
ProblemRecord withoutWholeParts(ProblemRecord r, bool subtraction) {
  // A borrowing minuend keeps its whole 1; an addition answer keeps its carry.
  const bool borrows = subtraction && Exact::fromCode(r.OpA % kWholeUnit) < Exact::fromCode(r.OpB % kWholeUnit);
  const FractionCode addedA = wholeOf(r.OpA) - (borrows ? 1 : 0);
  const FractionCode addedB = wholeOf(r.OpB);
  r.OpA -= addedA * kWholeUnit;
  r.OpB -= addedB * kWholeUnit;
  // An addition answer loses both drawn wholes, and a subtraction answer loses their difference.
  r.Answer -= (subtraction ? addedA - addedB : addedA + addedB) * kWholeUnit;
  return r;
}

Records stripped(const Records& records, bool subtraction) {
  Records out;
  for (const ProblemRecord& r : records) out.push_back(withoutWholeParts(r, subtraction));
  return out;
}

// The records of `whole` that are in `a` or `b`, in bank order, must be exactly a ∪ b.
bool isOrderedUnion(const Records& whole, const Records& a, const Records& b) {
  // Walks whole once, taking each record from the head of a, or else from the head of b; a record
  // matching neither head, or anything left over in a or b, makes it false.
  Records merged;
  std::size_t i = 0, j = 0;
  for (const ProblemRecord& r : whole) {
    if (i < a.size() && a[i] == r)
      merged.push_back(a[i++]);
    else if (j < b.size() && b[j] == r)
      merged.push_back(b[j++]);
    else
      return false;
  }
  return i == a.size() && j == b.size();
}

Records bankRecords(const RecordList& bank) { return Records(bank.begin(), bank.end()); }

}  // namespace

class CategoriesTest : public QObject {
  Q_OBJECT

 private slots:
  void catalogueHasTheTwentyEightButtons() {
    // Buttons 10, 11, 13, 14 and 15 to 38 make 28; 12 has no category.
    QCOMPARE(int(categories().size()), 28);
    std::vector<int> buttons;
    for (const CategoryInfo& c : categories()) buttons.push_back(c.button);
    std::sort(buttons.begin(), buttons.end());
    std::vector<int> expected{10, 11, 13, 14};
    for (int b = 15; b <= 38; ++b) expected.push_back(b);
    QVERIFY(buttons == expected);
    QVERIFY(findCategory(12) == nullptr);
    QVERIFY(findCategory(38)->commonDenominator);
    QVERIFY(!findCategory(34)->commonDenominator);
    // Button 39 is past the catalogue, so selection refuses it.
    QVERIFY(!selectCategory(sharedStart().banks, sharedStart().state, 39, 7));
  }

  // The window's frames and the page's hold every group's buttons, each group in one frame.
  void framesHoldEveryGroupOnce() {
    for (const CategoryInfo& c : categories()) {
      const auto holding = std::count_if(kCategoryFrames.begin(), kCategoryFrames.end(),
                                         [&](const FrameInfo& f) { return f.holds(c.group); });
      QCOMPARE(holding, std::ptrdiff_t(1));
      // In the order of CategoryFrame, which the window's frames follow.
      const FrameInfo& frame = kCategoryFrames[std::size_t(frameOf(c.group))];
      // kCategoryFrames is indexed by the CategoryFrame value, so each entry's frame must equal
      // its position.
      QVERIFY(frame.frame == frameOf(c.group));
      QVERIFY(frame.holds(c.group));
    }
    for (const FrameInfo& f : kCategoryFrames) {
      QVERIFY(f.groupCount >= 1 && f.groupCount <= f.groups.size());
      QVERIFY(!frameHeading(f.frame).empty());
      QCOMPARE(std::count_if(kCategoryFrames.begin(), kCategoryFrames.end(),
                             [&](const FrameInfo& other) { return other.heading == f.heading; }),
               std::ptrdiff_t(1));
    }
  }

  void takeEveryRecord_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("subtraction");
    QTest::newRow("10") << 10 << false;
    QTest::newRow("13") << 13 << false;
    QTest::newRow("14") << 14 << true;
  }
  void takeEveryRecord() {
    QFETCH(int, button);
    QFETCH(bool, subtraction);
    SeededStart& start = sharedStart();
    const RecordList& bank = subtraction ? start.banks.SubBank : start.banks.AddBank;
    const Records picked = select(start, button);
    // Buttons 10 and 13 take the whole addition bank, and 14 takes the subtraction bank; once the
    // drawn whole parts are removed, the records equal the bank in bank order.
    QVERIFY(stripped(picked, subtraction) == bankRecords(bank));
    QCOMPARE(start.state.SheetList.count(), bank.count());
  }

  // A total splits into its two halves in bank order; the mixed-number
  // categories select the records of their proper-fraction twins.
  void selectionEquivalences_data() {
    QTest::addColumn<bool>("subtraction");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("without");
    QTest::addColumn<int>("with");
    QTest::addColumn<int>("mixedWithout");
    QTest::addColumn<int>("mixedWith");
    QTest::newRow("addition different") << false << 15 << 16 << 17 << 18 << 19;
    QTest::newRow("addition same") << false << 25 << 26 << 27 << 28 << 29;
    QTest::newRow("subtraction different") << true << 20 << 21 << 22 << 23 << 24;
    QTest::newRow("subtraction same") << true << 30 << 31 << 32 << 33 << 34;
  }
  void selectionEquivalences() {
    QFETCH(bool, subtraction);
    QFETCH(int, total);
    QFETCH(int, without);
    QFETCH(int, with);
    QFETCH(int, mixedWithout);
    QFETCH(int, mixedWith);
    SeededStart& start = sharedStart();
    // The total and the mixed selections are stripped before comparing; the plain halves are
    // compared as selected.
    const Records all = stripped(select(start, total), subtraction);
    const Records a = select(start, without);
    const Records b = select(start, with);
    QVERIFY(!a.empty() && !b.empty());
    QVERIFY(isOrderedUnion(all, a, b));
    QVERIFY(stripped(select(start, mixedWithout), subtraction) == a);
    QVERIFY(stripped(select(start, mixedWith), subtraction) == b);
    // Records of the without half have no whole part in OpB or in the answer.
    for (const ProblemRecord& r : a) QCOMPARE(wholeOf(r.OpB) + wholeOf(r.Answer), 0);
  }

  void totalsPartitionTheBank() {
    SeededStart& start = sharedStart();
    // Buttons 15 and 25 split the addition bank, and 20 and 30 split the subtraction bank, placing
    // each record in exactly one of the pair in bank order.
    Records add = stripped(select(start, 15), false);
    Records same = stripped(select(start, 25), false);
    QCOMPARE(add.size() + same.size(), std::size_t(start.banks.AddBank.count()));
    QVERIFY(isOrderedUnion(bankRecords(start.banks.AddBank), add, same));
    Records sub = stripped(select(start, 20), true);
    Records subSame = stripped(select(start, 30), true);
    QVERIFY(isOrderedUnion(bankRecords(start.banks.SubBank), sub, subSame));
    // 真分数引き算総合 = the no-borrowing categories of both columns.
    Records proper = select(start, 11);
    QVERIFY(isOrderedUnion(proper, select(start, 21), select(start, 31)));
  }

  void carryingAndBorrowingBoundaries() {
    SeededStart& start = sharedStart();
    auto contains = [](const Records& rs, FractionCode a, FractionCode b) {
      return std::any_of(rs.begin(), rs.end(), [&](const ProblemRecord& r) {
        // OpA % kWholeUnit drops a borrowed or drawn whole part of the first operand before the
        // unordered pair is compared.
        return std::minmax(r.OpA % kWholeUnit, r.OpB) == std::minmax(a, b);
      });
    };
    QVERIFY(contains(select(start, 27), 30001, 30002));   // 1/3 + 2/3 = 1 carries
    QVERIFY(contains(select(start, 16), 30001, 20001));   // 1/3 + 1/2 does not
    QVERIFY(!contains(select(start, 15), 20001, 20001));  // a fraction with itself is same-denominator
    const Records zeroAnswers = select(start, 31);
    // A fraction minus itself, with a zero answer, counts as not borrowing.
    QVERIFY(std::any_of(zeroAnswers.begin(), zeroAnswers.end(),
                        [](const ProblemRecord& r) { return r.OpA == 20001 && r.OpB == 20001; }));
    const Records borrowing = select(start, 22);
    // Borrowing records keep the minuend's whole 1 and never give the subtrahend a whole part.
    QVERIFY(std::all_of(borrowing.begin(), borrowing.end(),
                        [](const ProblemRecord& r) { return wholeOf(r.OpA) == 1 && wholeOf(r.OpB) == 0; }));
  }

  // Every selected problem is right, whatever whole parts were drawn, and the
  // whole parts stay in each draw's range.
  void wholePartDraws_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("maxWhole");
    QTest::addColumn<int>("minA");  // range of the added whole part of OpA (borrow excluded)
    QTest::addColumn<int>("maxA");
    QTest::addColumn<int>("maxB");
    // A 最大整数 below its range (0, 1) draws as the range's bottom, 2: the
    // draws that retry until a whole part of at least 1 would never end.
    for (const auto& [given, s] : {std::pair{2, 2}, std::pair{50, 50}, std::pair{1, 2}, std::pair{0, 2}}) {
      // Tags read like "S=2 13": the given limit, then the button.
      const QByteArray tag = "S=" + QByteArray::number(given) + " ";
      QTest::newRow(tag + "13") << 13 << given << 0 << s << s;
      QTest::newRow(tag + "15") << 15 << given << 0 << s - 1 << s - 1;
      QTest::newRow(tag + "18") << 18 << given << 0 << s - 1 << s - 1;
      QTest::newRow(tag + "29") << 29 << given << 0 << s - 1 << s - 1;
      QTest::newRow(tag + "14") << 14 << given << 1 << s << s - 1;
      QTest::newRow(tag + "20") << 20 << given << 0 << s - 1 << s - 1;
      QTest::newRow(tag + "24") << 24 << given << 1 << s - 1 << s - 2;
      // The mixed subtraction categories 24 and 33 narrow both ranges by one more: OpA 1 to s - 1
      // and OpB 0 to s - 2.
      QTest::newRow(tag + "33") << 33 << given << 1 << s - 1 << s - 2;
    }
  }
  void wholePartDraws() {
    QFETCH(int, button);
    QFETCH(int, maxWhole);
    QFETCH(int, minA);
    QFETCH(int, maxA);
    QFETCH(int, maxB);
    SeededStart& start = sharedStart();
    // Subtraction is recognised by the category's group, which decides how the whole parts are
    // stripped.
    const bool subtraction = findCategory(button)->group == CategoryGroup::SubtractionTotals ||
                             findCategory(button)->group == CategoryGroup::SubDifferentDen ||
                             findCategory(button)->group == CategoryGroup::SubSameDen;
    const Records picked = select(start, button, maxWhole);
    QVERIFY(!picked.empty());
    int seenMaxA = 0, seenMaxB = 0;
    for (const ProblemRecord& r : picked) {
      const ProblemRecord bare = withoutWholeParts(r, subtraction);
      // withoutWholeParts keeps a borrowed whole, so subtracting its whole part leaves just the
      // drawn one.
      const int a = wholeOf(r.OpA) - wholeOf(bare.OpA);
      const int b = wholeOf(r.OpB);
      QVERIFY2(a >= minA && a <= maxA, qPrintable(QString::number(a)));
      QVERIFY2(b >= 0 && b <= maxB, qPrintable(QString::number(b)));
      if (subtraction) {
        // The drawn subtrahend whole never exceeds the minuend's.
        QVERIFY(b <= a);
        QVERIFY(Exact::fromCode(r.OpA) - Exact::fromCode(r.OpB) == Exact::fromCode(r.Answer));
      } else {
        QVERIFY(Exact::fromCode(r.OpA) + Exact::fromCode(r.OpB) == Exact::fromCode(r.Answer));
        // Every addition category but 15 draws at least one nonzero whole part.
        if (button != 15) QVERIFY(a + b > 0);
      }
      seenMaxA = std::max(seenMaxA, a);
      seenMaxB = std::max(seenMaxB, b);
    }
    // At S = 2 the ranges are so small that every value turns up.
    if (maxWhole <= 2 && picked.size() > 500) {
      QCOMPARE(seenMaxA, maxA);
      QCOMPARE(seenMaxB, maxB);
    }
  }

  // At S = 50 an addition answer's whole part reaches 99: codes beyond 32 bits
  // must still decode to the right value.
  void largeWholePartsBeyond32Bits() {
    SeededStart& start = sharedStart();
    const Records picked = select(start, 13, 50);
    int beyond = 0;
    for (const ProblemRecord& r : picked) {
      // 2147483647 is the largest 32-bit int; a code above it needs more than 21 units of
      // kWholeUnit (100000000, the step from 10000 to 100010000 for 1), so its whole part is at
      // least 21.
      if (r.Answer <= 2147483647) continue;
      ++beyond;
      QVERIFY(wholeOf(r.Answer) >= 21);
      QVERIFY(Exact::fromCode(r.OpA) + Exact::fromCode(r.OpB) == Exact::fromCode(r.Answer));
    }
    // More than 100 such records show that the large codes are really exercised.
    QVERIFY(beyond > 100);
  }

  void kindIsCopiedUnchanged() {
    SeededStart& start = sharedStart();
    // Whole parts are drawn, but Kind keeps the bank's four values: 1 or 2, plus 10000 when
    // reduced.
    for (int button : {13, 19, 14, 34}) {
      for (const ProblemRecord& r : select(start, button))
        QVERIFY(r.Kind == 1 || r.Kind == 10001 || r.Kind == 2 || r.Kind == 10002);
    }
  }

  void commonDenTestsPartitionTheBank() {
    SeededStart& start = sharedStart();
    const Records all = select(start, 35);
    // Button 35 returns the common-denominator bank unchanged and in order.
    QVERIFY(all == bankRecords(start.banks.CommonDenBank));
    const Records multiple = select(start, 36);
    const Records coprime = select(start, 37);
    for (const ProblemRecord& r : all) {
      const int a = denominatorOf(r.OpA), b = denominatorOf(r.OpB), l = denominatorOf(r.Answer);
      // Multiple means one denominator divides the other; coprime means the common denominator
      // equals their product. Both at once would need a denominator of 1, and base denominators
      // start at 2.
      const bool isMultiple = a % b == 0 || b % a == 0;
      const bool isCoprime = a * b == l;
      QVERIFY(!(isMultiple && isCoprime));
      QCOMPARE(std::count(multiple.begin(), multiple.end(), r) > 0, isMultiple);
      QCOMPARE(std::count(coprime.begin(), coprime.end(), r) > 0, isCoprime);
    }
  }

  void commonDenExamples_data() {
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<int>("button");
    // 1/2 and 1/4 are multiples (36), 1/2 and 1/3 are coprime (37), and 1/4 and 1/6 are neither,
    // since their lcm is 12, not 24 (38).
    QTest::newRow("1/2 1/4") << qint64(20001) << qint64(40001) << 36;
    QTest::newRow("1/2 1/3") << qint64(20001) << qint64(30001) << 37;
    QTest::newRow("1/4 1/6") << qint64(40001) << qint64(60001) << 38;
  }
  void commonDenExamples() {
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(int, button);
    ProblemBanks banks;
    RunState state;
    const int l = int(lcm64(denominatorOf(a), denominatorOf(b)));
    // Builds a record as the bank does: Answer and Kind hold the operands over the common
    // denominator l.
    banks.CommonDenBank.append({a, b, encodeFraction(0, l, numeratorOf(a) * (l / denominatorOf(a))),
                                encodeFraction(0, l, numeratorOf(b) * (l / denominatorOf(b)))});
    for (int candidate : {36, 37, 38}) {
      // The state is reused, so each selection must replace the sheet list for the counts to hold.
      selectCategory(banks, state, candidate, 7);
      QCOMPARE(state.SheetList.count(), candidate == button ? 1 : 0);
    }
  }

  // 1/4 with 1/6 recurs in either order only after 30 other selected pairs;
  // a pair skipped by the filter does not enter the history.
  void recentPairsFilter() {
    ProblemBanks banks;
    RunState state;
    auto pair = [](int numA, int denA, int numB, int denB) {
      const int l = int(lcm64(denA, denB));
      return ProblemRecord{encodeFraction(0, denA, numA), encodeFraction(0, denB, numB),
                           encodeFraction(0, l, numA * (l / denA)), encodeFraction(0, l, numB * (l / denB))};
    };
    RecordList& bank = banks.CommonDenBank;
    bank.append(pair(1, 4, 1, 6));
    bank.append(pair(1, 6, 1, 4));  // skipped: reversed pair
    bank.append(pair(3, 4, 1, 6));  // a different pair
    // 28 further distinct pairs whose denominators share a factor.
    int added = 0;
    // The 6 numerators coprime to 9 times the 4 odd m coprime to 10 give 24 pairs with
    // denominators 9 and 6, then 4 more with 10 and 4. Both common denominators, 18 and 20, fall
    // short of the product and neither denominator divides the other, so button 38 keeps them.
    for (int n = 1; n < 9 && added < 28; ++n)
      for (int m = 1; m < 10 && added < 28; m += 2) {
        if (std::gcd(n, 9) != 1 || std::gcd(m, 10) != 1) continue;
        bank.append(pair(n, 9, m, 6));
        ++added;
      }
    for (int n = 1; n < 10 && added < 28; n += 2) {
      bank.append(pair(n, 10, 1, 4));
      ++added;
    }
    QCOMPARE(added, 28);
    bank.append(pair(1, 6, 1, 4));  // 29 selected since 1/4 with 1/6: still in the history
    bank.append(pair(3, 4, 5, 6));  // the 30th pushes it out of the history...
    bank.append(pair(1, 6, 1, 4));  // ...so it is admitted again, 31 places later

    selectCategory(banks, state, 38, 7);
    const Records picked(state.SheetList.begin(), state.SheetList.end());
    // 32 = 1/4 with 1/6, 3/4 with 1/6, the 28, 3/4 with 5/6 and the readmitted 1/6 with 1/4; both
    // earlier copies of 1/6 with 1/4 are dropped.
    QCOMPARE(int(picked.size()), 1 + 1 + 28 + 1 + 1);
    QCOMPARE(picked.front(), pair(1, 4, 1, 6));
    QCOMPARE(picked[1], pair(3, 4, 1, 6));
    QCOMPARE(picked.back(), pair(1, 6, 1, 4));
  }

  void commonDenSelectionIsStable() {
    SeededStart& start = sharedStart();
    QVERIFY(select(start, 38) == select(start, 38));
    QVERIFY(!select(start, 38).empty());
  }
};

QTEST_APPLESS_MAIN(CategoriesTest)
#include "test_categories.moc"
