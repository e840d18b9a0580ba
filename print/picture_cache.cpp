/*
 * Renders the worksheet pictures from SVG files under a resource prefix into grey images, all at
 * once on first use, and hands out references to them. load renders into a local array and stores
 * it only when every picture succeeded. A PrintError therefore leaves the cache unloaded, and a
 * later call tries again. Each picture keeps its SVG's aspect ratio at a fixed pixel height, with
 * near-white turned to pure white.
 */
#include "picture_cache.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <utility>

#include "surface.h"

namespace tolvane::print {

namespace {

// The explicit size means the name need not end in a NUL.
QString nameOf(PictureId id) {
  const std::string_view name = pictureName(id);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

constexpr uchar kWhiteThreshold = 248;

[[noreturn]] void fail(const QString& message) { throw PrintError(message.toStdString()); }

}  // namespace

PictureCache::PictureCache(QString resourcePrefix, int pixelHeight)
    : prefix_(std::move(resourcePrefix)), pixelHeight_(pixelHeight) {}

// One cache per process, rendered once and shared.
PictureCache& PictureCache::shared() {
  static PictureCache cache;
  return cache;
}

QString PictureCache::path(PictureId id) const { return prefix_ + nameOf(id) + QStringLiteral(".svg"); }

void PictureCache::load() {
  if (loaded_) return;
  std::array<QImage, kPictureCount> images;
  // A throw here leaves images_ and loaded_ untouched.
  for (int i = 0; i < kPictureCount; ++i) images[i] = render(static_cast<PictureId>(i));
  images_ = std::move(images);
  loaded_ = true;
}

const QImage& PictureCache::image(PictureId id) {
  if (!loaded_) load();
  // images_ is never replaced once loaded_ is set, so returned references stay valid.
  return images_[static_cast<std::size_t>(id)];
}

QImage PictureCache::render(PictureId id) const {
  const QString file = path(id);
  // A missing file and an unreadable one get different messages, both naming the picture.
  if (!QFile::exists(file)) fail(QStringLiteral("絵「%1」が見つかりません（%2）。").arg(nameOf(id), file));

  QSvgRenderer renderer(file);
  const QSizeF size = renderer.viewBoxF().size();
  if (!renderer.isValid() || size.isEmpty())
    fail(QStringLiteral("絵「%1」を読み込めません（%2）。").arg(nameOf(id), file));

  // Width follows the viewBox ratio, at least 1: a 200 by 100 viewBox at height 300 gives 600.
  const int width = qMax(1, qRound(pixelHeight_ * size.width() / size.height()));
  QImage canvas(width, pixelHeight_, QImage::Format_RGB32);
  // White fill first, so transparent parts of the SVG come out white.
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(0, 0, width, pixelHeight_));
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
      // Greys of 248 and above become pure white; darker greys are kept as they are.
      out[x] = grey >= kWhiteThreshold ? uchar(255) : uchar(grey);
    }
  }
  return image;
}

}  // namespace tolvane::print
