// SPDX-License-Identifier: MIT
// Build tool: writes the page's generated data into the site folder: the
// fonts cut down to the sheets' characters (fonts/) and the engine's tables
// (tables.json).
//
//   tolvane_page_data SITE_FOLDER
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "web/tools/font_subsets.h"
#include "web/tools/page_tables.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: tolvane_page_data SITE_FOLDER\n", stderr);
    return 2;
  }
  try {
    const std::filesystem::path site = argv[1];
    const auto fonts = tolvane::web::writeFontSubsets(site / "fonts", "fonts");
    std::ofstream tables(site / "tables.json", std::ios::binary);
    tables << tolvane::web::pageTablesJson(fonts);
    if (!tables) throw std::runtime_error("cannot write tables.json");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tolvane_page_data: %s\n", error.what());
    return 1;
  }
  return 0;
}
