// SPDX-License-Identifier: MIT
#include "pdf/deflate.h"

#include <libdeflate.h>

#include <memory>
#include <new>
#include <vector>

namespace tolvane::print {

namespace {

struct CompressorDeleter {
  void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};
using Compressor = std::unique_ptr<libdeflate_compressor, CompressorDeleter>;

// One compressor per level for the whole process: making one allocates about half a megabyte.
libdeflate_compressor* compressorFor(int level) {
  constexpr int kLevels = 13;
  static Compressor compressors[kLevels];
  if (level < 0) level = 0;
  if (level >= kLevels) level = kLevels - 1;
  Compressor& compressor = compressors[level];
  if (!compressor) compressor.reset(libdeflate_alloc_compressor(level));
  if (!compressor) throw std::bad_alloc();
  return compressor.get();
}

}  // namespace

std::string deflateZlib(std::string_view data, int level) {
  libdeflate_compressor* compressor = compressorFor(level);
  // Kept from call to call: a new buffer of the bound's size would be cleared each time for nothing.
  thread_local std::vector<char> room;
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor, data.size());
  if (room.size() < bound) room.resize(bound);
  const std::size_t written = libdeflate_zlib_compress(compressor, data.data(), data.size(), room.data(), bound);
  return std::string(room.data(), written);
}

}  // namespace tolvane::print
