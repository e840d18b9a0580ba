#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "output/pdf_destinations.h"
#include "output/system_fonts.h"
#include "pdf/pdf_printer.h"
#include "qt/font_mapping.h"
#include "qt/painter_canvas.h"
#include "run/print_run.h"
#include "sheet/sheet_geometry.h"
#include "support/seeded_start.h"
#include "support/surface_test_support.h"

using namespace tolvane;
using namespace tolvane::print;
using tolvane::print::testing::runTool;

namespace {

constexpr int kCompareDpi = 100;
constexpr int kSeed = 20261217;

// A printer that draws every sheet through the painter canvas onto a PDF of
// Qt's own making, on the same page with the same resolution.
class QtPdfPrinter final : public Printer {
 public:
  QtPdfPrinter(const QString& path, const PdfPageSetup& page) : page_(page), writer_(path) {
    writer_.setResolution(page.dotsPerInch);
    writer_.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point));
  }
  int PageHeight() const override { return page_.height; }
  int PageWidth() const override { return page_.width; }
  void BeginDoc() override {
    painter_.begin(&writer_);
    canvas_.setPainter(&painter_);
  }
  void NewPage() override { writer_.newPage(); }
  void EndDoc() override { painter_.end(); }
  Canvas& canvas() override { return canvas_; }

 private:
  PdfPageSetup page_;
  QPdfWriter writer_;
  QPainter painter_;
  PainterCanvas canvas_{&painter_};
};

QImage renderPage(const QString& pdf, const QString& stem) {
  if (!runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kCompareDpi), QStringLiteral("-gray"),
                                            QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem})
           .ran)
    return {};
  return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// Pixels of `a` that are dark (or light) where nothing within one pixel of `b`
// is: the drawings differ, not just their anti-aliased edges.
int differingPixels(const QImage& a, const QImage& b) {
  constexpr int kTolerance = 96;
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const int value = a.constScanLine(y)[x];
      bool matched = false;
      for (int dy = -1; dy <= 1 && !matched; ++dy) {
        for (int dx = -1; dx <= 1 && !matched; ++dx) {
          const int yy = y + dy;
          const int xx = x + dx;
          if (yy < 0 || xx < 0 || yy >= b.height() || xx >= b.width()) continue;
          matched = std::abs(b.constScanLine(yy)[xx] - value) <= kTolerance;
        }
      }
      if (!matched) ++count;
    }
  }
  return count;
}

}  // namespace

// Sheets from our PDF output against the same sheets drawn by the painter:
// rendered at 100 dpi they must show the same drawing, and the files must be
// sound, searchable PDFs with subset fonts.
class TestPdfPages : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    installFontSubstitutions();
    QVERIFY(dir_.isValid());
  }

  void pagesMatchThePainter_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("perSheet");
    // Digits, labels and signs; 通分 sheets have no signs.
    QTest::addColumn<int>("fonts");
    QTest::newRow("addition, 5") << 13 << 0 << 3;
    QTest::newRow("addition, 10") << 13 << 1 << 3;
    QTest::newRow("subtraction, 15") << 22 << 2 << 3;
    QTest::newRow("mixed subtraction, 20") << 25 << 3 << 3;
    QTest::newRow("addition, 30") << 16 << 4 << 3;
    QTest::newRow("common denominator, 10") << 38 << 1 << 2;
    QTest::newRow("common denominator, 30") << 37 << 4 << 2;
  }
  void pagesMatchThePainter() {
    QFETCH(int, category);
    QFETCH(int, perSheet);
    QFETCH(int, fonts);
    SheetSettings settings;
    settings.maxWhole = 50;
    settings.answers = true;
    settings.grid = *problemsPerSheetGrid(perSheet);

    const QString pdfPath = dir_.filePath(QStringLiteral("sheet-%1-%2.pdf").arg(category).arg(perSheet));
    const PdfPageSetup page = defaultPdfFilePage();
    {
      test::SeededStart start(kSeed);
      GlyphSelector glyphs;
      PdfPrinter printer(page, std::make_unique<PdfFileDestination>(pdfPath.toStdString()), systemFonts());
      const PrintOutcome outcome = printCategory(start.banks, start.state, glyphs, category, settings, printer);
      QVERIFY2(outcome.ok(), outcome.message.c_str());
    }
    const QString qtPdfPath = dir_.filePath(QStringLiteral("painter-%1-%2.pdf").arg(category).arg(perSheet));
    {
      test::SeededStart start(kSeed);
      GlyphSelector glyphs;
      QtPdfPrinter painted(qtPdfPath, page);
      const PrintOutcome outcome = printCategory(start.banks, start.state, glyphs, category, settings, painted);
      QVERIFY2(outcome.ok(), outcome.message.c_str());
    }
    const QString pngStem = dir_.filePath(QStringLiteral("page-%1-%2").arg(category).arg(perSheet));
    const QImage fromPdf = renderPage(pdfPath, pngStem + QStringLiteral("-pdf"));
    const QImage fromPainter = renderPage(qtPdfPath, pngStem + QStringLiteral("-painter"));
    QVERIFY(!fromPdf.isNull() && !fromPainter.isNull());
    QCOMPARE(fromPdf.size(), fromPainter.size());

    const int missing = differingPixels(fromPainter, fromPdf);
    const int extra = differingPixels(fromPdf, fromPainter);
    if (missing + extra > 0) {
      dir_.setAutoRemove(false);
    }
    QVERIFY2(missing == 0 && extra == 0,
             qPrintable(QStringLiteral("%1 pixels drawn only by the painter, %2 only in the PDF (images in %3)")
                            .arg(missing)
                            .arg(extra)
                            .arg(dir_.path())));

    const auto check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdfPath});
    QVERIFY2(check.ran, qPrintable(check.output));

    // Each font a subset of a TrueType font embedded as a CID font, and the pictures' Type 3 font.
    const QStringList fontLines = runTool(QStringLiteral("pdffonts"), {pdfPath}).output.split(QLatin1Char('\n'));
    int embedded = 0;
    int pictureFonts = 0;
    for (const QString& line : fontLines.mid(2)) {
      if (line.trimmed().isEmpty()) continue;
      if (line.contains(QRegularExpression(QStringLiteral("Type 3\\s+Custom\\s+yes\\s+no\\s+yes")))) {
        ++pictureFonts;
        continue;
      }
      ++embedded;
      QVERIFY2(line.contains(QStringLiteral("CID TrueType")) &&
                   line.contains(QRegularExpression(QStringLiteral("Identity-H\\s+yes\\s+yes\\s+yes"))),
               qPrintable(line));
      QVERIFY2(line.section(QLatin1Char('+'), 0, 0).size() == 6, qPrintable(line));
    }
    QCOMPARE(embedded, fonts);
    QCOMPARE(pictureFonts, 1);
  }

  // The answers are text: every label (1)…(n) can be read back, each as a word of its own.
  void answerLabelsAreText_data() {
    QTest::addColumn<int>("perSheet");
    QTest::addColumn<int>("problems");
    QTest::newRow("10") << 1 << 10;
    QTest::newRow("30") << 4 << 30;
  }
  void answerLabelsAreText() {
    QFETCH(int, perSheet);
    QFETCH(int, problems);
    const QString pdfPath = dir_.filePath(QStringLiteral("labels-%1.pdf").arg(problems));
    test::SeededStart start(kSeed);
    GlyphSelector glyphs;
    SheetSettings settings;
    settings.grid = *problemsPerSheetGrid(perSheet);
    PdfPrinter printer(defaultPdfFilePage(), std::make_unique<PdfFileDestination>(pdfPath.toStdString()),
                       systemFonts());
    QVERIFY(printCategory(start.banks, start.state, glyphs, 13, settings, printer).ok());
    const QString text = tolvane::print::testing::pdfText(pdfPath);
    for (int k = 1; k <= problems; ++k)
      QVERIFY2(text.contains(QStringLiteral("(%1)").arg(k)),
               qPrintable(QStringLiteral("no (%1) in:\n%2").arg(k).arg(text)));
  }

  // Title, creator and language of the document; one page per sheet.
  void documentInformation() {
    const QString pdfPath = dir_.filePath(QStringLiteral("info.pdf"));
    test::SeededStart start(kSeed);
    GlyphSelector glyphs;
    SheetSettings settings;
    settings.sheets = 3;
    PdfPrinter printer(defaultPdfFilePage(), std::make_unique<PdfFileDestination>(pdfPath.toStdString()),
                       systemFonts());
    QVERIFY(printCategory(start.banks, start.state, glyphs, 13, settings, printer).ok());
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdfPath}).output;
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+\\S"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Tolvane \\d+\\.\\d+"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("595 x 842 pts (A4)")), qPrintable(info));
  }

 private:
  QTemporaryDir dir_;
};

QTEST_MAIN(TestPdfPages)
#include "test_pdf_pages.moc"
