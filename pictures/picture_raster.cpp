#include "pictures/picture_raster.h"

#include <QFile>

#include "canvas/canvas.h"

namespace tolvane::print {

namespace {

constexpr std::string_view kMagic = "TLVP";
constexpr qsizetype kEntryHeader = 8;

quint32 readLittleEndian(const char* at, int bytes) {
  quint32 value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | quint32(static_cast<unsigned char>(at[i]));
  return value;
}

}  // namespace

std::optional<std::array<PictureRaster, kPictureCount>> readPictureRasters(QByteArrayView block, int pixelHeight) {
  if (!block.startsWith(QByteArrayView(kMagic.data(), qsizetype(kMagic.size())))) return std::nullopt;
  std::array<PictureRaster, kPictureCount> rasters;
  qsizetype at = qsizetype(kMagic.size());
  for (PictureRaster& raster : rasters) {
    if (block.size() - at < kEntryHeader) return std::nullopt;
    raster.width = int(readLittleEndian(block.data() + at, 2));
    raster.height = int(readLittleEndian(block.data() + at + 2, 2));
    const qsizetype length = qsizetype(readLittleEndian(block.data() + at + 4, 4));
    at += kEntryHeader;
    if (raster.height != pixelHeight || raster.width <= 0 || block.size() - at < length) return std::nullopt;
    raster.deflated = std::string_view(block.data() + at, std::size_t(length));
    at += length;
  }
  if (at != block.size()) return std::nullopt;
  return rasters;
}

BakedPictures::BakedPictures(QString file, int pixelHeight) : file_(std::move(file)), pixelHeight_(pixelHeight) {}

BakedPictures& BakedPictures::shared() {
  static BakedPictures pictures;
  return pictures;
}

bool BakedPictures::available() {
  if (available_) return *available_;
  QFile file(file_);
  if (file.open(QIODevice::ReadOnly)) block_ = file.readAll();
  const auto rasters = readPictureRasters(block_, pixelHeight_);
  available_ = rasters.has_value();
  if (rasters) rasters_ = *rasters;
  return *available_;
}

const PictureRaster& BakedPictures::raster(PictureId id) {
  if (!available()) throw PrintError(QStringLiteral("絵のデータ「%1」がありません。").arg(file_).toStdString());
  return rasters_[static_cast<std::size_t>(id)];
}

}  // namespace tolvane::print
