#include "qt/picture_cache.h"

#include <QFile>
#include <utility>

#include "pdf/deflate.h"
#include "qt/picture_rendering.h"
#include "canvas/canvas.h"

namespace tolvane::print {

namespace {

QString nameOf(PictureId id) {
  const std::string_view name = pictureName(id);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

PictureCache::PictureCache(QString resourcePrefix, int pixelHeight)
    : prefix_(std::move(resourcePrefix)),
      pixelHeight_(pixelHeight),
      baked_(prefix_ + QStringLiteral("rasters.bin"), pixelHeight_) {}

PictureCache& PictureCache::shared() {
  static PictureCache cache;
  return cache;
}

QString PictureCache::path(PictureId id) const { return prefix_ + nameOf(id) + QStringLiteral(".svg"); }

void PictureCache::load() {
  if (loaded_) return;
  std::array<QImage, kPictureCount> images;
  const bool baked = baked_.available();
  for (int i = 0; i < kPictureCount; ++i) {
    const auto id = static_cast<PictureId>(i);
    images[std::size_t(i)] =
        baked ? inflatePictureRaster(baked_.raster(id)) : renderPictureRaster(path(id), nameOf(id), pixelHeight_);
    if (images[std::size_t(i)].isNull())
      throw PrintError(QStringLiteral("絵「%1」を読み込めません。").arg(nameOf(id)).toStdString());
  }
  images_ = std::move(images);
  loaded_ = true;
}

const QImage& PictureCache::image(PictureId id) {
  if (!loaded_) load();
  return images_[static_cast<std::size_t>(id)];
}

const PictureRaster& PictureCache::raster(PictureId id) {
  const auto index = static_cast<std::size_t>(id);
  if (baked_.available()) return baked_.raster(id);
  if (!deflatedImages_[index].empty()) return rasters_[index];
  const QImage& picture = image(id);
  deflatedImages_[index] = deflateGreyRows(picture, kPdfCompressionLevel);
  rasters_[index] = {picture.width(), picture.height(), deflatedImages_[index]};
  return rasters_[index];
}

}  // namespace tolvane::print
