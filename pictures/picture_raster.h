#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>
#include <string_view>

#include "canvas/picture_id.h"

namespace tolvane::print {

// A picture's grey levels, one byte a pixel, rows without padding, in the zlib
// format: the very data of a PDF image's FlateDecode stream.
struct PictureRaster {
  int width = 0;
  int height = 0;
  std::string_view deflated;
};

// Where the PDF output takes its pictures from.
class PictureRasterSource {
 public:
  virtual ~PictureRasterSource() = default;
  // Throws PrintError when the picture cannot be had.
  virtual const PictureRaster& raster(PictureId id) = 0;
};

// The pictures of a block made at build time (see bakePictureRasters), which
// must outlive them; nothing when the block is not one, or when its pictures
// are not `pixelHeight` pixels high. The block:
//   "TLVP", then per picture in PictureId order: width, height (2 bytes each),
//   length (4 bytes), all little-endian, and the deflated grey levels.
std::optional<std::array<PictureRaster, kPictureCount>> readPictureRasters(QByteArrayView block, int pixelHeight);

// The application's pictures as rendered at build time into its resources;
// needs nothing of Qt Gui.
class BakedPictures final : public PictureRasterSource {
 public:
  // The pictures print at most about 1/46 of the page height: 300 pixels is
  // one image pixel per device pixel on A4 at 1200 dpi.
  static constexpr int kPixelHeight = 300;

  explicit BakedPictures(QString file = QStringLiteral(":/pictures/rasters.bin"), int pixelHeight = kPixelHeight);
  static BakedPictures& shared();

  // True when the block is there and sound; reads it on the first call.
  bool available();
  const PictureRaster& raster(PictureId id) override;

 private:
  QString file_;
  int pixelHeight_;
  std::optional<bool> available_;
  QByteArray block_;
  std::array<PictureRaster, kPictureCount> rasters_{};
};

}  // namespace tolvane::print
