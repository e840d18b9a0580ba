// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "pdf/font_finder.h"

namespace tolvane::web {

// The fonts the page hands in as bytes, one for each font name the sheets ask
// for: in the browser there are no installed fonts to look up.
class BundledFonts final : public print::FontFinder {
 public:
  // Keeps a copy of the bytes; a later call for the same name replaces the font.
  void add(std::string_view requestedName, std::string_view family, std::string_view bytes);
  std::optional<print::FontFile> find(std::string_view requestedName) override;

 private:
  struct Font {
    std::string family;
    std::string bytes;
  };
  std::map<std::string, Font, std::less<>> fonts_;
};

}  // namespace tolvane::web
