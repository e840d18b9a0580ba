// SPDX-License-Identifier: MIT
#include "pictures/svg_rendering.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include "canvas/canvas.h"

namespace tolvane::print {

namespace {

constexpr uchar kWhiteThreshold = 248;

[[noreturn]] void fail(const QString& message) { throw PrintError(message.toStdString()); }

}  // namespace

QImage renderPictureRaster(const QString& svgFile, const QString& name, int pixelHeight) {
  if (!QFile::exists(svgFile)) fail(QStringLiteral("絵「%1」が見つかりません（%2）。").arg(name, svgFile));

  QSvgRenderer renderer(svgFile);
  const QSizeF size = renderer.viewBoxF().size();
  if (!renderer.isValid() || size.isEmpty())
    fail(QStringLiteral("絵「%1」を読み込めません（%2）。").arg(name, svgFile));

  const int width = qMax(1, qRound(pixelHeight * size.width() / size.height()));
  QImage canvas(width, pixelHeight, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(0, 0, width, pixelHeight));
  painter.end();

  // Grey levels take a third of the room of colour in a PDF; a ground that is
  // almost white becomes white, which compresses better and prints clean.
  // Converted by hand: QImage::convertToFormat took four times as long as the rendering.
  QImage image(canvas.width(), canvas.height(), QImage::Format_Grayscale8);
  for (int y = 0; y < canvas.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    uchar* out = image.scanLine(y);
    for (int x = 0; x < canvas.width(); ++x) {
      const int grey = qGray(in[x]);
      out[x] = grey >= kWhiteThreshold ? uchar(255) : uchar(grey);
    }
  }
  return image;
}

GreyPicture greyPictureOf(const QImage& grey) {
  GreyPicture picture{grey.height(), grey.width(), {}};
  picture.rows.reserve(std::size_t(grey.width()) * std::size_t(grey.height()));
  for (int y = 0; y < grey.height(); ++y)
    picture.rows.append(reinterpret_cast<const char*>(grey.constScanLine(y)), std::size_t(grey.width()));
  return picture;
}

}  // namespace tolvane::print
