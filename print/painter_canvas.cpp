/*
 * Draws the Canvas operations with a QPainter and remembers what it last set on it, so that font,
 * pen, brush and render hints are set again only when they change. Each font name and height is
 * resolved once into a QFont and its ascent measured on the painter's device. setPainter drops
 * those fonts and every remembered setting, since a new device or a restarted painter makes them
 * stale. Pictures come from a PictureCache, by default the shared one.
 */
#include "painter_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "font_mapping.h"
#include "picture_cache.h"

namespace tolvane::print {

PainterCanvas::PainterCanvas(QPainter* painter) : PainterCanvas(painter, PictureCache::shared()) {}

PainterCanvas::PainterCanvas(QPainter* painter, PictureCache& pictures)
    : painter_(painter), pictures_(pictures) {}

// Clearing the remembered state makes the next draw set everything on the painter again.
void PainterCanvas::setPainter(QPainter* painter) {
  // Another device may measure fonts differently.
  fonts_.clear();
  painter_ = painter;
  prepared_ = false;
  fontApplied_ = false;
  // -1 marks the pen as not set, so the next applyPen sets it.
  penWidthSet_ = -1;
  brushApplied_ = false;
}

void PainterCanvas::prepare() {
  if (prepared_) return;
  painter_->setRenderHint(QPainter::SmoothPixmapTransform);
  painter_->setRenderHint(QPainter::LosslessImageRendering);
  painter_->setRenderHint(QPainter::TextAntialiasing);
  prepared_ = true;
}

const PainterCanvas::PreparedFont& PainterCanvas::preparedFont() {
  // Fonts are keyed by the canvas's current name and height together.
  const std::pair key{fontName(), fontHeight()};
  if (const auto found = fonts_.constFind(key); found != fonts_.cend()) return *found;
  PreparedFont prepared;
  prepared.font = QFont(mappedFontFamily(fontName()));
  // A height of zero or less still gives a 1-pixel font.
  prepared.font.setPixelSize(qMax(1, fontHeight()));
  // The ascent is measured on the painter's device, which is why fonts are dropped when the
  // painter changes.
  prepared.ascent = QFontMetrics(prepared.font, painter_->device()).ascent();
  return *fonts_.insert(key, prepared);
}

QFont PainterCanvas::currentFont() { return preparedFont().font; }

void PainterCanvas::applyFont() {
  // Skips only when the same name and height are already on the painter.
  if (fontApplied_ && fontNameSet_ == fontName() && fontHeightSet_ == fontHeight()) return;
  const PreparedFont& prepared = preparedFont();
  painter_->setFont(prepared.font);
  ascent_ = prepared.ascent;
  fontNameSet_ = fontName();
  fontHeightSet_ = fontHeight();
  fontApplied_ = true;
}

void PainterCanvas::applyPen() {
  // penWidthSet_ at -1 stands in for an applied flag here.
  if (penWidthSet_ == penWidth() && penColorSet_ == penColor()) return;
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

void PainterCanvas::TextOut(int x, int y, const QString& text) {
  prepare();
  applyFont();
  // Text is drawn with the pen; the canvas pen is set again before the next line.
  painter_->setPen(Qt::black);
  // TextOut left a black pen on the painter, so marking it unset makes the next line or rectangle
  // set the canvas pen again.
  penWidthSet_ = -1;
  // y is the top of the text, while drawText takes the baseline, so the ascent is added.
  painter_->drawText(QPoint(x, y + ascent_), text);
}

void PainterCanvas::StretchDraw(const Rect& rect, PictureId picture) {
  const int width = rect.Right - rect.Left;
  const int height = rect.Bottom - rect.Top;
  // An empty or inverted rectangle draws nothing and does not load the pictures.
  if (width <= 0 || height <= 0) return;
  // The first call can throw PrintError from the cache's load.
  const QImage& image = pictures_.image(picture);
  prepare();
  painter_->drawImage(QRect(rect.Left, rect.Top, width, height), image);
}

void PainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  prepare();
  applyPen();
  applyBrush();
  // The outline runs inside the corners, so the figure covers x1..x2 and y1..y2.
  const qreal inset = penWidth() / 2.0;
  painter_->drawRect(QRectF(x1 + inset, y1 + inset, x2 - x1 - penWidth(), y2 - y1 - penWidth()));
}

void PainterCanvas::drawLine(QPoint from, QPoint to) {
  prepare();
  applyPen();
  painter_->drawLine(from, to);
}

}  // namespace tolvane::print
