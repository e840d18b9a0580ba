// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "canvas/picture_id.h"

namespace tolvane::print {

// A picture's grey levels, one byte a pixel, rows without padding, in the zlib
// format: the very data of a PDF image's FlateDecode stream.
struct PictureRaster {
  int height = 0;
  int width = 0;
  std::string_view deflated;
};

// Where the PDF output takes its pictures from.
class PictureRasterSource {
 public:
  virtual ~PictureRasterSource() = default;
  // Throws PrintError when the picture cannot be had.
  virtual const PictureRaster& raster(PictureId id) = 0;
};

// The first bytes of a block of pictures. The block: the marker, then per
// picture in PictureId order: width, height (2 bytes each; stored width
// first, unlike PictureRaster), length (4 bytes), all little-endian, and the
// deflated grey levels.
inline constexpr std::string_view kPictureBlockMarker = "TLVP";

// The pictures of a block, which must outlive them; nothing when the block is
// not one, or when its pictures are not `pixelHeight` pixels high.
std::optional<std::array<PictureRaster, kPictureCount>> readPictureRasters(std::string_view block, int pixelHeight);

// The block of the program's pictures, rendered from their SVG files at build time.
std::string_view bakedPictureBlock();

// The pictures of a block rendered at build time.
class BakedPictures final : public PictureRasterSource {
 public:
  // The pictures print at most about 1/46 of the page height: 300 pixels is
  // one image pixel per device pixel on A4 at 1200 dpi.
  static constexpr int kPixelHeight = 300;

  explicit BakedPictures(std::string_view block = bakedPictureBlock(), int pixelHeight = kPixelHeight);
  // The program's own pictures.
  static BakedPictures& shared();

  // True when the block is sound.
  bool available() const { return rasters_.has_value(); }
  const PictureRaster& raster(PictureId id) override;

 private:
  std::optional<std::array<PictureRaster, kPictureCount>> rasters_;
};

}  // namespace tolvane::print
