// SPDX-License-Identifier: MIT
#include "pictures/picture_codec.h"

#include <libdeflate.h>

#include <cstdint>
#include <memory>
#include <new>

namespace tolvane::print {

namespace {

// Made once at build time: the strongest compression costs nothing at run time.
constexpr int kStrongestLevel = 12;

// Lowest byte first: 300 with 2 bytes appends 0x2C then 0x01.
void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

// Sizes the output to libdeflate's bound for the whole input, then shrinks it to the bytes
// actually written.
std::string deflateRows(const std::string& rows) {
  struct Free {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
  };
  const std::unique_ptr<libdeflate_compressor, Free> compressor(libdeflate_alloc_compressor(kStrongestLevel));
  // A failed allocation is reported as std::bad_alloc rather than a null compressor being used.
  if (!compressor) throw std::bad_alloc();
  std::string deflated(libdeflate_zlib_compress_bound(compressor.get(), rows.size()), '\0');
  deflated.resize(
      libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), deflated.data(), deflated.size()));
  return deflated;
}

}  // namespace

// The layout written here is the one readPictureRasters checks: marker, then for each picture
// width, height, length and the zlib data, in array order.
std::string bakePictureRasters(const std::array<GreyPicture, kPictureCount>& pictures) {
  std::string block(kPictureBlockMarker);
  for (const GreyPicture& picture : pictures) {
    const std::string deflated = deflateRows(picture.rows);
    appendLittleEndian(block, std::uint32_t(picture.width), 2);
    appendLittleEndian(block, std::uint32_t(picture.height), 2);
    appendLittleEndian(block, std::uint32_t(deflated.size()), 4);
    block += deflated;
  }
  return block;
}

// The output buffer is exactly width times height bytes, and the data must fill it exactly.
std::optional<GreyPicture> inflatePictureRaster(const PictureRaster& raster) {
  struct Free {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
  };
  const std::unique_ptr<libdeflate_decompressor, Free> decompressor(libdeflate_alloc_decompressor());
  // Height comes first, matching GreyPicture's field order.
  GreyPicture picture{raster.height, raster.width,
                      std::string(std::size_t(raster.width) * std::size_t(raster.height), '\0')};
  std::size_t produced = 0;
  // Fails when the decompressor cannot be allocated, when the data does not inflate, or when it
  // inflates to any size other than width times height.
  if (!decompressor ||
      libdeflate_zlib_decompress(decompressor.get(), raster.deflated.data(), raster.deflated.size(),
                                 picture.rows.data(), picture.rows.size(), &produced) != LIBDEFLATE_SUCCESS ||
      produced != picture.rows.size())
    return std::nullopt;
  return picture;
}

}  // namespace tolvane::print
