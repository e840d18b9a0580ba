// SPDX-License-Identifier: MIT
#include "qt/picture_cache.h"

#include <QFile>
#include <algorithm>
#include <optional>
#include <utility>

#include "canvas/canvas.h"
#include "pdf/deflate.h"
#include "pictures/picture_codec.h"
#include "pictures/svg_rendering.h"

namespace tolvane::print {

namespace {

QString nameOf(PictureId id) {
  const std::string_view name = pictureName(id);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The raster as an image again (Format_Grayscale8); a null image when its data is damaged.
QImage rasterImage(const PictureRaster& raster) {
  const std::optional<GreyPicture> picture = inflatePictureRaster(raster);
  // A failed inflate gives a null image, which load reports as a picture that cannot be read.
  if (!picture) return {};
  QImage image(picture->width, picture->height, QImage::Format_Grayscale8);
  // Copied row by row because QImage scanlines may be padded beyond width bytes, while the
  // inflated rows are packed together.
  for (int y = 0; y < picture->height; ++y)
    std::copy_n(picture->rows.data() + std::size_t(y) * std::size_t(picture->width), picture->width, image.scanLine(y));
  return image;
}

}  // namespace

PictureCache::PictureCache(QString svgPrefix, int pixelHeight)
    : prefix_(std::move(svgPrefix)), pixelHeight_(pixelHeight) {}

PictureCache& PictureCache::shared() {
  static PictureCache cache;
  return cache;
}

QString PictureCache::path(PictureId id) const {
  return prefix_.isEmpty() ? QString() : prefix_ + nameOf(id) + QStringLiteral(".svg");
}

void PictureCache::load() {
  if (loaded_) return;
  std::array<QImage, kPictureCount> images;
  // An empty prefix selects the rasters made at build time. Otherwise each SVG is rendered
  // pixelHeight_ pixels high.
  const bool baked = prefix_.isEmpty();
  for (int i = 0; i < kPictureCount; ++i) {
    const auto id = static_cast<PictureId>(i);
    images[std::size_t(i)] = baked ? rasterImage(BakedPictures::shared().raster(id))
                                   : renderPictureRaster(path(id), nameOf(id), pixelHeight_);
    if (images[std::size_t(i)].isNull())
      throw PrintError(QStringLiteral("絵「%1」を読み込めません。").arg(nameOf(id)).toStdString());
  }
  // Moved in only after every picture has succeeded. A throw part-way leaves images_ as it was and
  // loaded_ false, so the next call tries again.
  images_ = std::move(images);
  loaded_ = true;
}

const QImage& PictureCache::image(PictureId id) {
  if (!loaded_) load();
  // The id must be below kPictureCount, because it indexes the array directly.
  return images_[static_cast<std::size_t>(id)];
}

const PictureRaster& PictureCache::raster(PictureId id) {
  const auto index = static_cast<std::size_t>(id);
  // Baked pictures are returned as stored, already deflated. Only SVG pictures are deflated here,
  // once each.
  if (prefix_.isEmpty()) return BakedPictures::shared().raster(id);
  // A non-empty deflated string shows that this raster was already built.
  if (!deflatedImages_[index].empty()) return rasters_[index];
  const QImage& picture = image(id);
  deflatedImages_[index] = deflateZlib(greyPictureOf(picture).rows, kPdfCompressionLevel);
  rasters_[index] = {picture.height(), picture.width(), deflatedImages_[index]};
  return rasters_[index];
}

}  // namespace tolvane::print
