// SPDX-License-Identifier: MIT
#include <algorithm>

#include "category_table.h"

namespace tolvane {
namespace {

// In the order of the window's columns.
constexpr std::array<Category, kCategoryCount> kCategoryTable{{
    {10, CategoryGroup::AdditionTotals, "真分数足し算総合", Bank::Addition, DenTest::Any, OverflowTest::Any,
     WholeDraw::None, CommonDenTest::All,
     "真分数どうしのたし算を、分母が同じもの・ちがうもの、繰り上がりのあるもの・ないものをまぜて出します"},
    {13, CategoryGroup::AdditionTotals, "帯分数足し算総合", Bank::Addition, DenTest::Any, OverflowTest::Any,
     WholeDraw::MixedFullRange, CommonDenTest::All, "帯分数のたし算を、いろいろな種類をまぜて出します"},
    {11, CategoryGroup::SubtractionTotals, "真分数引き算総合", Bank::Subtraction, DenTest::Any,
     OverflowTest::MinuendBelowOne, WholeDraw::None, CommonDenTest::All,
     "真分数どうしのひき算を、分母が同じもの・ちがうものをまぜて出します"},
    {14, CategoryGroup::SubtractionTotals, "帯分数引き算総合", Bank::Subtraction, DenTest::Any, OverflowTest::Any,
     WholeDraw::SubA, CommonDenTest::All, "帯分数のひき算を、繰り下がりのあるもの・ないものをまぜて出します"},
    {15, CategoryGroup::AddDifferentDen, "異分母足し算総合", Bank::Addition, DenTest::Different, OverflowTest::Any,
     WholeDraw::MixedComprehensive, CommonDenTest::All,
     "分母がちがう分数のたし算を、真分数・帯分数、繰り上がりのあり・なしをまぜて出します"},
    {16, CategoryGroup::AddDifferentDen, "真分数繰り上がりなし", Bank::Addition, DenTest::Different,
     OverflowTest::Without, WholeDraw::None, CommonDenTest::All,
     "分母がちがう真分数どうしのたし算で、答えが 1 より小さい問題"},
    {17, CategoryGroup::AddDifferentDen, "真分数繰り上がりあり", Bank::Addition, DenTest::Different, OverflowTest::With,
     WholeDraw::None, CommonDenTest::All, "分母がちがう真分数どうしのたし算で、答えが 1 以上になる問題"},
    {18, CategoryGroup::AddDifferentDen, "帯分数繰り上がりなし", Bank::Addition, DenTest::Different,
     OverflowTest::Without, WholeDraw::Mixed, CommonDenTest::All,
     "分母がちがう帯分数のたし算で、分数部分の和が 1 より小さい問題"},
    {19, CategoryGroup::AddDifferentDen, "帯分数繰り上がりあり", Bank::Addition, DenTest::Different, OverflowTest::With,
     WholeDraw::Mixed, CommonDenTest::All,
     "分母がちがう帯分数のたし算で、分数部分の和が 1 以上になり、整数に繰り上がる問題"},
    {20, CategoryGroup::SubDifferentDen, "異分母引き算総合", Bank::Subtraction, DenTest::Different, OverflowTest::Any,
     WholeDraw::SubC, CommonDenTest::All, "分母がちがう分数のひき算を、いろいろな種類をまぜて出します"},
    {21, CategoryGroup::SubDifferentDen, "真分数繰り下がりなし", Bank::Subtraction, DenTest::Different,
     OverflowTest::Without, WholeDraw::None, CommonDenTest::All,
     "分母がちがう真分数どうしのひき算で、繰り下がりのない問題"},
    {22, CategoryGroup::SubDifferentDen, "１と分数繰り下がりあり", Bank::Subtraction, DenTest::Different,
     OverflowTest::With, WholeDraw::None, CommonDenTest::All,
     "分母がちがう分数のひき算で、ひかれる数が 1 と分数になり、1 を分数にして繰り下げる問題"},
    {23, CategoryGroup::SubDifferentDen, "帯分数繰り下がりなし", Bank::Subtraction, DenTest::Different,
     OverflowTest::Without, WholeDraw::SubB, CommonDenTest::All,
     "分母がちがう帯分数のひき算で、分数部分から分数部分がそのままひける問題"},
    {24, CategoryGroup::SubDifferentDen, "帯分数繰り下がりあり", Bank::Subtraction, DenTest::Different,
     OverflowTest::With, WholeDraw::SubB, CommonDenTest::All,
     "分母がちがう帯分数のひき算で、整数部分から 1 を繰り下げる問題"},
    {25, CategoryGroup::AddSameDen, "同分母足し算総合", Bank::Addition, DenTest::Same, OverflowTest::Any,
     WholeDraw::MixedComprehensive, CommonDenTest::All,
     "分母が同じ分数のたし算を、真分数・帯分数、繰り上がりのあり・なしをまぜて出します"},
    {26, CategoryGroup::AddSameDen, "真分数繰り上がりなし", Bank::Addition, DenTest::Same, OverflowTest::Without,
     WholeDraw::None, CommonDenTest::All, "分母が同じ真分数どうしのたし算で、答えが 1 より小さい問題"},
    {27, CategoryGroup::AddSameDen, "真分数繰り上がりあり", Bank::Addition, DenTest::Same, OverflowTest::With,
     WholeDraw::None, CommonDenTest::All, "分母が同じ真分数どうしのたし算で、答えが 1 以上になる問題"},
    {28, CategoryGroup::AddSameDen, "帯分数繰り上がりなし", Bank::Addition, DenTest::Same, OverflowTest::Without,
     WholeDraw::Mixed, CommonDenTest::All, "分母が同じ帯分数のたし算で、分数部分の和が 1 より小さい問題"},
    {29, CategoryGroup::AddSameDen, "帯分数繰り上がりあり", Bank::Addition, DenTest::Same, OverflowTest::With,
     WholeDraw::Mixed, CommonDenTest::All,
     "分母が同じ帯分数のたし算で、分数部分の和が 1 以上になり、整数に繰り上がる問題"},
    {30, CategoryGroup::SubSameDen, "同分母引き算総合", Bank::Subtraction, DenTest::Same, OverflowTest::Any,
     WholeDraw::SubC, CommonDenTest::All, "分母が同じ分数のひき算を、いろいろな種類をまぜて出します"},
    {31, CategoryGroup::SubSameDen, "真分数繰り下がりなし", Bank::Subtraction, DenTest::Same, OverflowTest::Without,
     WholeDraw::None, CommonDenTest::All, "分母が同じ真分数どうしのひき算で、繰り下がりのない問題"},
    {32, CategoryGroup::SubSameDen, "１と分数繰り下がりあり", Bank::Subtraction, DenTest::Same, OverflowTest::With,
     WholeDraw::None, CommonDenTest::All,
     "分母が同じ分数のひき算で、ひかれる数が 1 と分数になり、1 を分数にして繰り下げる問題"},
    {33, CategoryGroup::SubSameDen, "帯分数繰り下がりなし", Bank::Subtraction, DenTest::Same, OverflowTest::Without,
     WholeDraw::SubB, CommonDenTest::All, "分母が同じ帯分数のひき算で、分数部分から分数部分がそのままひける問題"},
    {34, CategoryGroup::SubSameDen, "帯分数繰り下がりあり", Bank::Subtraction, DenTest::Same, OverflowTest::With,
     WholeDraw::SubB, CommonDenTest::All, "分母が同じ帯分数のひき算で、整数部分から 1 を繰り下げる問題"},
    {35, CategoryGroup::CommonDen, "通分総合", Bank::CommonDen, DenTest::Any, OverflowTest::Any, WholeDraw::None,
     CommonDenTest::All, "2 つの分数の通分を、いろいろな種類をまぜて出します"},
    {36, CategoryGroup::CommonDen, "一方が他方の倍数", Bank::CommonDen, DenTest::Any, OverflowTest::Any,
     WholeDraw::None, CommonDenTest::Multiple,
     "一方の分母が他方の分母の倍数になっている通分（例: 1/3 と 1/6 は 6 にそろえる）"},
    {37, CategoryGroup::CommonDen, "両分母の積が分母", Bank::CommonDen, DenTest::Any, OverflowTest::Any,
     WholeDraw::None, CommonDenTest::Coprime,
     "分母どうしに 1 のほかの公約数がなく、分母の積にそろえる通分（例: 1/3 と 1/4 は 12）"},
    {38, CategoryGroup::CommonDen, "両分母>最大公約数>１", Bank::CommonDen, DenTest::Any, OverflowTest::Any,
     WholeDraw::None, CommonDenTest::SharedFactorWithRecentFilter,
     "分母どうしが 1 より大きい公約数をもち、積より小さい数にそろえる通分（例: 1/4 と 1/6 は 12）"},
}};

// Built at compile time from kCategoryTable, row for row, so kCategories[i] and kCategoryTable[i]
// always describe the same button and keep the window's column order; only the fields the window
// shows are copied, and the selection tests stay in the table.
constexpr std::array<CategoryInfo, kCategoryCount> kCategories = [] {
  // Value-initialised; the loop then overwrites every slot, since both arrays have kCategoryCount
  // entries.
  std::array<CategoryInfo, kCategoryCount> infos{};
  for (std::size_t i = 0; i < kCategoryTable.size(); ++i) {
    const Category& c = kCategoryTable[i];
    // The fourth field is true only for rows whose bank is Bank::CommonDen, buttons 35 to 38 in
    // the table; the caption and tooltip views still point at the table's literals.
    infos[i] = {c.button, c.group, c.caption, c.bank == Bank::CommonDen, c.tooltip};
  }
  return infos;
}();

}  // namespace

// Linear search in table order, returning the first row with this button. The table's button
// numbers are distinct (10, 13, 11, 14, then 15 to 38), so at most one row can match, and the
// pointer into the static array stays valid for the life of the program.
const Category* findTableEntry(int button) {
  const auto it = std::find_if(kCategoryTable.begin(), kCategoryTable.end(),
                               [button](const Category& c) { return c.button == button; });
  // The end iterator means no row has this number, for example 12, which falls in a gap of the
  // numbering.
  return it == kCategoryTable.end() ? nullptr : &*it;
}

// Table order, so a caller that iterates this array lays out the buttons in the window's column
// order.
const std::array<CategoryInfo, kCategoryCount>& categories() { return kCategories; }

// The same search as findTableEntry but over the derived array, for callers that need only
// caption, group, tooltip and the common-denominator flag; both return nullptr for the same
// numbers because the two arrays hold the same buttons.
const CategoryInfo* findCategory(int button) {
  const auto it = std::find_if(kCategories.begin(), kCategories.end(),
                               [button](const CategoryInfo& info) { return info.button == button; });
  return it == kCategories.end() ? nullptr : &*it;
}

// The heading text of a group of buttons; each button's group comes from its table row.
std::string_view groupCaption(CategoryGroup group) {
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
  // Reached only for a value that no case matches, such as one cast from an out-of-range integer;
  // the caller then gets an empty view.
  return {};
}

// Scans kCategoryFrames in order and returns the first frame whose holds() accepts the group, so
// if two frames claimed one group, the earlier one wins.
CategoryFrame frameOf(CategoryGroup group) {
  for (const FrameInfo& info : kCategoryFrames)
    if (info.holds(group)) return info.frame;
  // A group that no frame holds falls back to the first frame instead of failing; front() requires
  // kCategoryFrames to be non-empty.
  return kCategoryFrames.front().frame;
}

// Finds a heading by comparing frames; the first matching entry wins.
std::string_view frameHeading(CategoryFrame frame) {
  for (const FrameInfo& info : kCategoryFrames)
    if (info.frame == frame) return info.heading;
  // A frame not listed yields an empty heading, unlike frameOf, which falls back to a listed
  // frame.
  return {};
}

}  // namespace tolvane
