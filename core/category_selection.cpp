// SPDX-License-Identifier: MIT
#include <algorithm>

#include "category_table.h"
#include "fraction.h"
#include "settings_table.h"

namespace tolvane {
namespace {

struct WholeParts {
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int32_t answer = 0;
};

// Whole parts j and k of the two addends, never both 0; the replacement drawn
// when both come out 0 lies in 1..t.
WholeParts drawMixedAddends(RandomSource& random, std::int32_t s, std::int32_t t) {
  // j and k each come from Random(s); a second draw, Random(10) > 4, decides which of them
  // receives the 1..t replacement when both are 0.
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
  // Redraws both values until x is at least 1, which requires a bound s of 2 or more; y is drawn
  // against x, so x − y is never negative.
  std::int32_t x = 0;
  std::int32_t y = 0;
  do {
    x = random.Random(s);
    y = random.Random(sameAllowed ? x + 1 : x);
  } while (x < 1);
  return {x, y, x - y};
}

WholeParts drawWholeParts(WholeDraw draw, RandomSource& random, std::int32_t s) {
  // The comprehensive draws, MixedComprehensive and SubC, add whole parts only when Random(10) >
  // 4, so proper and mixed problems share a sheet.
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
      // The + 1 guarantees a minuend whole part of at least 1 without retrying.
      const std::int32_t x = random.Random(s) + 1;
      const std::int32_t y = random.Random(x);
      return {x, y, x - y};
    }
    case WholeDraw::SubB:
      return drawMinuendSubtrahend(random, s, false);
    case WholeDraw::SubC:
      return random.Random(10) > 4 ? drawMinuendSubtrahend(random, s, true) : WholeParts{};
  }
  // Reached only for a value that is none of the enumerators.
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

// MinuendBelowOne checks the raw OpA code against kWholeUnit. Otherwise, for addition, overflow
// means the fraction parts sum to one or more, and for subtraction that a is smaller than b, which
// needs a borrow.
bool passesOverflowTest(OverflowTest test, Bank bank, const ProblemRecord& record, Fraction a, Fraction b) {
  if (test == OverflowTest::Any) return true;
  if (test == OverflowTest::MinuendBelowOne) return record.OpA < kWholeUnit;
  const bool overflows = bank == Bank::Addition ? sumReachesOne(a, b) : isLess(a, b);
  return test == OverflowTest::With ? overflows : !overflows;
}

// Whole parts are drawn only for records that pass both tests, so the random values used depend on
// how many pass.
void selectArithmetic(const ProblemBanks& banks, RunState& state, const Category& rule, std::int32_t maxWhole) {
  const RecordList& bank = rule.bank == Bank::Addition ? banks.AddBank : banks.SubBank;
  for (const ProblemRecord& record : bank) {
    const Fraction a = fractionPartOf(record.OpA);
    const Fraction b = fractionPartOf(record.OpB);
    if (!passesDenTest(rule.den, a.den, b.den)) continue;
    if (!passesOverflowTest(rule.overflow, rule.bank, record, a, b)) continue;
    const WholeParts whole = drawWholeParts(rule.draw, state.random, maxWhole);
    // Each kWholeUnit in a code adds one to its whole part, so adding whole.a * kWholeUnit gives
    // OpA whole part whole.a; Kind is copied unchanged.
    const ProblemRecord copy{record.OpA + whole.a * kWholeUnit, record.OpB + whole.b * kWholeUnit,
                             record.Answer + whole.answer * kWholeUnit, record.Kind};
    state.SheetList.append(copy);
  }
}

using RecentPairs = std::array<std::int32_t, 30>;

// The fractions of a common-denominator record: the two given, the two converted.
struct CommonDenProblem {
  Fraction a;
  Fraction b;
  Fraction convertedA;
};

// A denominator read from a code without a whole part, as the table's tests read it.
constexpr Fraction fractionBelowOne(FractionCode code) {
  // Only valid for a code below kWholeUnit; OpA is checked before this is called.
  return {0, static_cast<std::int32_t>(code / kDenUnit), numeratorOf(code)};
}

// The same two fractions, in either order, stand at least 31 places apart.
bool admitRecentPair(RecentPairs& history, const CommonDenProblem& problem) {
  const std::int32_t denA = problem.a.den, denB = problem.b.den, numA = problem.a.num, numB = problem.b.num;
  // Each value takes two decimal places, so 1/3 with 1/4 gives 3 + 400 + 10000 + 1000000 =
  // 1010403; key2 swaps the pair so order does not matter.
  const std::int32_t key1 = denA + 100 * denB + 10000 * numA + 1000000 * numB;
  const std::int32_t key2 = denB + 100 * denA + 10000 * numB + 1000000 * numA;
  if (std::find(history.begin(), history.end(), key1) != history.end() ||
      std::find(history.begin(), history.end(), key2) != history.end())
    return false;
  // Only admitted pairs enter; the oldest of the 30 falls out.
  std::copy_backward(history.begin(), history.end() - 1, history.end());
  history[0] = key1;
  return true;
}

bool passesCommonDenTest(CommonDenTest test, const CommonDenProblem& problem, RecentPairs& history) {
  // As in the 4 and 6 case: a common denominator of 12 is neither 4, 6 nor 24, so
  // SharedFactorWithRecentFilter passes it on to the recent filter.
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
  // Reset on each call, so spacing applies within one selection only.
  RecentPairs history{};
  for (const ProblemRecord& record : banks.CommonDenBank) {
    if (rule.commonDen != CommonDenTest::All) {
      if (record.OpA >= kWholeUnit) continue;
      const CommonDenProblem problem{fractionBelowOne(record.OpA), fractionBelowOne(record.OpB),
                                     fractionBelowOne(record.Answer)};
      // Guards the Multiple test's modulo against a zero denominator.
      if (problem.a.den <= 0 || problem.b.den <= 0) continue;
      if (!passesCommonDenTest(rule.commonDen, problem, history)) continue;
    }
    state.SheetList.append(record);
  }
}

}  // namespace

bool selectCategory(const ProblemBanks& banks, RunState& state, int button, std::int32_t maxWhole) {
  const Category* rule = findTableEntry(button);
  // Returns before clearing, leaving the previous sheet list in place for an unknown button.
  if (rule == nullptr) return false;
  // The draws that retry until a whole part of at least 1 need 最大整数 >= 2,
  // the bottom of the setting's range.
  static_assert(kMaxWholeSetting.low >= 2);
  maxWhole = std::max<std::int32_t>(maxWhole, kMaxWholeSetting.low);
  state.SheetList.clear();
  if (rule->bank == Bank::CommonDen)
    selectCommonDen(banks, state, *rule);
  else
    selectArithmetic(banks, state, *rule, maxWhole);
  return true;
}

}  // namespace tolvane
