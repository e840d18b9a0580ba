// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "canvas/canvas.h"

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
  // The cell that TextOut(x, y, text) with a width limit of maxWidth (0: none)
  // fills in the current font: the text's advance, narrowed as TextOut narrows
  // it, across; the font's ascent and descent down from y.
  QRectF textCell(int x, int y, std::string_view text, int maxWidth = 0);

  // Draws the pictures with `draw` instead of their images, such as shapes
  // that stay smooth at any scale for a preview that zooms.
  using PictureDrawer = std::function<void(QPainter&, const QRectF&, PictureId)>;
  void setPictureDrawer(PictureDrawer draw) { drawPicture_ = std::move(draw); }

  void StretchDraw(const Rect& rect, PictureId picture) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;

 protected:
  void drawLine(Point from, Point to) override;
  void drawText(int x, int y, std::string_view utf8, int maxWidth) override;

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
    qreal descent = 0;
  };
  const PreparedFont& preparedFont();
  // The text's width across in the current font, unnarrowed.
  qreal advance(const QString& text);

  // Each picture as a pixmap, made on first use: a pixmap is drawn without a
  // conversion each time, which a recording paint device (a preview) would
  // otherwise make for every draw.
  std::array<QPixmap, kPictureCount> pixmaps_;
  PictureDrawer drawPicture_;

  // Each name and height is resolved once per painter: the worksheets switch
  // between a few fonts for every problem.
  // Looked up by name and height without copying the name.
  struct FontKeyLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return std::pair<std::string_view, int>(a.first, a.second) < std::pair<std::string_view, int>(b.first, b.second);
    }
  };
  std::map<std::pair<std::string, int>, PreparedFont, FontKeyLess> fonts_;

  // What was last set on the painter, so that unchanged settings are not set again.
  bool prepared_ = false;
  std::string fontNameSet_;
  int fontHeightSet_ = 0;
  bool fontApplied_ = false;
  int ascent_ = 0;
  int penWidthSet_ = -1;
  Color penColorSet_ = 0;
  bool brushApplied_ = false;
  Color brushColorSet_ = 0;
};

}  // namespace tolvane::print
