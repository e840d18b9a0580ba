// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string_view>

#include "categories.h"

namespace tolvane {

// What a category's selection reads: the bank, its tests and the whole parts it adds.
enum class Bank { Addition, Subtraction, CommonDen };
enum class DenTest { Any, Different, Same };
// Carrying for addition, borrowing for subtraction.
enum class OverflowTest { Any, Without, With, MinuendBelowOne };
enum class WholeDraw { None, MixedFullRange, MixedComprehensive, Mixed, SubA, SubB, SubC };
enum class CommonDenTest { All, Multiple, Coprime, SharedFactorWithRecentFilter };

// Everything a category command is: its button, caption and group, the bank
// it reads, its tests, the whole parts it adds and what its problems are in
// the teacher's words (UTF-8, for a tooltip or a title).
struct Category {
  int button;
  CategoryGroup group;
  std::string_view caption;
  Bank bank;
  DenTest den;
  OverflowTest overflow;
  WholeDraw draw;
  CommonDenTest commonDen;
  std::string_view tooltip;
};

// The table's row of a category button; nullptr for a number that is none.
const Category* findTableEntry(int button);

}  // namespace tolvane
