// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "canvas/canvas.h"

namespace tolvane::print {

// One drawing operation as the recording canvas keeps it.
struct TraceOp {
  // ReadingBegin (a = ReadingRole, text = the reading) and ReadingEnd mark what
  // the drawing between them says; they are kept for replay, never traced.
  enum class Type { Page, EndPage, Picture, Line, Text, Rectangle, ReadingBegin, ReadingEnd };
  Type type = Type::Page;
  PictureId picture = PictureId::Digit0;
  // Page: a = height, b = width. Picture: rectangle. Line: from (a, b) to (c, d),
  // e = pen width. Text: (a, b), c = font height. Rectangle: a..d, e = pen width.
  int a = 0, b = 0, c = 0, d = 0, e = 0;
  std::string font;  // UTF-8
  std::string text;
  // Text: the width it was to be narrowed to (Canvas::setTextMaxWidth), 0 for
  // none. Kept for tests that measure the drawing; not part of the trace line.
  int maxWidth = 0;
};

// One trace line, integers in device pixels:
//   page H W | endpage | picture NAME L T R B | line X1 Y1 X2 Y2 WIDTH |
//   text X Y HEIGHT FONT|TEXT | rect X1 Y1 X2 Y2 WIDTH
// FONT and TEXT are UTF-8. appendTraceLine adds the line and its '\n' to out
// (nothing for a reading mark).
void appendTraceLine(std::string& out, const TraceOp& op);
// The line without its '\n'.
std::string traceLine(const TraceOp& op);

class RecordingCanvas final : public Canvas {
 public:
  void StretchDraw(const Rect& rect, PictureId picture) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void beginProblemText(ReadingRole role, std::string_view readingText) override;
  void endProblemText() override;

  void record(const TraceOp& op) { ops_.push_back(op); }
  const std::vector<TraceOp>& ops() const { return ops_; }
  void clear() { ops_.clear(); }
  std::vector<std::string> traceLines() const;
  // The whole trace, one line per operation, UTF-8.
  std::string traceText() const;

 protected:
  void drawLine(Point from, Point to) override;
  void drawText(int x, int y, std::string_view text, int maxWidth) override;

 private:
  std::vector<TraceOp> ops_;
};

// A printer of a fixed page size that records every sheet on its canvas.
class RecordingPrinter final : public Printer {
 public:
  RecordingPrinter(int pageHeight, int pageWidth) : height_(pageHeight), width_(pageWidth) {}

  int PageHeight() const override { return height_; }
  int PageWidth() const override { return width_; }
  void setPageSize(int pageHeight, int pageWidth) {
    height_ = pageHeight;
    width_ = pageWidth;
  }

  void beginRun(const std::string& title) override { runTitle_ = title; }
  // The title the last run was given.
  const std::string& runTitle() const { return runTitle_; }
  void BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  Canvas& canvas() override { return canvas_; }
  RecordingCanvas& recording() { return canvas_; }
  // Where each sheet (BeginDoc) begins among the recording's operations.
  const std::vector<std::size_t>& sheetStarts() const { return sheetStarts_; }

  // For failure tests: the given BeginDoc call (1-based, counted over the
  // printer's life) throws PrintError; 0 never fails.
  void failOnBeginDoc(int call) { failOnBeginDoc_ = call; }
  int beginDocCalls() const { return beginDocCalls_; }
  int endDocCalls() const { return endDocCalls_; }

 private:
  int height_;
  int width_;
  RecordingCanvas canvas_;
  std::vector<std::size_t> sheetStarts_;
  std::string runTitle_;
  int failOnBeginDoc_ = 0;
  int beginDocCalls_ = 0;
  int endDocCalls_ = 0;
};

}  // namespace tolvane::print
