// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "pdf/font_finder.h"

namespace tolvane::print {

// The installed font that stands in for a sheet font name, found through
// fontconfig with the same substitutes, in the same order, as the window's
// painter uses; nothing when no substitute is installed. A family name that is
// not a sheet font's is looked up as it is. When neither the environment nor
// the user has a fontconfig configuration of their own, the first substitute's
// file where Debian's package installs it is taken without asking fontconfig.
std::optional<FontFile> findFontFile(std::string_view requestedName);

// The installed fonts as the PDF output looks them up.
FontFinder& systemFonts();

}  // namespace tolvane::print
