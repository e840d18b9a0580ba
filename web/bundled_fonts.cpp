// SPDX-License-Identifier: MIT
#include "web/bundled_fonts.h"

namespace tolvane::web {

void BundledFonts::add(std::string_view requestedName, std::string_view family, std::string_view bytes) {
  fonts_.insert_or_assign(std::string(requestedName), Font{std::string(family), std::string(bytes)});
}

std::optional<print::FontFile> BundledFonts::find(std::string_view requestedName) {
  const auto found = fonts_.find(requestedName);
  if (found == fonts_.end()) return std::nullopt;
  print::FontFile file;
  file.data = found->second.bytes;
  file.family = found->second.family;
  // No file behind it: the family names it in messages.
  file.path = found->second.family;
  return file;
}

}  // namespace tolvane::web
