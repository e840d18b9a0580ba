// SPDX-License-Identifier: MIT
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "output/destination_printer.h"
#include "output/pdf_destinations.h"
#include "output/system_fonts.h"
#include "pdf/pdf_printer.h"
#include "qt/font_mapping.h"
#include "run/print_run.h"
#include "sheet/sheet_geometry.h"
#include "support/page_comparison.h"
#include "support/seeded_start.h"

using namespace tolvane;
using namespace tolvane::print;
using test_support::differingPixels;
using test_support::QtPdfPrinter;
using test_support::Renderer;
using test_support::renderPage;
using test_support::runTool;

namespace {

// Each case in kCases is printed twice from the same seeded start: once through PdfPrinter into a
// PDF file, and once through the Qt painter into a second PDF. The chosen renderer then rasterises
// both files, and every page must match pixel for pixel. A case's two files are written once into
// the shared dir_, so its Ghostscript row reuses what its poppler row printed. Only the poppler
// row goes on to check the file's structure with qpdf and its fonts with pdffonts. Any pixel
// difference keeps the directory so the images can be inspected.
constexpr int kSeed = 20261217;
// Marks a case with no paper of its own; pagesMatchThePainter then passes std::nullopt to
// pdfFilePageFor.
constexpr int kNoPaper = -1;

// One row of the table: category goes straight to printCategory, and fonts is how many embedded
// non-Type 3 fonts pdffonts must list for the sheet.
struct Case {
  const char* name;
  int category;
  int perSheet;  // index of the problems-per-sheet choice
  bool answerKey;
  int preset;
  int paper;  // a Paper, or kNoPaper for the preset's or A4
  int fonts;  // digits, labels and signs; 通分 sheets have no signs
};

// Each grid, 通分, an answer key, each preset and each paper once.
constexpr Case kCases[] = {
    {"addition, 5", 13, 0, false, 0, kNoPaper, 3},
    {"addition, 10", 13, 1, false, 0, kNoPaper, 3},
    {"subtraction, 15", 22, 2, false, 0, kNoPaper, 3},
    {"mixed subtraction, 20", 25, 3, false, 0, kNoPaper, 3},
    {"addition, 30", 16, 4, false, 0, kNoPaper, 3},
    {"common denominator, 10", 38, 1, false, 0, kNoPaper, 2},
    {"common denominator, 30", 37, 4, false, 0, kNoPaper, 2},
    {"answer key, 20", 13, 3, true, 0, kNoPaper, 3},
    {"preset 1", 13, 1, false, 1, kNoPaper, 3},
    {"preset 2", 14, 1, false, 2, kNoPaper, 3},
    {"preset 3", 22, 1, false, 3, kNoPaper, 3},
    {"preset 4", 25, 1, false, 4, kNoPaper, 3},
    {"preset 5", 16, 1, false, 5, kNoPaper, 3},
    {"preset 6", 13, 1, false, 6, kNoPaper, 3},
    {"preset 7", 37, 1, false, 7, kNoPaper, 2},
    {"preset 8", 13, 1, false, 8, kNoPaper, 3},
    {"B5", 13, 2, false, 0, int(Paper::B5), 3},
    {"A3", 22, 4, false, 0, int(Paper::A3), 3},
    {"B4", 25, 3, false, 0, int(Paper::B4), 3},
    {"Letter", 16, 1, false, 0, int(Paper::Letter), 3},
    {"Legal", 38, 4, false, 0, int(Paper::Legal), 2},
};

}  // namespace

// Renderer is used as a test column, so it must be a registered metatype for QTest::addColumn and
// QFETCH.
Q_DECLARE_METATYPE(Renderer)

// Sheets from our PDF output against the same sheets drawn by the painter onto
// a PDF of Qt's own making: ours rendered at 100 dpi by poppler and by
// Ghostscript (the CUPS path's renderer) must show the drawing the painter's
// shows in poppler (Ghostscript draws the images of Qt's PDFs without
// smoothing); the files are sound, with subset fonts and the pictures' Type 3 font.
class TestPageRenderings : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    installFontSubstitutions();
    // Every case's PDFs and PNGs live in this one directory, which is shared across all rows.
    QVERIFY(dir_.isValid());
  }

  void pagesMatchThePainter_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<Renderer>("renderer");
    // Two rows per case, poppler first, so the pair runs on the same index one after the other and
    // shares that index's files.
    for (int i = 0; i < int(std::size(kCases)); ++i) {
      QTest::addRow("%s, poppler", kCases[i].name) << i << Renderer::Poppler;
      QTest::addRow("%s, Ghostscript", kCases[i].name) << i << Renderer::Ghostscript;
    }
  }
  void pagesMatchThePainter() {
    QFETCH(int, index);
    QFETCH(Renderer, renderer);
    const Case& c = kCases[index];
    SheetSettings settings;
    // These settings are the same for every case; only answerKey, the preset and the grid come
    // from the row.
    settings.maxWhole = 50;
    settings.answers = true;
    settings.answerKey = c.answerKey;
    settings.pagePreset = c.preset;
    // perSheet in kCases ranges from 0 to 4, and the result is dereferenced as it stands.
    settings.grid = *problemsPerSheetGrid(c.perSheet);
    // For example, the "A3" row gives Paper::A3, while every kNoPaper row passes nullopt and gets
    // the preset's paper or A4.
    const std::optional<Paper> paper = c.paper == kNoPaper ? std::nullopt : std::optional(Paper(c.paper));
    const PdfPageSetup page = pdfFilePageFor(paper, c.preset);

    // Names depend only on the case index, not the renderer, which is what lets the second row of
    // a pair find the first row's files.
    const QString stem = dir_.filePath(QStringLiteral("case-%1").arg(index));
    const QString pdfPath = stem + QStringLiteral(".pdf");
    const QString qtPdfPath = stem + QStringLiteral("-painter.pdf");
    // Only the first row of a case prints; the second sees pdfPath and goes straight to rendering.
    if (!QFile::exists(pdfPath)) {
      {
        test::SeededStart start(kSeed);
        GlyphSelector glyphs;
        PdfPrinter printer(page, std::make_unique<PdfFileDestination>(pdfPath.toStdString()), systemFonts());
        const PrintOutcome outcome = printCategory(start.banks, start.state, glyphs, c.category, settings, printer);
        QVERIFY2(outcome.ok(), outcome.message.c_str());
      }
      // A fresh start with the same seed, so the painter draws the same problems the PDF run drew;
      // otherwise the pixel comparison would be between different sheets.
      test::SeededStart start(kSeed);
      GlyphSelector glyphs;
      QtPdfPrinter painted(qtPdfPath, page);
      const PrintOutcome outcome = printCategory(start.banks, start.state, glyphs, c.category, settings, painted);
      QVERIFY2(outcome.ok(), outcome.message.c_str());
    }

    // An answer key adds a second page after the sheet.
    const int pages = c.answerKey ? 2 : 1;
    QCOMPARE(test_support::pdfPageCount(pdfPath), pages);
    const QString rendererName = renderer == Renderer::Poppler ? QStringLiteral("poppler") : QStringLiteral("gs");
    for (int pageNumber = 1; pageNumber <= pages; ++pageNumber) {
      const QString pngStem = stem + QStringLiteral("-%1-%2").arg(rendererName).arg(pageNumber);
      const QImage fromPdf = renderPage(renderer, pdfPath, pngStem + QStringLiteral("-pdf"), pageNumber);
      const QImage fromPainter = renderPage(renderer, qtPdfPath, pngStem + QStringLiteral("-painter"), pageNumber);
      QVERIFY(!fromPdf.isNull() && !fromPainter.isNull());
      QCOMPARE(fromPdf.size(), fromPainter.size());
      // The comparison runs both ways: the first count is ink only the painter drew, the second is
      // ink only our PDF has, as the message words them.
      const int missing = differingPixels(fromPainter, fromPdf);
      const int extra = differingPixels(fromPdf, fromPainter);
      // Any difference turns off auto-removal so the PNGs named in the failure message survive the
      // test.
      if (missing + extra > 0) dir_.setAutoRemove(false);
      QVERIFY2(
          missing == 0 && extra == 0,
          qPrintable(QStringLiteral("page %1: %2 pixels drawn only by the painter, %3 only in the PDF (images in %4)")
                         .arg(pageNumber)
                         .arg(missing)
                         .arg(extra)
                         .arg(dir_.path())));
    }
    // What follows depends only on the PDF file, so it runs once per case, on the poppler row.
    if (renderer == Renderer::Ghostscript) return;

    const auto check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdfPath});
    QVERIFY2(check.ran, qPrintable(check.output));
    // Each font a subset of a TrueType font embedded as a CID font, and the pictures' Type 3 font.
    const QStringList fontLines = runTool(QStringLiteral("pdffonts"), {pdfPath}).output.split(QLatin1Char('\n'));
    int embedded = 0;
    int pictureFonts = 0;
    // mid(2) skips pdffonts' heading line and its line of dashes.
    for (const QString& line : fontLines.mid(2)) {
      if (line.trimmed().isEmpty()) continue;
      // Columns read: Type 3, custom encoding, embedded, not a subset, with a ToUnicode map; that
      // combination is the pictures' font.
      if (line.contains(QRegularExpression(QStringLiteral("Type 3\\s+Custom\\s+yes\\s+no\\s+yes")))) {
        ++pictureFonts;
        continue;
      }
      ++embedded;
      // Every other font must be a CID TrueType font with Identity-H encoding that is embedded,
      // subset and has a ToUnicode map.
      QVERIFY2(line.contains(QStringLiteral("CID TrueType")) &&
                   line.contains(QRegularExpression(QStringLiteral("Identity-H\\s+yes\\s+yes\\s+yes"))),
               qPrintable(line));
      // A subset name carries a six-letter tag before '+', so the part before '+' must be exactly
      // six characters long.
      QVERIFY2(line.section(QLatin1Char('+'), 0, 0).size() == 6, qPrintable(line));
    }
    // 3 fonts for the arithmetic sheets and 2 for 通分, which has no signs.
    QCOMPARE(embedded, c.fonts);
    QCOMPARE(pictureFonts, 1);
  }

 private:
  QTemporaryDir dir_;
};

QTEST_MAIN(TestPageRenderings)
#include "test_page_renderings.moc"
