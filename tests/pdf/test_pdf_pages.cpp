// SPDX-License-Identifier: MIT
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "canvas/recording.h"
#include "output/pdf_destinations.h"
#include "output/system_fonts.h"
#include "pdf/pdf_printer.h"
#include "qt/font_mapping.h"
#include "run/print_run.h"
#include "sheet/sheet_geometry.h"
#include "support/seeded_start.h"
#include "support/surface_test_support.h"

using namespace tolvane;
using namespace tolvane::print;
using tolvane::print::testing::runTool;

namespace {

constexpr int kSeed = 20261217;

// The digits of each problem and of each answer of a sheet's recording, in the
// order drawn: a problem from its label's bracket on, an answer from its label
// text on, each up to whatever begins next.
struct TraceDigits {
  std::vector<std::string> problems;
  std::vector<std::string> answers;
};

TraceDigits traceDigits(const std::vector<TraceOp>& ops) {
  TraceDigits digits;
  std::string* current = nullptr;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const TraceOp& op = ops[i];
    const bool picture = op.type == TraceOp::Type::Picture;
    const bool labelBracket = picture && op.picture == PictureId::OpenParen && i + 1 < ops.size() &&
                              ops[i + 1].type == TraceOp::Type::Picture && ops[i + 1].picture <= PictureId::Digit9;
    const bool answerLabel = op.type == TraceOp::Type::Text && op.text.starts_with("(");
    if (labelBracket) current = &digits.problems.emplace_back();
    if (answerLabel) current = &digits.answers.emplace_back();
    if (current == nullptr) continue;
    if (picture && op.picture <= PictureId::Digit9) current->push_back(char('0' + int(op.picture)));
    if (op.type == TraceOp::Type::Text)
      for (const char c : op.text)
        if (c >= '0' && c <= '9') current->push_back(c);
  }
  return digits;
}

std::string sortedDigits(const QString& text) {
  std::string digits;
  for (const QChar c : text)
    if (c.isDigit()) digits.push_back(char(c.unicode()));
  std::sort(digits.begin(), digits.end());
  return digits;
}

std::string sorted(std::string digits) {
  std::sort(digits.begin(), digits.end());
  return digits;
}

}  // namespace

// Sheets in our PDF output are sound, searchable, tagged PDFs: their text
// reads problem by problem, their structure has an element for each.
class TestPdfPages : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    installFontSubstitutions();
    QVERIFY(dir_.isValid());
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

  // Every problem and every answer reads as its text, problem by problem and
  // then answer by answer, with the digits the drawing shows; each on its own
  // line in pdftotext's layout too.
  void problemsAndAnswersReadInOrder_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("perSheet");
    QTest::addColumn<bool>("answerKey");
    QTest::newRow("mixed numbers, 30") << 16 << 4 << false;
    QTest::newRow("subtraction, 10") << 22 << 1 << false;
    QTest::newRow("common denominator pairs, 20") << 37 << 3 << false;
    QTest::newRow("answer key, 15") << 13 << 2 << true;
  }
  void problemsAndAnswersReadInOrder() {
    QFETCH(int, category);
    QFETCH(int, perSheet);
    QFETCH(bool, answerKey);
    SheetSettings settings;
    settings.maxWhole = 50;
    settings.grid = *problemsPerSheetGrid(perSheet);
    settings.answerKey = answerKey;
    const PdfPageSetup page = defaultPdfFilePage();
    const QString pdfPath = dir_.filePath(QStringLiteral("reading-%1-%2.pdf").arg(category).arg(perSheet));
    {
      test::SeededStart start(kSeed);
      GlyphSelector glyphs;
      PdfPrinter printer(page, std::make_unique<PdfFileDestination>(pdfPath.toStdString()), systemFonts());
      QVERIFY(printCategory(start.banks, start.state, glyphs, category, settings, printer).ok());
    }
    test::SeededStart start(kSeed);
    GlyphSelector glyphs;
    RecordingPrinter recorder(page.height, page.width);
    QVERIFY(printCategory(start.banks, start.state, glyphs, category, settings, recorder).ok());
    const TraceDigits expected = traceDigits(recorder.recording().ops());
    const int problems = settings.grid.rows * settings.grid.columns;
    QCOMPARE(int(expected.problems.size()), answerKey ? 2 * problems : problems);

    // In the content's order (-raw): a page's problems, then its answers (the strip's rows share lines).
    const int pages = answerKey ? 2 : 1;
    std::size_t problem = 0;
    std::size_t answer = 0;
    // "(3) 1 5/6 + 2/9", "(3) 7/24, 11/24": operands as whole numbers and fractions, nothing else.
    const QRegularExpression item(QStringLiteral("\\((\\d+)\\) ([^()\\n]*[^()\\n ])"));
    const QRegularExpression reading(
        QStringLiteral("^\\d+( \\d+/\\d+)?(/\\d+)?(( [+-] |, )\\d+( \\d+/\\d+)?(/\\d+)?)?$"));
    for (int pageNumber = 1; pageNumber <= pages; ++pageNumber) {
      const QString text =
          runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                QStringLiteral("-f"), QString::number(pageNumber), QStringLiteral("-l"),
                                                QString::number(pageNumber), pdfPath, QStringLiteral("-")})
              .output;
      const bool withAnswers = !answerKey || pageNumber == 2;
      int k = 0;
      for (auto match = item.globalMatch(text); match.hasNext(); ++k) {
        const QRegularExpressionMatch found = match.next();
        const bool isAnswer = k >= problems;
        QCOMPARE(found.captured(1).toInt(), (isAnswer ? k - problems : k) + 1);
        // On the key page a problem reads with its answer beside it: "(3) 1 5/6 + 2/9 ＝ 2 1/18".
        const QStringList parts = found.captured(2).split(QStringLiteral(" ＝ "));
        QCOMPARE(parts.size(), answerKey && pageNumber == 2 && !isAnswer ? 2 : 1);
        for (const QString& part : parts) QVERIFY2(reading.match(part).hasMatch(), qPrintable(found.captured(0)));
        const std::string& drawn = isAnswer ? expected.answers.at(answer++) : expected.problems.at(problem++);
        QCOMPARE(sortedDigits(found.captured(0)), sorted(drawn));
      }
      QCOMPARE(k, withAnswers ? 2 * problems : problems);
    }
    QCOMPARE(answer, expected.answers.size());

    // In pdftotext's own layout each problem is a line of its own.
    const QString layout = tolvane::print::testing::pdfText(pdfPath, 1, 1);
    for (int number = 1; number <= problems; ++number)
      QVERIFY2(layout.contains(QRegularExpression(QStringLiteral("(^|\\n)\\(%1\\) [^(\\n]+(\\n|$)").arg(number))),
               qPrintable(layout));
  }

  // A tagged document: marked, in Japanese, its structure a paragraph for each
  // problem and a list item for each answer, each tied to its page's content.
  void documentIsTagged() {
    const QString pdfPath = dir_.filePath(QStringLiteral("tagged.pdf"));
    test::SeededStart start(kSeed);
    GlyphSelector glyphs;
    SheetSettings settings;
    settings.sheets = 2;
    settings.grid = *problemsPerSheetGrid(4);
    PdfPrinter printer(defaultPdfFilePage(), std::make_unique<PdfFileDestination>(pdfPath.toStdString()),
                       systemFonts());
    QVERIFY(printCategory(start.banks, start.state, glyphs, 13, settings, printer).ok());
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdfPath}).output;
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Tagged:\\s+yes"))), qPrintable(info));
    const QString structure = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-struct-text"), pdfPath}).output;
    QCOMPARE(structure.count(QRegularExpression(QStringLiteral("^\\s*Sect\\b"), QRegularExpression::MultilineOption)),
             2);
    QCOMPARE(structure.count(QRegularExpression(QStringLiteral("^\\s*P\\b"), QRegularExpression::MultilineOption)), 60);
    QCOMPARE(structure.count(QRegularExpression(QStringLiteral("^\\s*LI\\b"), QRegularExpression::MultilineOption)),
             60);
    // The last problem's element holds its content.
    QVERIFY2(structure.contains(QStringLiteral("\"(30)")), qPrintable(structure));

    const QString json = runTool(QStringLiteral("qpdf"), {QStringLiteral("--json"), pdfPath}).output;
    QVERIFY(json.contains(QRegularExpression(QStringLiteral("\"/Lang\": \"(u:)?ja\""))));
    QVERIFY(json.contains(QStringLiteral("\"/Marked\": true")));
    const auto check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdfPath});
    QVERIFY2(check.ran, qPrintable(check.output));
  }

 private:
  QTemporaryDir dir_;
};

QTEST_MAIN(TestPdfPages)
#include "test_pdf_pages.moc"
