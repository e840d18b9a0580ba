// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "canvas/picture_id.h"

namespace tolvane::print {

// A point in device pixels.
struct Point {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(const Point&, const Point&) = default;
};

// 0xAARRGGBB, the layout Qt's QRgb has, so the window's media take it as it is.
using Color = std::uint32_t;

constexpr Color rgb(int red, int green, int blue) {
  return 0xFF000000U | (Color(red) & 0xFFU) << 16 | (Color(green) & 0xFFU) << 8 | (Color(blue) & 0xFFU);
}
constexpr int redOf(Color color) { return int(color >> 16 & 0xFFU); }
constexpr int greenOf(Color color) { return int(color >> 8 & 0xFFU); }
constexpr int blueOf(Color color) { return int(color & 0xFFU); }
// The colour without its alpha byte.
constexpr Color opaquePart(Color color) { return color & 0x00FFFFFFU; }

// Left, Top, Right, Bottom in device pixels.
struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The horizontal scale that narrows a text `width` pixels wide to maxWidth:
// 1 when it fits or when there is no limit (maxWidth 0).
constexpr double textNarrowing(double width, int maxWidth) {
  return maxWidth > 0 && width > maxWidth ? maxWidth / width : 1.0;
}

// What a reading text stands for: a problem, or an answer in the strip below the problems.
enum class ReadingRole { Problem, Answer };

// The drawing operations the worksheet and window code use. Font and pen keep
// their settings until changed; a value set is read back unchanged. Texts and
// font names are UTF-8.
class Canvas {
 public:
  virtual ~Canvas() = default;

  void setFontName(std::string_view name) { fontName_ = name; }
  const std::string& fontName() const { return fontName_; }
  // Character-cell height in device pixels, always positive.
  void setFontHeight(int height) { fontHeight_ = height; }
  int fontHeight() const { return fontHeight_; }

  void setPenWidth(int width) { penWidth_ = width; }
  int penWidth() const { return penWidth_; }
  void setPenColor(Color color) { penColor_ = color; }
  Color penColor() const { return penColor_; }
  void setBrushColor(Color color) { brushColor_ = color; }
  Color brushColor() const { return brushColor_; }

  void MoveTo(int x, int y) { penPosition_ = {x, y}; }
  void LineTo(int x, int y) {
    drawLine(penPosition_, {x, y});
    penPosition_ = {x, y};
  }
  // (x, y) is the top-left corner of the first character cell.
  void TextOut(int x, int y, std::string_view text) { drawText(x, y, text, std::exchange(textMaxWidth_, 0)); }
  // The next TextOut, and only that one, is condensed horizontally towards its
  // left edge when it would be wider than maxWidth device pixels; 0 sets no limit.
  void setTextMaxWidth(int maxWidth) { textMaxWidth_ = maxWidth; }
  int textMaxWidth() const { return textMaxWidth_; }
  // Scales the picture to fill the rectangle exactly, whatever its aspect ratio.
  virtual void StretchDraw(const Rect& rect, PictureId picture) = 0;
  // Outlined with the pen, filled with the brush.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;

  // What the drawing between beginProblemText and endProblemText says, for a
  // medium that keeps text a reader can use (a tagged PDF): a problem or an
  // answer as it reads, e.g. "(1) 7/24 + 11/15". Draws nothing; by default
  // nothing happens. Pairs do not nest.
  virtual void beginProblemText(ReadingRole role, std::string_view readingText) {
    (void)role;
    (void)readingText;
  }
  virtual void endProblemText() {}

 protected:
  virtual void drawLine(Point from, Point to) = 0;
  // maxWidth: the limit set for this text, 0 for none.
  virtual void drawText(int x, int y, std::string_view text, int maxWidth) = 0;

 private:
  std::string fontName_;
  int fontHeight_ = 12;
  int penWidth_ = 1;
  Color penColor_ = rgb(0, 0, 0);
  Color brushColor_ = rgb(255, 255, 255);
  Point penPosition_;
  int textMaxWidth_ = 0;
};

// A failure of the printing platform; what() is a message for the user (UTF-8, Japanese).
class PrintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One printer for the whole process. Each BeginDoc/EndDoc pair is one sheet,
// a print job of its own on a print queue; NewPage adds a page to it.
// A run of sheets is bracketed by beginRun/endRun, so that a destination that
// collects every sheet in one file (a PDF) can finish it once.
class Printer {
 public:
  virtual ~Printer() = default;

  // Printable area of the current printer and paper, in device pixels.
  virtual int PageHeight() const = 0;
  virtual int PageWidth() const = 0;

  // `title` names the run (the category's caption), e.g. as a document's title.
  virtual void beginRun(const std::string& title) { (void)title; }
  virtual void endRun() {}
  // Ends a run that failed part-way; a destination that collects the run in
  // one file discards it rather than leave half a worksheet behind.
  virtual void abortRun() {}
  // Throws PrintError when the job cannot start or finish.
  virtual void BeginDoc() = 0;
  // Ends the page in progress and starts the next page of the same sheet.
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
  virtual Canvas& canvas() = 0;
};

}  // namespace tolvane::print
