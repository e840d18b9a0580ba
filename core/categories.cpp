/*
 * Defines the worksheet categories and fills a run's sheet list from the problem banks by one of
 * them. A compile-time table gives each category button its group, caption and source bank, plus a
 * denominator test, a carry or borrow test, a whole-part draw and a common-denominator test.
 * kCategories is built from that table and the tooltip table, and a static_assert checks that the
 * two tables line up by button. selectCategory looks up the button, clears state.SheetList, and
 * then either walks the addition or subtraction bank, copying each passing record with freshly
 * drawn whole parts, or walks the common-denominator bank through its own tests. The draws consume
 * state.random in bank order, so a sheet depends on both record order and random state.
 */
#include "categories.h"

#include <algorithm>

#include "fraction.h"

namespace tolvane {
namespace {

// Picks which of banks' lists a category reads; CommonDen also sets commonDenominator in
// kCategories and routes selectCategory to selectCommonDen.
enum class Bank { Addition, Subtraction, CommonDen };
// Compares only the denominators of the two operands' fraction parts; whole parts play no role.
enum class DenTest { Any, Different, Same };
// Carrying for addition, borrowing for subtraction.
enum class OverflowTest { Any, Without, With, MinuendBelowOne };
// Tells drawWholeParts which whole numbers to add to a record; None keeps the bank's proper
// fractions unchanged.
enum class WholeDraw { None, MixedFullRange, MixedComprehensive, Mixed, SubA, SubB, SubC };
// Compares the two given denominators with the denominator of the record's Answer; only the
// CommonDen bank uses it.
enum class CommonDenTest { All, Multiple, Coprime, SharedFactorWithRecentFilter };

// Everything a category command is: its button, caption and group, the bank
// it reads, its tests and the whole parts it adds.
struct Category {
  // The key that findTableEntry and findCategory search by, and that the static_assert matches
  // against the tooltip at the same index.
  int button;
  CategoryGroup group;
  std::string_view caption;
  Bank bank;
  DenTest den;
  OverflowTest overflow;
  WholeDraw draw;
  CommonDenTest commonDen;
};

// In the order of the window's columns.
constexpr std::array<Category, kCategoryCount> kCategoryTable{{
    {10, CategoryGroup::AdditionTotals, "真分数足し算総合", Bank::Addition, DenTest::Any, OverflowTest::Any,
     WholeDraw::None, CommonDenTest::All},
    {13, CategoryGroup::AdditionTotals, "帯分数足し算総合", Bank::Addition, DenTest::Any, OverflowTest::Any,
     WholeDraw::MixedFullRange, CommonDenTest::All},
    {11, CategoryGroup::SubtractionTotals, "真分数引き算総合", Bank::Subtraction, DenTest::Any,
     OverflowTest::MinuendBelowOne, WholeDraw::None, CommonDenTest::All},
    {14, CategoryGroup::SubtractionTotals, "帯分数引き算総合", Bank::Subtraction, DenTest::Any, OverflowTest::Any,
     WholeDraw::SubA, CommonDenTest::All},
    {15, CategoryGroup::AddDifferentDen, "異分母足し算総合", Bank::Addition, DenTest::Different, OverflowTest::Any,
     WholeDraw::MixedComprehensive, CommonDenTest::All},
    {16, CategoryGroup::AddDifferentDen, "真分数繰り上がりなし", Bank::Addition, DenTest::Different,
     OverflowTest::Without, WholeDraw::None, CommonDenTest::All},
    {17, CategoryGroup::AddDifferentDen, "真分数繰り上がりあり", Bank::Addition, DenTest::Different, OverflowTest::With,
     WholeDraw::None, CommonDenTest::All},
    {18, CategoryGroup::AddDifferentDen, "帯分数繰り上がりなし", Bank::Addition, DenTest::Different,
     OverflowTest::Without, WholeDraw::Mixed, CommonDenTest::All},
    {19, CategoryGroup::AddDifferentDen, "帯分数繰り上がりあり", Bank::Addition, DenTest::Different, OverflowTest::With,
     WholeDraw::Mixed, CommonDenTest::All},
    {20, CategoryGroup::SubDifferentDen, "異分母引き算総合", Bank::Subtraction, DenTest::Different, OverflowTest::Any,
     WholeDraw::SubC, CommonDenTest::All},
    {21, CategoryGroup::SubDifferentDen, "真分数繰り下がりなし", Bank::Subtraction, DenTest::Different,
     OverflowTest::Without, WholeDraw::None, CommonDenTest::All},
    {22, CategoryGroup::SubDifferentDen, "１と分数繰り下がりあり", Bank::Subtraction, DenTest::Different,
     OverflowTest::With, WholeDraw::None, CommonDenTest::All},
    {23, CategoryGroup::SubDifferentDen, "帯分数繰り下がりなし", Bank::Subtraction, DenTest::Different,
     OverflowTest::Without, WholeDraw::SubB, CommonDenTest::All},
    {24, CategoryGroup::SubDifferentDen, "帯分数繰り下がりあり", Bank::Subtraction, DenTest::Different,
     OverflowTest::With, WholeDraw::SubB, CommonDenTest::All},
    {25, CategoryGroup::AddSameDen, "同分母足し算総合", Bank::Addition, DenTest::Same, OverflowTest::Any,
     WholeDraw::MixedComprehensive, CommonDenTest::All},
    {26, CategoryGroup::AddSameDen, "真分数繰り上がりなし", Bank::Addition, DenTest::Same, OverflowTest::Without,
     WholeDraw::None, CommonDenTest::All},
    {27, CategoryGroup::AddSameDen, "真分数繰り上がりあり", Bank::Addition, DenTest::Same, OverflowTest::With,
     WholeDraw::None, CommonDenTest::All},
    {28, CategoryGroup::AddSameDen, "帯分数繰り上がりなし", Bank::Addition, DenTest::Same, OverflowTest::Without,
     WholeDraw::Mixed, CommonDenTest::All},
    {29, CategoryGroup::AddSameDen, "帯分数繰り上がりあり", Bank::Addition, DenTest::Same, OverflowTest::With,
     WholeDraw::Mixed, CommonDenTest::All},
    {30, CategoryGroup::SubSameDen, "同分母引き算総合", Bank::Subtraction, DenTest::Same, OverflowTest::Any,
     WholeDraw::SubC, CommonDenTest::All},
    {31, CategoryGroup::SubSameDen, "真分数繰り下がりなし", Bank::Subtraction, DenTest::Same, OverflowTest::Without,
     WholeDraw::None, CommonDenTest::All},
    {32, CategoryGroup::SubSameDen, "１と分数繰り下がりあり", Bank::Subtraction, DenTest::Same, OverflowTest::With,
     WholeDraw::None, CommonDenTest::All},
    {33, CategoryGroup::SubSameDen, "帯分数繰り下がりなし", Bank::Subtraction, DenTest::Same, OverflowTest::Without,
     WholeDraw::SubB, CommonDenTest::All},
    {34, CategoryGroup::SubSameDen, "帯分数繰り下がりあり", Bank::Subtraction, DenTest::Same, OverflowTest::With,
     WholeDraw::SubB, CommonDenTest::All},
    {35, CategoryGroup::CommonDen, "通分総合", Bank::CommonDen, DenTest::Any, OverflowTest::Any, WholeDraw::None,
     CommonDenTest::All},
    {36, CategoryGroup::CommonDen, "一方が他方の倍数", Bank::CommonDen, DenTest::Any, OverflowTest::Any,
     WholeDraw::None, CommonDenTest::Multiple},
    {37, CategoryGroup::CommonDen, "両分母の積が分母", Bank::CommonDen, DenTest::Any, OverflowTest::Any,
     WholeDraw::None, CommonDenTest::Coprime},
    {38, CategoryGroup::CommonDen, "両分母>最大公約数>１", Bank::CommonDen, DenTest::Any, OverflowTest::Any,
     WholeDraw::None, CommonDenTest::SharedFactorWithRecentFilter},
}};

// Carries its button only so that the static_assert can prove each row sits beside its category.
struct CategoryTooltip {
  int button;
  std::string_view text;
};

// What each category's problems are, in the teacher's words; in the order of the table above.
constexpr std::array<CategoryTooltip, kCategoryCount> kCategoryTooltips{{
    {10, "真分数どうしのたし算を、分母が同じもの・ちがうもの、繰り上がりのあるもの・ないものをまぜて出します"},
    {13, "帯分数のたし算を、いろいろな種類をまぜて出します"},
    {11, "真分数どうしのひき算を、分母が同じもの・ちがうものをまぜて出します"},
    {14, "帯分数のひき算を、繰り下がりのあるもの・ないものをまぜて出します"},
    {15, "分母がちがう分数のたし算を、真分数・帯分数、繰り上がりのあり・なしをまぜて出します"},
    {16, "分母がちがう真分数どうしのたし算で、答えが 1 より小さい問題"},
    {17, "分母がちがう真分数どうしのたし算で、答えが 1 以上になる問題"},
    {18, "分母がちがう帯分数のたし算で、分数部分の和が 1 より小さい問題"},
    {19, "分母がちがう帯分数のたし算で、分数部分の和が 1 以上になり、整数に繰り上がる問題"},
    {20, "分母がちがう分数のひき算を、いろいろな種類をまぜて出します"},
    {21, "分母がちがう真分数どうしのひき算で、繰り下がりのない問題"},
    {22, "分母がちがう分数のひき算で、ひかれる数が 1 と分数になり、1 を分数にして繰り下げる問題"},
    {23, "分母がちがう帯分数のひき算で、分数部分から分数部分がそのままひける問題"},
    {24, "分母がちがう帯分数のひき算で、整数部分から 1 を繰り下げる問題"},
    {25, "分母が同じ分数のたし算を、真分数・帯分数、繰り上がりのあり・なしをまぜて出します"},
    {26, "分母が同じ真分数どうしのたし算で、答えが 1 より小さい問題"},
    {27, "分母が同じ真分数どうしのたし算で、答えが 1 以上になる問題"},
    {28, "分母が同じ帯分数のたし算で、分数部分の和が 1 より小さい問題"},
    {29, "分母が同じ帯分数のたし算で、分数部分の和が 1 以上になり、整数に繰り上がる問題"},
    {30, "分母が同じ分数のひき算を、いろいろな種類をまぜて出します"},
    {31, "分母が同じ真分数どうしのひき算で、繰り下がりのない問題"},
    {32, "分母が同じ分数のひき算で、ひかれる数が 1 と分数になり、1 を分数にして繰り下げる問題"},
    {33, "分母が同じ帯分数のひき算で、分数部分から分数部分がそのままひける問題"},
    {34, "分母が同じ帯分数のひき算で、整数部分から 1 を繰り下げる問題"},
    {35, "2 つの分数の通分を、いろいろな種類をまぜて出します"},
    {36, "一方の分母が他方の分母の倍数になっている通分（例: 1/3 と 1/6 は 6 にそろえる）"},
    {37, "分母どうしに 1 のほかの公約数がなく、分母の積にそろえる通分（例: 1/3 と 1/4 は 12）"},
    {38, "分母どうしが 1 より大きい公約数をもち、積より小さい数にそろえる通分（例: 1/4 と 1/6 は 12）"},
}};

// Built at compile time by index: entry i joins table row i with tooltip i, which the assertion
// below requires to share a button.
constexpr std::array<CategoryInfo, kCategoryCount> kCategories = [] {
  std::array<CategoryInfo, kCategoryCount> infos{};
  for (std::size_t i = 0; i < kCategoryTable.size(); ++i) {
    const Category& c = kCategoryTable[i];
    infos[i] = {c.button, c.group, c.caption, c.bank == Bank::CommonDen, kCategoryTooltips[i].text};
  }
  return infos;
}();
static_assert(
    [] {
      // Compilation fails if any tooltip row stands beside another category's row, for example if
      // the rows for buttons 11 and 13 were swapped.
      for (std::size_t i = 0; i < kCategoryTable.size(); ++i) {
        if (kCategoryTooltips[i].button != kCategoryTable[i].button) return false;
      }
      return true;
    }(),
    "each tooltip stands beside its category");

// A linear search over the table; a number that is not there gives nullptr, which selectCategory
// turns into a false result.
const Category* findTableEntry(int button) {
  const auto it = std::find_if(kCategoryTable.begin(), kCategoryTable.end(),
                               [button](const Category& c) { return c.button == button; });
  return it == kCategoryTable.end() ? nullptr : &*it;
}

// Whole numbers added to OpA, OpB and Answer, each multiplied by kWholeUnit; answer is a + b for
// addition draws and a − b for subtraction draws.
struct WholeParts {
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int32_t answer = 0;
};

// Whole parts j and k of the two addends, never both 0; the replacement drawn
// when both come out 0 lies in 1..t.
WholeParts drawMixedAddends(RandomSource& random, std::int32_t s, std::int32_t t) {
  // Both addends draw from Random(s); only when both are 0 does Random(10) > 4 choose which one
  // takes the 1..t replacement.
  std::int32_t j = random.Random(s);
  std::int32_t k = random.Random(s);
  if (j == 0 && k == 0) {
    if (random.Random(10) > 4)
      j = random.Random(t) + 1;
    else
      k = random.Random(t) + 1;
  }
  return {j, k, j + k};
}

// x added to the minuend, y (< x, or <= x when sameAllowed) to the subtrahend.
WholeParts drawMinuendSubtrahend(RandomSource& random, std::int32_t s, bool sameAllowed) {
  // The loop repeats until x is at least 1, so it needs Random(s) able to return a value above 0;
  // selectCategory raises maxWhole to 2 for that. y is drawn against x, so the answer's whole part
  // x − y stays non-negative.
  std::int32_t x = 0;
  std::int32_t y = 0;
  do {
    x = random.Random(s);
    y = random.Random(sameAllowed ? x + 1 : x);
  } while (x < 1);
  return {x, y, x - y};
}

WholeParts drawWholeParts(WholeDraw draw, RandomSource& random, std::int32_t s) {
  // MixedComprehensive and SubC draw whole parts only when Random(10) > 4; otherwise the record
  // keeps its proper fractions, which mixes both kinds on one sheet.
  switch (draw) {
    case WholeDraw::None:
      return {};
    case WholeDraw::MixedFullRange:
      return drawMixedAddends(random, s, s);
    case WholeDraw::Mixed:
      return drawMixedAddends(random, s, s - 1);
    case WholeDraw::MixedComprehensive:
      return random.Random(10) > 4 ? drawMixedAddends(random, s, s - 1) : WholeParts{};
    case WholeDraw::SubA: {
      // Adding 1 makes the minuend's whole part at least 1 without a retry loop; y is then drawn
      // against x.
      const std::int32_t x = random.Random(s) + 1;
      const std::int32_t y = random.Random(x);
      return {x, y, x - y};
    }
    case WholeDraw::SubB:
      return drawMinuendSubtrahend(random, s, false);
    case WholeDraw::SubC:
      return random.Random(10) > 4 ? drawMinuendSubtrahend(random, s, true) : WholeParts{};
  }
  // Reached only for a value outside the enumerators, and gives zero whole parts.
  return {};
}

bool passesDenTest(DenTest test, std::int32_t denA, std::int32_t denB) {
  switch (test) {
    case DenTest::Any:
      return true;
    case DenTest::Different:
      return denA != denB;
    case DenTest::Same:
      return denA == denB;
  }
  return false;
}

// MinuendBelowOne reads the raw code: an OpA below kWholeUnit has no whole part. For the other
// tests, overflow means the fractions reach one when added, or for subtraction that a is less than
// b and must borrow; With keeps those records and Without drops them.
bool passesOverflowTest(OverflowTest test, Bank bank, const ProblemRecord& record, Fraction a, Fraction b) {
  if (test == OverflowTest::Any) return true;
  if (test == OverflowTest::MinuendBelowOne) return record.OpA < kWholeUnit;
  const bool overflows = bank == Bank::Addition ? sumReachesOne(a, b) : isLess(a, b);
  return test == OverflowTest::With ? overflows : !overflows;
}

// Records are tested in bank order and whole parts are drawn only for those that pass, so the
// random stream consumed depends on how many records pass. Kind is copied unchanged.
void selectArithmetic(const ProblemBanks& banks, RunState& state, const Category& rule, std::int32_t maxWhole) {
  const RecordList& bank = rule.bank == Bank::Addition ? banks.AddBank : banks.SubBank;
  for (const ProblemRecord& record : bank) {
    const Fraction a = fractionPartOf(record.OpA);
    const Fraction b = fractionPartOf(record.OpB);
    if (!passesDenTest(rule.den, a.den, b.den)) continue;
    if (!passesOverflowTest(rule.overflow, rule.bank, record, a, b)) continue;
    const WholeParts whole = drawWholeParts(rule.draw, state.random, maxWhole);
    // Whole parts add linearly to the codes: a fraction part's code plus 2 * kWholeUnit gives the
    // same fraction with whole part 2.
    const ProblemRecord copy{record.OpA + whole.a * kWholeUnit, record.OpB + whole.b * kWholeUnit,
                             record.Answer + whole.answer * kWholeUnit, record.Kind};
    state.SheetList.append(copy);
  }
}

using RecentPairs = std::array<std::int32_t, 30>;

// The fractions of a common-denominator record: the two given, the two converted.
struct CommonDenProblem {
  // The record's Answer read as a fraction; its den is the common denominator that the tests
  // compare.
  Fraction a;
  Fraction b;
  Fraction convertedA;
};

// A denominator read from a code without a whole part, as the table's tests read it.
constexpr Fraction fractionBelowOne(FractionCode code) {
  // Splits the code by kDenUnit into den and numerator; this holds only without a whole part, so
  // selectCommonDen first skips records whose OpA has one.
  return {0, static_cast<std::int32_t>(code / kDenUnit), numeratorOf(code)};
}

// The same two fractions, in either order, stand at least 31 places apart.
bool admitRecentPair(RecentPairs& history, const CommonDenProblem& problem) {
  // Packs each value into two decimal places: 1/4 with 1/6 gives 4 + 600 + 10000 + 1000000 =
  // 1010604. key2 is the same pair swapped, so either order counts as a repeat.
  const std::int32_t denA = problem.a.den, denB = problem.b.den, numA = problem.a.num, numB = problem.b.num;
  const std::int32_t key1 = denA + 100 * denB + 10000 * numA + 1000000 * numB;
  const std::int32_t key2 = denB + 100 * denA + 10000 * numB + 1000000 * numA;
  if (std::find(history.begin(), history.end(), key1) != history.end() ||
      std::find(history.begin(), history.end(), key2) != history.end())
    return false;
  // Shifts the history one place, drops the oldest key and puts the newest first; it holds the
  // last 30 admitted pairs, and rejected problems are never entered.
  std::copy_backward(history.begin(), history.end() - 1, history.end());
  history[0] = key1;
  return true;
}

bool passesCommonDenTest(CommonDenTest test, const CommonDenProblem& problem, RecentPairs& history) {
  // Multiple: one denominator divides the other, as 3 and 6. Coprime: the common denominator is
  // the product, as 3 and 4 give 12. SharedFactorWithRecentFilter: the common denominator is
  // neither given denominator nor their product, as 4 and 6 give 12. The recent filter runs last,
  // so only problems that already pass enter the history.
  const std::int32_t denA = problem.a.den, denB = problem.b.den, denR = problem.convertedA.den;
  switch (test) {
    case CommonDenTest::All:
      return true;
    case CommonDenTest::Multiple:
      return denA % denB == 0 || denB % denA == 0;
    case CommonDenTest::Coprime:
      return denA * denB == denR;
    case CommonDenTest::SharedFactorWithRecentFilter:
      return denR != denB && denR != denA && denA * denB != denR && admitRecentPair(history, problem);
  }
  return false;
}

void selectCommonDen(const ProblemBanks& banks, RunState& state, const Category& rule) {
  // A fresh history on each call, so repeats are spaced only within one selection.
  RecentPairs history{};
  for (const ProblemRecord& record : banks.CommonDenBank) {
    // With All, every record is appended as it stands, whole parts included; the other tests skip
    // whole-part records and bad denominators first.
    if (rule.commonDen != CommonDenTest::All) {
      if (record.OpA >= kWholeUnit) continue;
      const CommonDenProblem problem{fractionBelowOne(record.OpA), fractionBelowOne(record.OpB),
                                     fractionBelowOne(record.Answer)};
      // Keeps the modulo in the Multiple test away from a zero denominator.
      if (problem.a.den <= 0 || problem.b.den <= 0) continue;
      if (!passesCommonDenTest(rule.commonDen, problem, history)) continue;
    }
    state.SheetList.append(record);
  }
}

}  // namespace

const std::array<CategoryInfo, kCategoryCount>& categories() { return kCategories; }

// Searches kCategories, which holds the same buttons in the same order as the table.
const CategoryInfo* findCategory(int button) {
  const auto it = std::find_if(kCategories.begin(), kCategories.end(),
                               [button](const CategoryInfo& info) { return info.button == button; });
  return it == kCategories.end() ? nullptr : &*it;
}

std::string_view groupCaption(CategoryGroup group) {
  // Each enumerator has a case; the empty return after the switch is reached only for a value
  // outside the enum.
  switch (group) {
    case CategoryGroup::AdditionTotals:
      return "足し算総合";
    case CategoryGroup::SubtractionTotals:
      return "引き算総合";
    case CategoryGroup::AddDifferentDen:
      return "異分母足し算";
    case CategoryGroup::SubDifferentDen:
      return "異分母引き算";
    case CategoryGroup::AddSameDen:
      return "同分母足し算";
    case CategoryGroup::SubSameDen:
      return "同分母引き算";
    case CategoryGroup::CommonDen:
      return "通分";
  }
  return {};
}

CategoryFrame frameOf(CategoryGroup group) {
  // Pairs each addition group with its subtraction group in one frame, matching kCategoryFrames;
  // CommonDen stands alone.
  switch (group) {
    case CategoryGroup::AdditionTotals:
    case CategoryGroup::SubtractionTotals:
      return CategoryFrame::Totals;
    case CategoryGroup::AddDifferentDen:
    case CategoryGroup::SubDifferentDen:
      return CategoryFrame::DifferentDen;
    case CategoryGroup::AddSameDen:
    case CategoryGroup::SubSameDen:
      return CategoryFrame::SameDen;
    case CategoryGroup::CommonDen:
      return CategoryFrame::CommonDen;
  }
  return CategoryFrame::Totals;
}

std::string_view frameHeading(CategoryFrame frame) {
  switch (frame) {
    case CategoryFrame::Totals:
      return "総合";
    case CategoryFrame::DifferentDen:
      return "異分母";
    case CategoryFrame::SameDen:
      return "同分母";
    case CategoryFrame::CommonDen:
      return "通分";
  }
  return {};
}

bool selectCategory(const ProblemBanks& banks, RunState& state, int button, std::int32_t maxWhole) {
  const Category* rule = findTableEntry(button);
  // An unknown button returns before SheetList is cleared, so the previous sheet list stays as it
  // was.
  if (rule == nullptr) return false;
  // The draws that retry until a whole part of at least 1 need 最大整数 >= 2,
  // the bottom of the setting's range.
  maxWhole = std::max<std::int32_t>(maxWhole, 2);
  state.SheetList.clear();
  // Cleared before filling, so a category that matches nothing leaves an empty list.
  if (rule->bank == Bank::CommonDen)
    selectCommonDen(banks, state, *rule);
  else
    selectArithmetic(banks, state, *rule, maxWhole);
  return true;
}

}  // namespace tolvane
