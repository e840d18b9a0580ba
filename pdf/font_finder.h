// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvane::print {

// A font to embed: a file (path in the file system's own bytes) or bytes in
// memory, and the face's index in a collection.
struct FontFile {
  std::string path;
  // The font's bytes when it is not read from a file; whoever hands them in keeps them alive.
  std::string_view data;
  unsigned index = 0;
  std::string family;  // UTF-8
};

// Finds the font that stands in for a name the sheets ask for ("FC数字書体05"…):
// on the desktop the installed families through fontconfig, in the browser the
// fonts the page hands in.
class FontFinder {
 public:
  virtual ~FontFinder() = default;
  // Nothing when no font stands in for the name.
  virtual std::optional<FontFile> find(std::string_view requestedName) = 0;
};

}  // namespace tolvane::print
