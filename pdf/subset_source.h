// SPDX-License-Identifier: MIT
#pragma once

#include <hb.h>

#include "pdf/font_finder.h"

namespace tolvane::print {

// The font's bytes as the subsetter should read them: the same tables, but
// the character map's length set to 0. The subset drops the character map
// anyway, and mapping every character of a CJK font first is most of
// HarfBuzz's subsetting work. A file is mapped copy-on-write, so only the
// page of its table directory is copied; bytes in memory are copied whole.
// nullptr when the font cannot be read that way (the caller subsets the
// font as it is); the caller destroys the blob.
hb_blob_t* fontWithoutCharacterMap(const FontFile& file);

}  // namespace tolvane::print
