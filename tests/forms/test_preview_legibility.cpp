// SPDX-License-Identifier: MIT
#include <QGraphicsView>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "forms/print_preview_dialog.h"
#include "qt/font_mapping.h"
#include "qt/qt_printer.h"
#include "run/print_run.h"
#include "run/recorded_run.h"
#include "sheet/glyph_selector.h"
#include "support/pdf_tools.h"
#include "support/seeded_start.h"

using namespace tolvane;
using namespace tolvane::forms;

namespace {

// The preview dialog's size on a 1366 × 768 screen: two thirds of its width, five sixths of its height.
constexpr QSize kDialogAt1366{910, 640};
// How alike the preview and the PDF page must be at least (correlation of their ink in small cells).
constexpr double kLikeThePage = 0.8;

// The page on the preview's picture: the rows and columns that are mostly white paper.
QRect paperOn(const QImage& shot) {
  const auto white = [&shot](int x, int y) { return qGray(shot.pixel(x, y)) > 240; };
  int left = -1;
  int right = -1;
  for (int x = 0; x < shot.width(); ++x) {
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) count += white(x, y) ? 1 : 0;
    if (count * 3 > shot.height()) {
      if (left < 0) left = x;
      right = x;
    }
  }
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < shot.height(); ++y) {
    int count = 0;
    for (int x = left; x <= right; ++x) count += white(x, y) ? 1 : 0;
    if (count * 2 > right - left + 1) {
      if (top < 0) top = y;
      bottom = y;
    }
  }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Ink (255 − grey) averaged over cells of `cell` pixels, so that a pixel's shift does not count.
std::vector<double> inkCells(const QImage& image, int cell) {
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  std::vector<double> cells;
  for (int y = 0; y + cell <= grey.height(); y += cell) {
    for (int x = 0; x + cell <= grey.width(); x += cell) {
      double ink = 0;
      for (int dy = 0; dy < cell; ++dy) {
        const uchar* line = grey.constScanLine(y + dy);
        for (int dx = 0; dx < cell; ++dx) ink += 255 - line[x + dx];
      }
      cells.push_back(ink / (cell * cell));
    }
  }
  return cells;
}

// Pearson's correlation of two equally long series: 1 when one is the other scaled.
double correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  double meanA = 0;
  double meanB = 0;
  for (std::size_t i = 0; i < n; ++i) {
    meanA += a[i];
    meanB += b[i];
  }
  meanA /= double(n);
  meanB /= double(n);
  double ab = 0;
  double aa = 0;
  double bb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ab += (a[i] - meanA) * (b[i] - meanB);
    aa += (a[i] - meanA) * (a[i] - meanA);
    bb += (b[i] - meanB) * (b[i] - meanB);
  }
  return ab / std::sqrt(aa * bb);
}

}  // namespace

// The preview at its opening zoom reads like the printed page: its picture
// against the PDF page rendered at the same size by pdftoppm.
class TestPreviewLegibility : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { print::installFontSubstitutions(); }

  void openingZoomLooksLikeThePage_data() {
    QTest::addColumn<int>("perSheetIndex");
    QTest::newRow("10 problems") << 1;
    QTest::newRow("30 problems") << 4;
  }
  void openingZoomLooksLikeThePage() {
    QFETCH(int, perSheetIndex);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    print::QtPrinter printer(print::QtPrinter::PdfFile{pdf});
    test::SeededStart start(17);
    print::GlyphSelector glyphs;
    print::SheetSettings settings;
    settings.grid = *print::problemsPerSheetGrid(perSheetIndex);
    const print::PrintCall call = [&](RunState& state, print::Printer& on, const print::SheetProgress& progress) {
      return print::printCategory(start.banks, state, glyphs, 25, settings, on, progress);
    };
    const print::Recording recording = print::recordRun(call, start.state, printer.PageHeight(), printer.PageWidth());
    QVERIFY(recording.outcome.ok());
    QVERIFY(print::printRecordedRun(recording.run, printer).ok());

    PrintPreviewDialog dialog(recording.run, {printer.qprinter().pageLayout(), printer.qprinter().resolution()});
    dialog.resize(kDialogAt1366);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(50);
    auto* view = dialog.view().findChild<QGraphicsView*>();
    QVERIFY(view != nullptr);
    const QImage shot = view->viewport()->grab().toImage();
    const QRect paper = paperOn(shot);
    QVERIFY2(paper.width() > 100 && paper.height() > 100,
             qPrintable(QStringLiteral("%1 × %2").arg(paper.width()).arg(paper.height())));
    const QImage previewPage = shot.copy(paper);

    const QString stem = dir.filePath(QStringLiteral("page"));
    const test_support::ToolResult rendered = test_support::runTool(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-gray"), QStringLiteral("-singlefile"), QStringLiteral("-scale-to-x"),
         QString::number(paper.width()), QStringLiteral("-scale-to-y"), QString::number(paper.height()), pdf, stem});
    QVERIFY2(rendered.ran, qPrintable(rendered.output));
    const QImage pdfPage(stem + QStringLiteral(".pgm"));
    QVERIFY(!pdfPage.isNull());

    // Cells of 3 pixels: a digit at the opening zoom is some 4 cells high. The
    // paper's edge found on the preview may be a pixel off.
    double similarity = -1;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const std::vector<double> preview = inkCells(shot.copy(paper.translated(dx, dy)), 3);
        similarity = std::max(similarity, correlation(preview, inkCells(pdfPage, 3)));
      }
    }
    qInfo("page %d × %d, similarity %.3f", paper.width(), paper.height(), similarity);
    // The two pages side by side, for a look when the test fails.
    if (const QString keep = qEnvironmentVariable("TOLVANE_KEEP_PREVIEW_PAGES"); !keep.isEmpty()) {
      previewPage.save(QStringLiteral("%1/preview-%2.png").arg(keep).arg(perSheetIndex));
      pdfPage.save(QStringLiteral("%1/pdf-%2.png").arg(keep).arg(perSheetIndex));
    }
    // The digits' images scaled down without smoothing lose their thin strokes: 0.78 and 0.74
    // with 10 and 30 problems. Drawn as shapes they keep them: 0.84 and 0.82, the fraction
    // bars, a fraction of a pixel thin at this size, being fainter than on the PDF page.
    QVERIFY2(similarity > kLikeThePage, qPrintable(QString::number(similarity)));
  }
};

QTEST_MAIN(TestPreviewLegibility)
#include "test_preview_legibility.moc"
