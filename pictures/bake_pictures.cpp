// SPDX-License-Identifier: MIT
// Build step: renders the worksheet pictures once into the block of rasters
// that the program carries, written as a C++ source that defines bakedPictureBlock().
//   tolvane_bake_pictures SVG_FOLDER OUTPUT_SOURCE
#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>
#include <array>

#include "canvas/canvas.h"
#include "pictures/picture_codec.h"
#include "pictures/picture_raster.h"
#include "pictures/svg_rendering.h"

namespace {

// The block as a character array; sixteen bytes a line keep the source readable in a diff.
QByteArray blockSource(const std::string& block) {
  QByteArray source =
      "// Made by tolvane_bake_pictures from the SVG files in pictures/; do not edit.\n"
      "#include \"pictures/picture_raster.h\"\n\n"
      "namespace tolvane::print {\n\nnamespace {\n\nconstexpr unsigned char kBlock[] = {";
  for (std::size_t i = 0; i < block.size(); ++i) {
    source += i % 16 == 0 ? "\n   " : "";
    source += ' ' + QByteArray::number(static_cast<unsigned char>(block[i])) + ',';
  }
  source +=
      "\n};\n\n}  // namespace\n\n"
      "std::string_view bakedPictureBlock() { return {reinterpret_cast<const char*>(kBlock), sizeof kBlock}; }\n\n"
      "}  // namespace tolvane::print\n";
  return source;
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace tolvane::print;
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 3) {
    err << "usage: tolvane_bake_pictures SVG_FOLDER OUTPUT_SOURCE\n";
    return 2;
  }
  try {
    std::array<GreyPicture, kPictureCount> pictures;
    for (int i = 0; i < kPictureCount; ++i) {
      const QString name = QString::fromLatin1(pictureName(static_cast<PictureId>(i)).data());
      pictures[std::size_t(i)] = greyPictureOf(renderPictureRaster(
          arguments[1] + QLatin1Char('/') + name + QStringLiteral(".svg"), name, BakedPictures::kPixelHeight));
    }
    QSaveFile out(arguments[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(blockSource(bakePictureRasters(pictures))) < 0 || !out.commit()) {
      err << "tolvane_bake_pictures: cannot write " << arguments[2] << '\n';
      return 1;
    }
  } catch (const PrintError& error) {
    err << "tolvane_bake_pictures: " << QString::fromUtf8(error.what()) << '\n';
    return 1;
  }
  return 0;
}
