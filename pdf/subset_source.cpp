// SPDX-License-Identifier: MIT
#include "pdf/subset_source.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tolvane::print {

namespace {

// Font tables are big-endian.
std::uint32_t readU32(const unsigned char* data, std::size_t offset) {
  return std::uint32_t(data[offset]) << 24 | std::uint32_t(data[offset + 1]) << 16 |
         std::uint32_t(data[offset + 2]) << 8 | std::uint32_t(data[offset + 3]);
}

// Sets the length of the 'cmap' entry in the table directory of face `index`
// to 0. False when the bytes are not a font with that face.
bool hideCharacterMap(unsigned char* data, std::size_t size, unsigned index) {
  // A table directory has a 12-byte header, then 16-byte records of tag, checksum, offset and
  // length, with the length at byte 12 of each record.
  constexpr std::size_t kDirectoryHeader = 12;
  constexpr std::size_t kRecordSize = 16;
  constexpr std::size_t kLengthField = 12;
  if (size < kDirectoryHeader) return false;
  std::size_t directory = 0;
  // In a collection header, the face count sits at byte 8 and the faces' directory offsets follow
  // from byte 12.
  if (std::memcmp(data, "ttcf", 4) == 0) {
    // A collection: the face's directory offset follows the header's face count.
    const std::size_t entry = kDirectoryHeader + 4 * std::size_t(index);
    if (entry + 4 > size || index >= readU32(data, 8)) return false;
    directory = readU32(data, entry);
  } else if (index != 0) {
    return false;
  }
  // The directory offset is read from the font's own bytes, so it is bounds-checked before use.
  if (directory + kDirectoryHeader > size) return false;
  // The table count is the 16-bit big-endian field at byte 4 of the directory.
  const std::size_t tables = std::size_t(data[directory + 4]) << 8 | data[directory + 5];
  if (directory + kDirectoryHeader + tables * kRecordSize > size) return false;
  for (std::size_t t = 0; t < tables; ++t) {
    unsigned char* record = data + directory + kDirectoryHeader + t * kRecordSize;
    // Every record tagged 'cmap' is hidden; the other tables and the offsets are left as they are.
    if (std::memcmp(record, "cmap", 4) == 0) std::memset(record + kLengthField, 0, 4);
  }
  return true;
}

// Carries what munmap needs to the blob's destroy callback.
struct Mapping {
  void* address;
  std::size_t size;
};

void unmap(void* user) {
  auto* mapping = static_cast<Mapping*>(user);
  munmap(mapping->address, mapping->size);
  delete mapping;
}

hb_blob_t* mappedCopy(const char* path, unsigned index) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status {};
  void* address = MAP_FAILED;
  std::size_t size = 0;
  if (fstat(fd, &status) == 0 && status.st_size > 0) {
    size = std::size_t(status.st_size);
    // MAP_PRIVATE with write access makes the length edit copy-on-write, so the file on disk stays
    // unchanged; an empty file is never mapped and yields nullptr.
    address = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
  }
  // The mapping outlives the descriptor, so the file can be closed at once.
  close(fd);
  if (address == MAP_FAILED) return nullptr;
  if (!hideCharacterMap(static_cast<unsigned char*>(address), size, index)) {
    munmap(address, size);
    return nullptr;
  }
  auto* mapping = new Mapping{address, size};
  // The blob takes ownership of the mapping; unmap runs when the blob is destroyed.
  return hb_blob_create(static_cast<const char*>(address), unsigned(size), HB_MEMORY_MODE_READONLY, mapping, unmap);
}

void freeCopy(void* user) { std::free(user); }

hb_blob_t* heapCopy(std::string_view bytes, unsigned index) {
  auto* copy = static_cast<unsigned char*>(std::malloc(bytes.size()));
  // Running out of memory throws, so nullptr from here means only that the bytes are not such a
  // font.
  if (copy == nullptr) throw std::bad_alloc();
  std::memcpy(copy, bytes.data(), bytes.size());
  if (!hideCharacterMap(copy, bytes.size(), index)) {
    std::free(copy);
    return nullptr;
  }
  return hb_blob_create(reinterpret_cast<const char*>(copy), unsigned(bytes.size()), HB_MEMORY_MODE_READONLY, copy,
                        freeCopy);
}

}  // namespace

hb_blob_t* fontWithoutCharacterMap(const FontFile& file) {
  // Empty in-memory data means the font is read from its path.
  return file.data.empty() ? mappedCopy(file.path.c_str(), file.index) : heapCopy(file.data, file.index);
}

}  // namespace tolvane::print
