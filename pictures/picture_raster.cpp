// SPDX-License-Identifier: MIT
#include "pictures/picture_raster.h"

#include <cstdint>

#include "canvas/canvas.h"

namespace tolvane::print {

namespace {

// Two bytes width, two bytes height, four bytes length.
constexpr std::size_t kEntryHeader = 8;

// Reads from the highest byte down, so bytes 0x2C 0x01 give 300.
std::uint32_t readLittleEndian(const char* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | std::uint32_t(static_cast<unsigned char>(at[i]));
  return value;
}

}  // namespace

std::optional<std::array<PictureRaster, kPictureCount>> readPictureRasters(std::string_view block, int pixelHeight) {
  // A block without the marker is rejected before anything is read.
  if (!block.starts_with(kPictureBlockMarker)) return std::nullopt;
  std::array<PictureRaster, kPictureCount> rasters;
  std::size_t at = kPictureBlockMarker.size();
  for (PictureRaster& raster : rasters) {
    // at never passes block.size(), so this subtraction cannot wrap; it checks that a whole header
    // remains.
    if (block.size() - at < kEntryHeader) return std::nullopt;
    raster.width = int(readLittleEndian(block.data() + at, 2));
    raster.height = int(readLittleEndian(block.data() + at + 2, 2));
    const std::size_t length = readLittleEndian(block.data() + at + 4, 4);
    at += kEntryHeader;
    // Every picture must be exactly pixelHeight high and wide enough to draw, and its data must
    // fit in what is left.
    if (raster.height != pixelHeight || raster.width <= 0 || block.size() - at < length) return std::nullopt;
    // The view points into the block itself, which is why the block must outlive the rasters.
    raster.deflated = block.substr(at, length);
    at += length;
  }
  // Trailing bytes after the last picture make the whole block invalid.
  if (at != block.size()) return std::nullopt;
  return rasters;
}

// A bad block leaves rasters_ empty; the failure only shows when a raster is asked for.
BakedPictures::BakedPictures(std::string_view block, int pixelHeight)
    : rasters_(readPictureRasters(block, pixelHeight)) {}

BakedPictures& BakedPictures::shared() {
  static BakedPictures pictures;
  return pictures;
}

const PictureRaster& BakedPictures::raster(PictureId id) {
  // Every request throws while the block is unusable.
  if (!rasters_) throw PrintError("ワークシートの絵のデータが壊れています。");
  return (*rasters_)[static_cast<std::size_t>(id)];
}

}  // namespace tolvane::print
