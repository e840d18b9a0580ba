/*
 * Records each drawing call on the canvas as a TraceOp instead of painting it, then turns the list
 * into one text line per operation so a run's output can be compared as text. RecordingPrinter
 * adds a page op on BeginDoc and an endpage op on EndDoc to the same canvas list, so each sheet
 * reads as page, its drawing ops, then endpage. BeginDoc can be set to throw PrintError on a
 * chosen call, counted from one, to test a failure part-way through a run.
 */
#include "recording_surface.h"

#include <QTextStream>

namespace tolvane::print {

QString traceLine(const TraceOp& op) {
  switch (op.type) {
    case TraceOp::Type::Page:
      return QStringLiteral("page %1 %2").arg(op.a).arg(op.b);
    case TraceOp::Type::EndPage:
      return QStringLiteral("endpage");
    case TraceOp::Type::Picture:
      return QStringLiteral("picture %1 %2 %3 %4 %5")
          .arg(QLatin1StringView(pictureName(op.picture).data(),
                                 static_cast<qsizetype>(pictureName(op.picture).size())))
          .arg(op.a)
          .arg(op.b)
          .arg(op.c)
          .arg(op.d);
    case TraceOp::Type::Line:
      return QStringLiteral("line %1 %2 %3 %4 %5").arg(op.a).arg(op.b).arg(op.c).arg(op.d).arg(op.e);
    case TraceOp::Type::Text:
      return QStringLiteral("text %1 %2 %3 ").arg(op.a).arg(op.b).arg(op.c) + op.font +
             QLatin1Char('|') + op.text;
    case TraceOp::Type::Rectangle:
      return QStringLiteral("rect %1 %2 %3 %4 %5").arg(op.a).arg(op.b).arg(op.c).arg(op.d).arg(op.e);
  }
  // Reached only for a type value outside the listed cases, which gives an empty line.
  return {};
}

void RecordingCanvas::TextOut(int x, int y, const QString& text) {
  TraceOp op;
  op.type = TraceOp::Type::Text;
  op.a = x;
  op.b = y;
  // The third number is the canvas's font height at the time of the call.
  op.c = fontHeight();
  op.font = fontName();
  op.text = text;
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

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  TraceOp op;
  op.type = TraceOp::Type::Rectangle;
  op.a = x1;
  op.b = y1;
  op.c = x2;
  op.d = y2;
  // The pen width is the fifth number, as for lines. The brush is not part of the op.
  op.e = penWidth();
  ops_.push_back(std::move(op));
}

void RecordingCanvas::drawLine(QPoint from, QPoint to) {
  TraceOp op;
  op.type = TraceOp::Type::Line;
  op.a = from.x();
  op.b = from.y();
  op.c = to.x();
  op.d = to.y();
  op.e = penWidth();
  ops_.push_back(std::move(op));
}

QStringList RecordingCanvas::traceLines() const {
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(ops_.size()));
  for (const TraceOp& op : ops_) lines << traceLine(op);
  return lines;
}

void RecordingCanvas::writeTrace(QTextStream& out) const {
  for (const TraceOp& op : ops_) out << traceLine(op) << '\n';
}

void RecordingPrinter::BeginDoc() {
  ++beginDocCalls_;
  // Calls are counted from one, and a setting of 0 never fails. With failOnBeginDoc_ set to 2, the
  // first sheet is recorded in full and the second throws before its page op.
  if (failOnBeginDoc_ != 0 && beginDocCalls_ == failOnBeginDoc_)
    throw PrintError("印刷を開始できませんでした。");
  TraceOp op;
  op.type = TraceOp::Type::Page;
  // The page op stores the height first and the width second.
  op.a = height_;
  op.b = width_;
  canvas_.record(op);
}

void RecordingPrinter::EndDoc() {
  ++endDocCalls_;
  TraceOp op;
  op.type = TraceOp::Type::EndPage;
  canvas_.record(op);
}

}  // namespace tolvane::print
