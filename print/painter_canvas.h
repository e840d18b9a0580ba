#pragma once

#include <QFont>
#include <QHash>
#include <QRgb>
#include <QString>
#include <utility>

#include "surface.h"

class QPainter;

namespace tolvane::print {

class PictureCache;

// The canvas on an active QPainter: the printer's page or a window. Text is
// black; pen and brush colours apply to lines and rectangles.
class PainterCanvas final : public Canvas {
 public:
  explicit PainterCanvas(QPainter* painter);
  PainterCanvas(QPainter* painter, PictureCache& pictures);

  QPainter* painter() const { return painter_; }
  // Also to be called when the same painter has begun again, since QPainter::begin
  // resets the font, pen and hints that this canvas set on it.
  void setPainter(QPainter* painter);

  // The QFont that the current font name and height stand for.
  QFont currentFont();

  void TextOut(int x, int y, const QString& text) override;
  void StretchDraw(const Rect& rect, PictureId picture) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;

 protected:
  void drawLine(QPoint from, QPoint to) override;

 private:
  void prepare();
  void applyFont();
  void applyPen();
  void applyBrush();

  QPainter* painter_;
  PictureCache& pictures_;

  struct PreparedFont {
    QFont font;
    int ascent = 0;
  };
  const PreparedFont& preparedFont();

  // Each name and height is resolved once per painter: the worksheets switch
  // between a few fonts for every problem.
  QHash<std::pair<QString, int>, PreparedFont> fonts_;

  // What was last set on the painter, so that unchanged settings are not set again.
  bool prepared_ = false;
  QString fontNameSet_;
  int fontHeightSet_ = 0;
  bool fontApplied_ = false;
  int ascent_ = 0;
  int penWidthSet_ = -1;
  QRgb penColorSet_ = 0;
  bool brushApplied_ = false;
  QRgb brushColorSet_ = 0;
};

}  // namespace tolvane::print
