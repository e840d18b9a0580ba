// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "core/categories.h"

// Categories as tests pick them.
namespace tolvane::test {

// The first category button in the table that is (or is not) a 通分 category.
inline int firstCategory(bool commonDenominator) {
  for (const CategoryInfo& category : categories())
    if (category.commonDenominator == commonDenominator) return category.button;
  return 0;
}

// The name of a category's button in the main window ("Button13").
inline QString categoryButtonName(int button) { return QStringLiteral("Button%1").arg(button); }

// A category's caption, the title its runs are given.
inline QString categoryCaption(int button) {
  const CategoryInfo* category = findCategory(button);
  return category != nullptr ? QString::fromUtf8(category->caption.data(), qsizetype(category->caption.size()))
                             : QString();
}

}  // namespace tolvane::test
