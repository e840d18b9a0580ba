// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "problem_banks.h"
#include "run_state.h"

namespace tolvane {

enum class CategoryGroup {
  AdditionTotals,
  SubtractionTotals,
  AddDifferentDen,
  SubDifferentDen,
  AddSameDen,
  SubSameDen,
  CommonDen
};

struct CategoryInfo {
  int button;  // the category's button number, 10–38
  CategoryGroup group;
  std::string_view caption;  // UTF-8, as on the button
  bool commonDenominator;    // prints in common-denominator mode
  std::string_view tooltip;  // UTF-8, what its problems are, for a tooltip or a title
};

inline constexpr int kCategoryCount = 28;

const std::array<CategoryInfo, kCategoryCount>& categories();
// nullptr for a number that is not a category button.
const CategoryInfo* findCategory(int button);
std::string_view groupCaption(CategoryGroup group);

// The window's four frames of category buttons.
enum class CategoryFrame { Totals, DifferentDen, SameDen, CommonDen };

struct FrameInfo {
  CategoryFrame frame;
  std::string_view heading;  // UTF-8, set into the frame's top line
  // The frame's columns, left to right: the first groupCount groups.
  std::array<CategoryGroup, 2> groups;
  std::size_t groupCount;

  constexpr bool holds(CategoryGroup group) const {
    for (std::size_t i = 0; i < groupCount; ++i)
      if (groups[i] == group) return true;
    return false;
  }
};

// The frames in the window's order: the totals by kind of number, different
// denominators, same denominators, common denominators.
inline constexpr std::array<FrameInfo, 4> kCategoryFrames{{
    {CategoryFrame::Totals, "総合", {CategoryGroup::AdditionTotals, CategoryGroup::SubtractionTotals}, 2},
    {CategoryFrame::DifferentDen, "異分母", {CategoryGroup::AddDifferentDen, CategoryGroup::SubDifferentDen}, 2},
    {CategoryFrame::SameDen, "同分母", {CategoryGroup::AddSameDen, CategoryGroup::SubSameDen}, 2},
    {CategoryFrame::CommonDen, "通分", {CategoryGroup::CommonDen, CategoryGroup::CommonDen}, 1},
}};

std::string_view frameHeading(CategoryFrame frame);
// The frame a group's buttons stand in.
CategoryFrame frameOf(CategoryGroup group);

// Fills state.SheetList from the category's bank with its test and whole-part
// draws (maxWhole is 最大整数), drawing from state's random source.
// Returns false for an unknown button number.
bool selectCategory(const ProblemBanks& banks, RunState& state, int button, std::int32_t maxWhole);

}  // namespace tolvane
