// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tolvane::web {

// A font the page ships: the sheet font name it stands in for, its family
// and its file, relative to the page.
struct ShippedFont {
  std::string name;
  std::string family;
  std::string file;
};

// Writes, for each font name the sheets ask for, the installed font the
// desktop's PDF output would use (fontconfig, the same substitutes), cut down
// to the characters a page run prints in it (pageFontCharacters()), into `folder`. Throws
// std::runtime_error naming what is missing.
std::vector<ShippedFont> writeFontSubsets(const std::filesystem::path& folder, const std::string& relativeFolder);

}  // namespace tolvane::web
