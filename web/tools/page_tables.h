// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "web/tools/font_subsets.h"

namespace tolvane::web {

// The engine's tables as the page reads them, one JSON object: the version,
// the settings (captions, ranges, defaults, choices), the papers, the
// categories in the window's four frames and the fonts the page ships.
std::string pageTablesJson(const std::vector<ShippedFont>& fonts);

}  // namespace tolvane::web
