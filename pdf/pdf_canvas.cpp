// SPDX-License-Identifier: MIT
#include "pdf/pdf_canvas.h"

#include <cmath>

#include "pdf/pdf_document.h"
#include "pdf/pdf_font.h"
#include "pdf/picture_font.h"

namespace tolvane::print {

namespace {

void appendPair(std::string& out, int a, int b) {
  pdf::appendInt(out, a);
  out += ' ';
  pdf::appendInt(out, b);
}

constexpr double kFullWidth = 100;  // Tz in percent, PDF's initial value
constexpr double kScaleDecimals = 10000;

}  // namespace

void PdfCanvas::beginPage(std::string_view pageMatrix) {
  pageMatrix_ = pageMatrix;
  content_.clear();
  lines_.clear();
  for (TextPart* part : {&problemText_, &answerText_}) {
    part->text.clear();  // keeping its room for the next page
    part->state = {};
  }
  pageText_.clear();
  spanText_.clear();
  glyphCodes_ = {};
  inSpan_ = false;
  markedRoles_.clear();
  pageFonts_.clear();
  lineWidthSet_ = -1;
  strokeColorSet_ = kBlack;
  fillColorSet_ = kBlack;
}

std::string PdfCanvas::takeContent() {
  endProblemText();
  strokeLines();
  TextPart pageText;
  if (!pageText_.empty()) {
    if (tagged_) pageText.text += "/Artifact BMC\n";
    pageText_.writeTo(pageText.text, pageText.state);
    if (tagged_) pageText.text += "EMC\n";
  }
  const bool text = !problemText_.text.empty() || !answerText_.text.empty() || !pageText.text.empty();
  if (text) applyFillColor(kBlack);
  std::string out;
  out.reserve(pageMatrix_.size() + content_.size() + problemText_.text.size() + answerText_.text.size() +
              pageText.text.size() + 64);
  out += pageMatrix_;
  if (!content_.empty()) {
    if (tagged_) out += "/Artifact BMC\n";
    out += content_;
    if (tagged_) out += "EMC\n";
  }
  if (text) {
    // The problems, then the answers: the order a reader takes them in.
    out += "BT\n";
    TextState state;
    for (const TextPart* part : {&problemText_, &answerText_, &pageText}) appendTextPart(out, state, *part);
    out += "ET\n";
  }
  content_.clear();
  for (TextPart* part : {&problemText_, &answerText_}) {
    part->text.clear();  // keeping its room for the next page
    part->state = {};
  }
  return out;
}

void PdfCanvas::appendTextPart(std::string& out, TextState& state, const TextPart& part) {
  if (part.text.empty()) return;
  // The part moves from the origin and sets its font first; the scale it assumes is PDF's initial one.
  out += "1 0 0 -1 0 0 Tm\n";
  if (state.scale != kFullWidth) {
    pdf::appendReal(out, kFullWidth);
    out += " Tz\n";
  }
  out += part.text;
  state = part.state;
}

void PdfCanvas::beginProblemText(ReadingRole role, std::string_view readingText) {
  endProblemText();
  inSpan_ = true;
  spanRole_ = role;
  spanReading_ = readingText;
}

void PdfCanvas::endProblemText() {
  if (!inSpan_) return;
  inSpan_ = false;
  if (spanText_.empty()) return;
  TextPart& part = spanRole_ == ReadingRole::Answer ? answerText_ : problemText_;
  std::string& out = part.text;
  if (tagged_) {
    // A span: the marked content whose /ActualText text extraction reads in place of its glyphs.
    out += "/Span<</MCID ";
    pdf::appendInt(out, static_cast<std::int64_t>(markedRoles_.size()));
    out += "/ActualText";
    pdf::appendTextString(out, spanReading_);
    out += ">>BDC\n";
  }
  spanText_.writeTo(out, part.state);
  if (tagged_) {
    out += "EMC\n";
    markedRoles_.push_back(spanRole_);
  }
}

const PdfCanvas::Show& PdfCanvas::showOf(const Resources::FontRef& font, std::string_view text) {
  if (std::size_t(font.number) >= shows_.size()) shows_.resize(std::size_t(font.number) + 1);
  ShowsByText& shows = shows_[std::size_t(font.number)];
  if (const auto found = shows.find(text); found != shows.end()) return found->second;

  PdfFont& face = *font.font;
  Show show;
  show.drawable = face.canDraw(text);
  // Glyph ids in hex, with an adjustment wherever shaping (kerning) moved the
  // next glyph away from the advance the /W array states.
  const std::vector<PdfFont::Glyph>& glyphs = face.shape(text);
  // The width as written below: shaped advances, the last glyph's own width.
  show.widthUnits = glyphs.empty() ? 0 : face.width(glyphs.back().id);
  bool adjusted = false;
  for (std::size_t i = 0; i + 1 < glyphs.size(); ++i) {
    show.widthUnits += glyphs[i].advance;
    adjusted |= face.width(glyphs[i].id) != glyphs[i].advance;
  }
  const double toThousandths = 1000.0 / face.unitsPerEm();
  std::string& out = show.operation;
  out = adjusted ? "[<" : "<";
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const PdfFont::Glyph& glyph = glyphs[i];
    pdf::appendHex16(out, glyph.id);
    const std::int32_t difference = face.width(glyph.id) - glyph.advance;
    if (difference != 0 && i + 1 < glyphs.size()) {
      out += "> ";
      pdf::appendReal(out, difference * toThousandths);
      out += " <";
    }
  }
  out += adjusted ? ">] TJ" : "> Tj";
  return shows.emplace(std::string(text), std::move(show)).first->second;
}

void PdfCanvas::drawText(int x, int y, std::string_view text, int maxWidth) {
  if (text.empty()) return;
  auto fontEntry = pageFonts_.find(fontName());
  if (fontEntry == pageFonts_.end()) fontEntry = pageFonts_.emplace(fontName(), resources_.font(fontName())).first;
  const Resources::FontRef ref = fontEntry->second;
  PdfFont& font = *ref.font;
  const Show& show = showOf(ref, text);
  if (!show.drawable)
    throw PrintError("フォント「" + font.family() + "」には「" + std::string(text) + "」の字がありません。");
  const int size = fontHeight() > 0 ? fontHeight() : 1;
  // Rounded down to the decimals written, so that a narrowed text never ends past its limit.
  const double narrowing = textNarrowing(double(show.widthUnits) * size / font.unitsPerEm(), maxWidth);
  const double scale = std::floor(kFullWidth * narrowing * kScaleDecimals) / kScaleDecimals;
  currentText().show({ref.number, size, scale}, x, y + font.ascent(size), show.operation);
}

void PdfCanvas::StretchDraw(const Rect& rect, PictureId picture) {
  const int width = rect.Right - rect.Left;
  const int height = rect.Bottom - rect.Top;
  if (width <= 0 || height <= 0) return;
  // Within a problem, digits and brackets are text: a glyph one em high, as large as the rectangle.
  if (inSpan_ && PictureFont::hasGlyphFor(picture)) {
    GlyphCode& known = glyphCodes_[std::size_t(picture)];
    if (known.height != height || known.width != width)
      known = {height, width, resources_.usePictureGlyph(picture, height, width)};
    if (known.code) {
      spanText_.showPictureGlyph({0, height, kFullWidth}, rect.Left, rect.Bottom, width, *known.code);
      return;
    }
  }
  strokeLines();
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
  strokeLines();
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
  const Color color = opaquePart(penColor());
  LinePath* line = nullptr;
  for (LinePath& candidate : lines_)
    if (candidate.width == penWidth() && candidate.color == color) line = &candidate;
  if (line == nullptr) line = &lines_.emplace_back(LinePath{penWidth(), color, {}});
  appendPair(line->path, from.x, from.y);
  line->path += " m ";
  appendPair(line->path, to.x, to.y);
  line->path += " l\n";
}

void PdfCanvas::strokeLines() {
  for (const LinePath& line : lines_) {
    applyLineWidth(line.width);
    applyStrokeColor(line.color);
    content_ += line.path;
    content_ += "S\n";
  }
  lines_.clear();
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
