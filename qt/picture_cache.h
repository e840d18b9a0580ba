// SPDX-License-Identifier: MIT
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
// once per file and refers to them from every page. The program's own
// pictures were rendered at build time; other pictures (tests) are rendered
// from their SVG files on first use.
class PictureCache final : public PictureRasterSource {
 public:
  static constexpr int kDefaultPixelHeight = BakedPictures::kPixelHeight;

  // The program's own pictures.
  PictureCache() = default;
  // The SVG files <svgPrefix><name>.svg, rendered pixelHeight pixels high.
  explicit PictureCache(QString svgPrefix, int pixelHeight = kDefaultPixelHeight);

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

  // The SVG file of a picture; empty for the program's own pictures.
  QString path(PictureId id) const;
  const QString& svgPrefix() const { return prefix_; }
  int pixelHeight() const { return pixelHeight_; }

 private:
  QString prefix_;  // empty for the program's own pictures
  int pixelHeight_ = kDefaultPixelHeight;
  bool loaded_ = false;
  std::array<QImage, kPictureCount> images_;

  std::array<PictureRaster, kPictureCount> rasters_{};
  std::array<std::string, kPictureCount> deflatedImages_;  // rasters made at run time
};

}  // namespace tolvane::print
