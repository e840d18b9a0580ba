#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "canvas/canvas.h"

namespace tolvane::print {

class PdfFont;

// The canvas of one PDF page: every drawing operation becomes a few operators
// of the page's content stream, in device pixels. The page's matrix (set by
// the printer) maps them to points with y downwards, so that the numbers stay
// the integers the sheet layout computed. Text is black and comes last, in one
// text object: the sheets never draw anything over their text.
class PdfCanvas final : public Canvas {
 public:
  // What a page refers to by name: fonts (/F1…) and pictures (/P0…).
  class Resources {
   public:
    struct FontRef {
      PdfFont* font = nullptr;
      int number = 0;  // the page's font name /F<number>
    };
    virtual ~Resources() = default;
    // The font that draws a requested font name; throws PrintError when none can.
    virtual FontRef font(std::string_view requestedName) = 0;
    virtual void usePicture(PictureId picture) = 0;
  };

  explicit PdfCanvas(Resources& resources) : resources_(resources) {}

  // Starts a page's content with its matrix, the operators to put first.
  void beginPage(std::string_view pageMatrix);
  // The page's content stream, uncompressed.
  std::string takeContent();

  void StretchDraw(const Rect& rect, PictureId picture) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;

 protected:
  void drawLine(Point from, Point to) override;
  // A text wider than maxWidth is condensed with the horizontal scaling operator (Tz).
  void drawText(int x, int y, std::string_view text, int maxWidth) override;

 private:
  void applyLineWidth(int width);
  void applyStrokeColor(Color color);
  void applyFillColor(Color color);
  void appendColor(Color color);
  void applyHorizontalScale(double percent);

  Resources& resources_;
  std::string content_;
  // The page's text, put in one text object at the end of the page.
  std::string text_;
  int textX_ = 0;  // origin of the previous text, device pixels
  int textY_ = 0;
  int fontSet_ = 0;  // font number set with Tf; 0 none
  int fontSizeSet_ = 0;
  static constexpr double kFullWidth = 100;  // Tz in percent, PDF's initial value
  double horizontalScaleSet_ = kFullWidth;
  int lineWidthSet_ = -1;
  // PDF's initial colours, compared without the alpha byte.
  static constexpr Color kBlack = 0;
  Color strokeColorSet_ = kBlack;
  Color fillColorSet_ = kBlack;
};

}  // namespace tolvane::print
