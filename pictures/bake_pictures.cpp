// Build step: renders the worksheet pictures once into the block of rasters
// that the program carries in its resources.
//   tolvane_bake_pictures SVG_FOLDER OUTPUT_FILE
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <array>
#include <cstdio>

#include "qt/picture_cache.h"
#include "qt/picture_rendering.h"
#include "canvas/canvas.h"

int main(int argc, char* argv[]) {
  using namespace tolvane::print;
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 3) {
    err << "usage: tolvane_bake_pictures SVG_FOLDER OUTPUT_FILE\n";
    return 2;
  }
  try {
    const PictureCache source(arguments[1] + QLatin1Char('/'));
    std::array<QImage, kPictureCount> images;
    for (int i = 0; i < kPictureCount; ++i) {
      const auto id = static_cast<PictureId>(i);
      images[std::size_t(i)] = renderPictureRaster(source.path(id), QString::fromLatin1(pictureName(id).data()),
                                                   PictureCache::kDefaultPixelHeight);
    }
    QSaveFile out(arguments[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(bakePictureRasters(images)) < 0 || !out.commit()) {
      err << "tolvane_bake_pictures: cannot write " << arguments[2] << '\n';
      return 1;
    }
  } catch (const PrintError& error) {
    err << "tolvane_bake_pictures: " << QString::fromUtf8(error.what()) << '\n';
    return 1;
  }
  return 0;
}
