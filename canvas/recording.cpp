// SPDX-License-Identifier: MIT
#include "canvas/recording.h"

#include <array>
#include <charconv>
#include <initializer_list>
#include <limits>

namespace tolvane::print {

namespace {

void appendNumber(std::string& out, int value) {
  // digits10 is 9 for a 32-bit int, and two more give room for the 10 digits and the minus sign of
  // the longest value, -2147483648, so to_chars cannot run out of space.
  std::array<char, std::numeric_limits<int>::digits10 + 2> digits{};  // room for every int and its sign
  char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  out.append(digits.data(), end);
}

// Each value goes after a single space, so a Page op with 100 and 200 reads "page 100 200".
void appendNumbers(std::string& out, std::initializer_list<int> values) {
  for (const int value : values) {
    out += ' ';
    appendNumber(out, value);
  }
}

}  // namespace

// Reading marks add nothing, not even a newline; every other op adds one line ending in '\n'. A
// text line reads "text x y height font|text".
void appendTraceLine(std::string& out, const TraceOp& op) {
  switch (op.type) {
    case TraceOp::Type::ReadingBegin:
    case TraceOp::Type::ReadingEnd:
      return;
    case TraceOp::Type::Page:
      out += "page";
      appendNumbers(out, {op.a, op.b});
      break;
    case TraceOp::Type::EndPage:
      out += "endpage";
      break;
    case TraceOp::Type::Picture:
      out += "picture ";
      out += pictureName(op.picture);
      appendNumbers(out, {op.a, op.b, op.c, op.d});
      break;
    case TraceOp::Type::Line:
      out += "line";
      appendNumbers(out, {op.a, op.b, op.c, op.d, op.e});
      break;
    case TraceOp::Type::Text:
      out += "text";
      appendNumbers(out, {op.a, op.b, op.c});
      out += ' ';
      out += op.font;
      out += '|';
      out += op.text;
      break;
    case TraceOp::Type::Rectangle:
      out += "rect";
      appendNumbers(out, {op.a, op.b, op.c, op.d, op.e});
      break;
  }
  out += '\n';
}

std::string traceLine(const TraceOp& op) {
  std::string line;
  appendTraceLine(line, op);
  if (!line.empty()) line.pop_back();  // a reading mark has no line
  return line;
}

// The position, font height and font name current at the time of drawing go into the op; maxWidth
// is kept on the op but left out of its trace line.
void RecordingCanvas::drawText(int x, int y, std::string_view text, int maxWidth) {
  TraceOp op;
  op.type = TraceOp::Type::Text;
  op.a = x;
  op.b = y;
  op.c = fontHeight();
  op.font = fontName();
  op.text = text;
  op.maxWidth = maxWidth;
  ops_.push_back(std::move(op));
}

void RecordingCanvas::StretchDraw(const Rect& rect, PictureId picture) {
  TraceOp op;
  op.type = TraceOp::Type::Picture;
  op.picture = picture;
  op.a = rect.Left;
  op.b = rect.Top;
  op.c = rect.Right;
  op.d = rect.Bottom;
  ops_.push_back(std::move(op));
}

// Only the pen width goes with the corners; the pen and brush colours are not recorded.
void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  TraceOp op;
  op.type = TraceOp::Type::Rectangle;
  op.a = x1;
  op.b = y1;
  op.c = x2;
  op.d = y2;
  op.e = penWidth();
  ops_.push_back(std::move(op));
}

void RecordingCanvas::drawLine(Point from, Point to) {
  TraceOp op;
  op.type = TraceOp::Type::Line;
  op.a = from.x;
  op.b = from.y;
  op.c = to.x;
  op.d = to.y;
  op.e = penWidth();
  ops_.push_back(std::move(op));
}

// The role is kept as its enumerator's number in a: 0 for Problem, 1 for Answer.
void RecordingCanvas::beginProblemText(ReadingRole role, std::string_view readingText) {
  TraceOp op;
  op.type = TraceOp::Type::ReadingBegin;
  op.a = static_cast<int>(role);
  op.text = readingText;
  ops_.push_back(std::move(op));
}

void RecordingCanvas::endProblemText() {
  TraceOp op;
  op.type = TraceOp::Type::ReadingEnd;
  ops_.push_back(std::move(op));
}

// Skips reading marks, which would otherwise give empty entries; traceText keeps the same lines in
// one string.
std::vector<std::string> RecordingCanvas::traceLines() const {
  std::vector<std::string> lines;
  lines.reserve(ops_.size());
  for (const TraceOp& op : ops_)
    if (op.type != TraceOp::Type::ReadingBegin && op.type != TraceOp::Type::ReadingEnd) lines.push_back(traceLine(op));
  return lines;
}

std::string RecordingCanvas::traceText() const {
  constexpr std::size_t kTypicalLineLength = 32;
  std::string text;
  text.reserve(ops_.size() * kTypicalLineLength);
  for (const TraceOp& op : ops_) appendTraceLine(text, op);
  return text;
}

// Counts calls from 1. When failOnBeginDoc_ names this call, it throws before the sheet's start is
// noted, so the failed sheet leaves no ops; otherwise the sheet starts at the index of its opening
// Page op.
void RecordingPrinter::BeginDoc() {
  ++beginDocCalls_;
  if (failOnBeginDoc_ != 0 && beginDocCalls_ == failOnBeginDoc_) throw PrintError("印刷を開始できませんでした。");
  sheetStarts_.push_back(canvas_.ops().size());
  TraceOp op;
  op.type = TraceOp::Type::Page;
  op.a = height_;
  op.b = width_;
  canvas_.record(op);
}

// Closes the current page and opens another of the same size, so each page inside a sheet is
// bracketed just as the first one is.
void RecordingPrinter::NewPage() {
  TraceOp end;
  end.type = TraceOp::Type::EndPage;
  canvas_.record(end);
  TraceOp page;
  page.type = TraceOp::Type::Page;
  page.a = height_;
  page.b = width_;
  canvas_.record(page);
}

// Closes only the last page; nothing beyond this EndPage marks the end of the sheet.
void RecordingPrinter::EndDoc() {
  ++endDocCalls_;
  TraceOp op;
  op.type = TraceOp::Type::EndPage;
  canvas_.record(op);
}

}  // namespace tolvane::print
