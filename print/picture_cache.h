#pragma once

#include <QImage>
#include <QString>
#include <array>

#include "picture_id.h"

namespace tolvane::print {

// The worksheet pictures, each rendered once from its SVG file into an image
// that every later draw reuses. A PDF stores such an image once per file and
// refers to it from every page, which keeps both the file and the run small.
class PictureCache {
 public:
  // The pictures print at most about 1/46 of the page height: 300 pixels is
  // one image pixel per device pixel on A4 at 1200 dpi.
  static constexpr int kDefaultPixelHeight = 300;

  explicit PictureCache(QString resourcePrefix = QStringLiteral(":/pictures/"),
                        int pixelHeight = kDefaultPixelHeight);

  // The cache of the application's own pictures, shared by every canvas.
  static PictureCache& shared();

  // Loads every picture on the first call. Throws PrintError naming the first
  // picture that is missing or cannot be read; nothing is kept in that case.
  void load();
  bool isLoaded() const { return loaded_; }

  // The rendered picture in grey levels, dark strokes on white. Loads on first use.
  const QImage& image(PictureId id);

  QString path(PictureId id) const;
  const QString& resourcePrefix() const { return prefix_; }
  int pixelHeight() const { return pixelHeight_; }

 private:
  QImage render(PictureId id) const;

  QString prefix_;
  int pixelHeight_;
  bool loaded_ = false;
  std::array<QImage, kPictureCount> images_;
};

}  // namespace tolvane::print
