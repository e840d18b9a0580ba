// SPDX-License-Identifier: MIT
#include <QImage>
#include <QPainter>
#include <QTest>
#include <array>
#include <memory>
#include <vector>

#include "canvas/recording.h"
#include "core/categories.h"
#include "pdf/pdf_page_setup.h"
#include "qt/painter_canvas.h"
#include "run/print_run.h"
#include "sheet/sheet_geometry.h"
#include "support/seeded_start.h"
#include "support/std_strings.h"

using tolvane::test::qLines;
using tolvane::test::qs;

using namespace tolvane;
using namespace tolvane::print;

namespace {

struct SheetPage {
  const char* name;
  PageSize size;
};

// The page of our PDF files (A4 at 1200 dpi) and the trace's own page (A4 at 600 dpi).
std::array<SheetPage, 2> sheetPages() {
  const PdfPageSetup pdf = defaultPdfFilePage();
  return {{{"PDF A4 1200 dpi", {pdf.height, pdf.width}}, {"trace A4 600 dpi", PagePresets.back().size}}};
}

// What one drawing operation covers, in device pixels.
struct Covered {
  QRectF box;
  const TraceOp* op = nullptr;
};

// A line drawn with flat ends: half the pen to either side of it.
QRectF lineBox(const TraceOp& op) {
  const double half = op.e / 2.0;
  const QRectF span = QRectF(QPointF(op.a, op.b), QPointF(op.c, op.d)).normalized();
  if (op.b == op.d) return span.adjusted(0, -half, 0, half);
  if (op.a == op.c) return span.adjusted(-half, 0, half, 0);
  return span.adjusted(-half, -half, half, half);
}

QString describe(const Covered& covered) {
  const QRectF& b = covered.box;
  return QStringLiteral("%1 [%2..%3 × %4..%5]")
      .arg(qs(traceLine(*covered.op)))
      .arg(b.left(), 0, 'f', 1)
      .arg(b.right(), 0, 'f', 1)
      .arg(b.top(), 0, 'f', 1)
      .arg(b.bottom(), 0, 'f', 1);
}

}  // namespace

// Every text of a sheet, measured in the font the painter draws it in and
// narrowed as the canvas narrows it, keeps clear of every other text, picture
// and fraction bar, and stays on the page: on every grid, with answers, whole
// parts up to 50, for every category (the 通分 ones in common-denominator
// mode). Each sheet is printed with its answer key, whose page is the sheet
// with answers and the mark 解答 besides.
class SheetTextRoomTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    start_ = std::make_unique<test::SeededStart>(31);
    QVERIFY(painter_.begin(&device_));
    measuring_ = std::make_unique<PainterCanvas>(&painter_);
  }

  void textsKeepClear_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("button");
    for (const SheetPage& page : sheetPages())
      for (int grid = 0; grid < kProblemsPerSheetChoiceCount; ++grid)
        for (const CategoryInfo& category : categories())
          QTest::addRow("%s, grid %d, category %d", page.name, grid, category.button)
              << page.size.height << page.size.width << grid << category.button;
  }
  void textsKeepClear() {
    QFETCH(int, height);
    QFETCH(int, width);
    QFETCH(int, grid);
    QFETCH(int, button);
    SheetSettings settings;
    settings.maxWhole = 50;
    settings.answers = true;
    settings.answerKey = true;
    settings.grid = *problemsPerSheetGrid(grid);
    RecordingPrinter printer(height, width);
    const PrintOutcome outcome = printCategory(start_->banks, start_->state, glyphs_, button, settings, printer);
    QVERIFY2(outcome.ok(), outcome.message.c_str());

    std::vector<Covered> covered;
    int texts = 0;
    QStringList overlaps;
    const auto checkPage = [&] {
      for (std::size_t i = 0; i < covered.size(); ++i) {
        if (covered[i].op->type != TraceOp::Type::Text) continue;
        for (std::size_t j = 0; j < covered.size(); ++j) {
          const bool otherIsText = covered[j].op->type == TraceOp::Type::Text;
          if (j == i || (otherIsText && j < i) || !covered[i].box.intersects(covered[j].box)) continue;
          overlaps << describe(covered[i]) + QStringLiteral(" overlaps ") + describe(covered[j]);
        }
      }
      covered.clear();
    };
    for (const TraceOp& op : printer.recording().ops()) {
      switch (op.type) {
        case TraceOp::Type::ReadingBegin:
        case TraceOp::Type::ReadingEnd:
          break;
        case TraceOp::Type::Page:
          break;
        case TraceOp::Type::EndPage:
          checkPage();
          break;
        case TraceOp::Type::Picture:
          covered.push_back({QRectF(QPointF(op.a, op.b), QPointF(op.c, op.d)), &op});
          break;
        case TraceOp::Type::Rectangle:
          covered.push_back({QRectF(QPointF(op.a, op.b), QPointF(op.c, op.d)), &op});
          break;
        case TraceOp::Type::Line:
          covered.push_back({lineBox(op), &op});
          break;
        case TraceOp::Type::Text:
          ++texts;
          measuring_->setFontName(op.font);
          measuring_->setFontHeight(op.c);
          covered.push_back({measuring_->textCell(op.a, op.b, op.text, op.maxWidth), &op});
          if (covered.back().box.right() > width || covered.back().box.left() < 0)
            overlaps << describe(covered.back()) + QStringLiteral(" leaves the page");
          break;
      }
    }
    // At least a label for every problem, and the key's mark.
    QVERIFY(texts >= settings.grid.rows * settings.grid.columns + 1);
    QCOMPARE(printer.sheetStarts().size(), std::size_t(1));
    QCOMPARE(std::count_if(printer.recording().ops().begin(), printer.recording().ops().end(),
                           [](const TraceOp& op) { return op.type == TraceOp::Type::Page; }),
             2);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.mid(0, 5).join(QLatin1Char('\n'))));
  }

 private:
  std::unique_ptr<test::SeededStart> start_;
  GlyphSelector glyphs_;
  QImage device_{1, 1, QImage::Format_ARGB32};
  QPainter painter_;
  std::unique_ptr<PainterCanvas> measuring_;
};

QTEST_MAIN(SheetTextRoomTest)
#include "test_sheet_text_room.moc"
