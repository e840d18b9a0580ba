// SPDX-License-Identifier: MIT
#pragma once

#include <array>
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
// The heading set into a frame's top line (UTF-8).
std::string_view frameHeading(CategoryFrame frame);
// The frame a group's buttons stand in.
CategoryFrame frameOf(CategoryGroup group);

// Fills state.SheetList from the category's bank with its test and whole-part
// draws (maxWhole is 最大整数), drawing from state's random source.
// Returns false for an unknown button number.
bool selectCategory(const ProblemBanks& banks, RunState& state, int button, std::int32_t maxWhole);

}  // namespace tolvane
