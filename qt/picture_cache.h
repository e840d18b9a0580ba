#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <optional>
#include <string>

#include "canvas/picture_id.h"
#include "pictures/picture_raster.h"

namespace tolvane::print {

// The worksheet pictures: each an image rendered once, which every later draw
// reuses, and the same grey levels compressed for a PDF, which stores them
// once per file and refers to them from every page. The application's own
// pictures were rendered at build time ("rasters.bin" beside the SVG files);
// other pictures (tests) are rendered from their SVG files on first use.
class PictureCache final : public PictureRasterSource {
 public:
  static constexpr int kDefaultPixelHeight = BakedPictures::kPixelHeight;

  explicit PictureCache(QString resourcePrefix = QStringLiteral(":/pictures/"), int pixelHeight = kDefaultPixelHeight);

  // The cache of the application's own pictures, shared by every canvas.
  static PictureCache& shared();

  // Loads every picture on the first call. Throws PrintError naming the first
  // picture that is missing or cannot be read; nothing is kept in that case.
  void load();
  bool isLoaded() const { return loaded_; }

  // The rendered picture in grey levels, dark strokes on white. Loads on first use.
  const QImage& image(PictureId id);
  // The same grey levels, deflated, as a PDF image's data.
  const PictureRaster& raster(PictureId id) override;

  QString path(PictureId id) const;
  const QString& resourcePrefix() const { return prefix_; }
  int pixelHeight() const { return pixelHeight_; }

 private:
  QString prefix_;
  int pixelHeight_;
  bool loaded_ = false;
  std::array<QImage, kPictureCount> images_;

  BakedPictures baked_;  // the rasters rendered at build time, if the prefix has them at this height
  std::array<PictureRaster, kPictureCount> rasters_{};
  std::array<std::string, kPictureCount> deflatedImages_;  // rasters made at run time
};

}  // namespace tolvane::print
