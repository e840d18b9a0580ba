// SPDX-License-Identifier: MIT
#include "qt/painter_canvas.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include "qt/font_mapping.h"
#include "qt/picture_cache.h"

namespace tolvane::print {

namespace {

// Puts the painter's world matrix back as it was when the scope began.
class WorldTransformScope {
 public:
  // Copies the matrix when constructed; the destructor puts it back even when drawing throws.
  explicit WorldTransformScope(QPainter& painter) : painter_(painter), kept_(painter.worldTransform()) {}
  WorldTransformScope(const WorldTransformScope&) = delete;
  WorldTransformScope& operator=(const WorldTransformScope&) = delete;
  ~WorldTransformScope() { painter_.setWorldTransform(kept_); }

 private:
  QPainter& painter_;
  QTransform kept_;
};

}  // namespace

// Uses the cache shared by the whole process.
PainterCanvas::PainterCanvas(QPainter* painter) : PainterCanvas(painter, PictureCache::shared()) {}

PainterCanvas::PainterCanvas(QPainter* painter, PictureCache& pictures) : painter_(painter), pictures_(pictures) {}

void PainterCanvas::setPainter(QPainter* painter) {
  // Another device may measure fonts differently.
  fonts_.clear();
  painter_ = painter;
  prepared_ = false;
  // With these markers cleared, the next draw sets the font, brush and hints again. A pen width of
  // -1 stands for "no pen set", so applyPen sets the pen.
  fontApplied_ = false;
  penWidthSet_ = -1;
  brushApplied_ = false;
}

void PainterCanvas::prepare() {
  // Hints are set once per painter. setPainter clears prepared_, so a new or restarted painter
  // gets them again.
  if (prepared_) return;
  painter_->setRenderHint(QPainter::SmoothPixmapTransform);
  painter_->setRenderHint(QPainter::LosslessImageRendering);
  painter_->setRenderHint(QPainter::TextAntialiasing);
  prepared_ = true;
}

const PainterCanvas::PreparedFont& PainterCanvas::preparedFont() {
  // Looks up a string_view pair through FontKeyLess, so a hit builds no string.
  if (const auto found = fonts_.find(std::pair<std::string_view, int>{fontName(), fontHeight()}); found != fonts_.end())
    return found->second;
  PreparedFont prepared;
  prepared.font = QFont(mappedFontFamily(QString::fromStdString(fontName())));
  // A height of 0 or less still gives a 1-pixel font.
  prepared.font.setPixelSize(qMax(1, fontHeight()));
  // The ascent is whole pixels, for placing the baseline. The descent keeps its fraction, for
  // textCell's height. Both are measured on the painter's device.
  prepared.ascent = QFontMetrics(prepared.font, painter_->device()).ascent();
  prepared.descent = QFontMetricsF(prepared.font, painter_->device()).descent();
  // std::map entries do not move on later inserts, so the returned reference stays valid until
  // setPainter clears the map.
  return fonts_.emplace(std::pair{fontName(), fontHeight()}, prepared).first->second;
}

QFont PainterCanvas::currentFont() { return preparedFont().font; }

qreal PainterCanvas::advance(const QString& text) {
  return QFontMetricsF(preparedFont().font, painter_->device()).horizontalAdvance(text);
}

QRectF PainterCanvas::textCell(int x, int y, std::string_view text, int maxWidth) {
  const PreparedFont& prepared = preparedFont();
  const qreal width = advance(QString::fromUtf8(text.data(), qsizetype(text.size())));
  // Narrowed, it ends at its limit: the same as width × textNarrowing, without the rounding.
  const qreal across = textNarrowing(width, maxWidth) < 1.0 ? qreal(maxWidth) : width;
  // The cell's height runs from y down to the descent, because drawText puts the baseline at y
  // plus the ascent.
  return {qreal(x), qreal(y), across, prepared.ascent + prepared.descent};
}

void PainterCanvas::applyFont() {
  // Setting the QFont is skipped while the same name and height are already on the painter. After
  // setPainter, fontApplied_ is false, so the first text on a painter always sets it.
  if (fontApplied_ && fontNameSet_ == fontName() && fontHeightSet_ == fontHeight()) return;
  const PreparedFont& prepared = preparedFont();
  painter_->setFont(prepared.font);
  ascent_ = prepared.ascent;
  fontNameSet_ = fontName();
  fontHeightSet_ = fontHeight();
  fontApplied_ = true;
}

void PainterCanvas::applyPen() {
  if (penWidthSet_ == penWidth() && penColorSet_ == penColor()) return;
  // Flat caps and miter joins keep line ends and corners at the given coordinates.
  painter_->setPen(QPen(QColor::fromRgb(penColor()), penWidth(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  penWidthSet_ = penWidth();
  penColorSet_ = penColor();
}

void PainterCanvas::applyBrush() {
  if (brushApplied_ && brushColorSet_ == brushColor()) return;
  painter_->setBrush(QColor::fromRgb(brushColor()));
  brushColorSet_ = brushColor();
  brushApplied_ = true;
}

void PainterCanvas::drawText(int x, int y, std::string_view utf8, int maxWidth) {
  const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
  prepare();
  applyFont();
  // Text is drawn with the pen; the canvas pen is set again before the next line.
  painter_->setPen(Qt::black);
  penWidthSet_ = -1;
  // A maxWidth of 0 or less means no limit. Any scale of 1 or more draws the text unchanged.
  const double scale = maxWidth > 0 ? textNarrowing(advance(text), maxWidth) : 1.0;
  if (scale >= 1.0) {
    // QPainter draws text at the baseline, so moving down by the ascent makes y the top of the
    // text.
    painter_->drawText(QPoint(x, y + ascent_), text);
    return;
  }
  // Condensed towards x by the painter's matrix, for this text only.
  const WorldTransformScope keep(*painter_);
  // Translating before scaling keeps x fixed: the text still starts at x, only its width shrinks,
  // and y is untouched.
  painter_->translate(x, 0);
  painter_->scale(scale, 1);
  painter_->drawText(QPoint(0, y + ascent_), text);
}

void PainterCanvas::StretchDraw(const Rect& rect, PictureId picture) {
  const int width = rect.Right - rect.Left;
  const int height = rect.Bottom - rect.Top;
  // A rectangle with zero or inverted width or height draws nothing.
  if (width <= 0 || height <= 0) return;
  if (drawPicture_) {
    prepare();
    drawPicture_(*painter_, QRectF(rect.Left, rect.Top, width, height), picture);
    return;
  }
  // Each picture becomes a pixmap once per canvas, on its first draw. setPainter does not clear
  // these pixmaps.
  QPixmap& pixmap = pixmaps_[static_cast<std::size_t>(picture)];
  if (pixmap.isNull()) pixmap = QPixmap::fromImage(pictures_.image(picture));
  prepare();
  painter_->drawPixmap(QRect(rect.Left, rect.Top, width, height), pixmap);
}

void PainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  prepare();
  applyPen();
  applyBrush();
  // The outline runs inside the corners, so the figure covers x1..x2 and y1..y2.
  const qreal inset = penWidth() / 2.0;
  // For example, with x1 = 0, x2 = 10 and pen 2, the rectangle spans 1 to 9, and the 2-wide
  // outline centred on its edges covers 0 to 10.
  painter_->drawRect(QRectF(x1 + inset, y1 + inset, x2 - x1 - penWidth(), y2 - y1 - penWidth()));
}

void PainterCanvas::drawLine(Point from, Point to) {
  prepare();
  applyPen();
  painter_->drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

}  // namespace tolvane::print
