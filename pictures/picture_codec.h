// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>

#include "canvas/picture_id.h"
#include "pictures/picture_raster.h"

namespace tolvane::print {

// A picture's grey levels, one byte a pixel, rows without padding; height before width.
struct GreyPicture {
  int height = 0;
  int width = 0;
  std::string rows;
};

// Every picture compressed into one block of bytes, the format
// readPictureRasters reads: made once at build time, so that a run neither
// parses SVG nor compresses images.
std::string bakePictureRasters(const std::array<GreyPicture, kPictureCount>& pictures);

// A raster's grey levels again; nothing when its data is damaged.
std::optional<GreyPicture> inflatePictureRaster(const PictureRaster& raster);

}  // namespace tolvane::print
