#include "pdf/pdf_canvas.h"

#include <cmath>

#include "pdf/pdf_document.h"
#include "pdf/pdf_font.h"

namespace tolvane::print {

namespace {

void appendPair(std::string& out, int a, int b) {
  pdf::appendInt(out, a);
  out += ' ';
  pdf::appendInt(out, b);
}

}  // namespace

void PdfCanvas::beginPage(std::string_view pageMatrix) {
  content_.clear();
  content_ += pageMatrix;
  text_.clear();
  textX_ = 0;
  textY_ = 0;
  fontSet_ = 0;
  fontSizeSet_ = 0;
  horizontalScaleSet_ = kFullWidth;
  lineWidthSet_ = -1;
  strokeColorSet_ = kBlack;
  fillColorSet_ = kBlack;
}

std::string PdfCanvas::takeContent() {
  if (!text_.empty()) {
    // All the page's text in one text object, black, after the pictures and lines.
    applyFillColor(kBlack);
    content_ += "BT\n1 0 0 -1 0 0 Tm\n";
    content_ += text_;
    content_ += "ET\n";
    text_.clear();
  }
  return std::move(content_);
}

void PdfCanvas::drawText(int x, int y, std::string_view text, int maxWidth) {
  if (text.empty()) return;
  const Resources::FontRef ref = resources_.font(fontName());
  PdfFont& font = *ref.font;
  if (!font.canDraw(text))
    throw PrintError("フォント「" + font.family() + "」には「" + std::string(text) + "」の字がありません。");
  const int size = fontHeight() > 0 ? fontHeight() : 1;
  if (fontSet_ != ref.number || fontSizeSet_ != size) {
    text_ += "/F";
    pdf::appendInt(text_, ref.number);
    text_ += ' ';
    pdf::appendInt(text_, size);
    text_ += " Tf\n";
    fontSet_ = ref.number;
    fontSizeSet_ = size;
  }
  // Moves from the previous text's origin; the text matrix is flipped, so its y runs upwards.
  const int baseline = y + font.ascent(size);
  appendPair(text_, x - textX_, textY_ - baseline);
  text_ += " Td ";
  textX_ = x;
  textY_ = baseline;

  // Glyph ids in hex, with an adjustment wherever shaping (kerning) moved the
  // next glyph away from the advance the /W array states.
  const std::vector<PdfFont::Glyph>& glyphs = font.shape(text);
  // The width as written below: shaped advances, the last glyph's own width.
  std::int64_t advance = glyphs.empty() ? 0 : font.width(glyphs.back().id);
  for (std::size_t i = 0; i + 1 < glyphs.size(); ++i) advance += glyphs[i].advance;
  applyHorizontalScale(kFullWidth * textNarrowing(double(advance) * size / font.unitsPerEm(), maxWidth));
  const double toThousandths = 1000.0 / font.unitsPerEm();
  bool adjusted = false;
  for (std::size_t i = 0; i + 1 < glyphs.size(); ++i) adjusted |= font.width(glyphs[i].id) != glyphs[i].advance;
  text_ += adjusted ? "[<" : "<";
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const PdfFont::Glyph& glyph = glyphs[i];
    pdf::appendHex16(text_, glyph.id);
    const std::int32_t difference = font.width(glyph.id) - glyph.advance;
    if (difference != 0 && i + 1 < glyphs.size()) {
      text_ += "> ";
      pdf::appendReal(text_, difference * toThousandths);
      text_ += " <";
    }
  }
  text_ += adjusted ? ">] TJ\n" : "> Tj\n";
}

void PdfCanvas::applyHorizontalScale(double percent) {
  // Rounded down to the four decimals written, so that a narrowed text never ends past its limit.
  constexpr double kDecimals = 10000;
  percent = std::floor(percent * kDecimals) / kDecimals;
  if (percent == horizontalScaleSet_) return;
  pdf::appendReal(text_, percent);
  text_ += " Tz\n";
  horizontalScaleSet_ = percent;
}

void PdfCanvas::StretchDraw(const Rect& rect, PictureId picture) {
  const int width = rect.Right - rect.Left;
  const int height = rect.Bottom - rect.Top;
  if (width <= 0 || height <= 0) return;
  resources_.usePicture(picture);
  // The image's unit square, top row first, onto the rectangle.
  content_ += "q ";
  pdf::appendInt(content_, width);
  content_ += " 0 0 ";
  pdf::appendInt(content_, -height);
  content_ += ' ';
  appendPair(content_, rect.Left, rect.Bottom);
  content_ += " cm /P";
  pdf::appendInt(content_, static_cast<int>(picture));
  content_ += " Do Q\n";
}

void PdfCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  applyLineWidth(penWidth());
  applyStrokeColor(penColor());
  applyFillColor(brushColor());
  // The outline runs inside the corners, so the figure covers x1..x2 and y1..y2.
  const double inset = penWidth() / 2.0;
  pdf::appendReal(content_, x1 + inset);
  content_ += ' ';
  pdf::appendReal(content_, y1 + inset);
  content_ += ' ';
  pdf::appendInt(content_, x2 - x1 - penWidth());
  content_ += ' ';
  pdf::appendInt(content_, y2 - y1 - penWidth());
  content_ += penWidth() > 0 ? " re B\n" : " re f\n";
}

void PdfCanvas::drawLine(Point from, Point to) {
  applyLineWidth(penWidth());
  applyStrokeColor(penColor());
  appendPair(content_, from.x, from.y);
  content_ += " m ";
  appendPair(content_, to.x, to.y);
  content_ += " l S\n";
}

void PdfCanvas::applyLineWidth(int width) {
  if (width == lineWidthSet_) return;
  // Width 0 is the thinnest line the device can draw, as with the painter's cosmetic pen.
  pdf::appendInt(content_, width);
  content_ += " w\n";
  lineWidthSet_ = width;
}

void PdfCanvas::appendColor(Color color) {
  pdf::appendReal(content_, redOf(color) / 255.0);
  content_ += ' ';
  pdf::appendReal(content_, greenOf(color) / 255.0);
  content_ += ' ';
  pdf::appendReal(content_, blueOf(color) / 255.0);
}

void PdfCanvas::applyStrokeColor(Color color) {
  color = opaquePart(color);
  if (color == strokeColorSet_) return;
  appendColor(color);
  content_ += " RG\n";
  strokeColorSet_ = color;
}

void PdfCanvas::applyFillColor(Color color) {
  color = opaquePart(color);
  if (color == fillColorSet_) return;
  appendColor(color);
  content_ += " rg\n";
  fillColorSet_ = color;
}

}  // namespace tolvane::print
