// SPDX-License-Identifier: MIT
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <memory>

#include "canvas/canvas.h"
#include "output/system_fonts.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_font.h"
#include "qt/font_mapping.h"

using namespace tolvane::print;

namespace {

// Checks that findFontFile and PdfFont agree with what Qt would draw. Each worksheet font name
// must resolve to the family Qt maps it to, and its ascent and shaped advances must match
// QFontMetrics on a 1200 dpi QPdfWriter. An embedded subset must pass qpdf, pdffonts, pdftotext
// and pdftoppm. Font lookup is also tested in child processes of this same executable, started
// with --find-font-file, so it runs before any Qt application exists and under a HOME and
// environment the test chooses. ToolRun carries a child's exit code and its two output streams;
// main answers the child option before creating QGuiApplication.
struct ToolRun {
  int exitCode = -1;
  QString output;
  QString errors;
};

// Waits up to 30 s. A timeout or a crash returns a default ToolRun (exit code -1, no text), so
// callers that require exit code 0 fail. Standard output and errors are read apart so tests can
// demand silent errors.
ToolRun runTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) return {};
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// A PDF of one A4 page that shows `text` in `font` at `size` points from (10, 400).
std::string onePageDocument(PdfFont& font, const QString& text, int size) {
  // All six ids are reserved up front so every object can refer to ones written after it.
  PdfDocument document;
  const int catalog = document.reserveObject();
  const int pages = document.reserveObject();
  const int page = document.reserveObject();
  const int content = document.reserveObject();
  const int fontId = document.reserveObject();
  const int info = document.reserveObject();

  // Each glyph id becomes two big-endian bytes, the two-byte codes Identity-H uses; for example,
  // id 0x1234 becomes bytes 0x12 then 0x34.
  std::string glyphIds;
  for (const PdfFont::Glyph& glyph : font.shape(text.toStdString())) {
    glyphIds.push_back(static_cast<char>(glyph.id >> 8));
    glyphIds.push_back(static_cast<char>(glyph.id & 0xFF));
  }
  // Text starts 10 pt from the left and 400 pt up from the bottom of the 595×842 page; the ink
  // check later turns that height into image rows.
  std::string show = "BT /F1 " + std::to_string(size) + " Tf 10 400 Td ";
  pdf::appendHex(show, glyphIds);
  show += " Tj ET";
  // The font is written after shaping; across this function the test sees used() turn from false
  // to true.
  document.addStream(content, "", show);
  font.write(document, fontId);

  const auto ref = [](int id) { return std::to_string(id) + " 0 R"; };
  document.addObject(catalog, "<< /Type /Catalog /Pages " + ref(pages) + " >>");
  document.addObject(pages, "<< /Type /Pages /Kids [" + ref(page) + "] /Count 1 >>");
  document.addObject(page, "<< /Type /Page /Parent " + ref(pages) +
                               " /MediaBox [0 0 595 842] /Resources << /Font << /F1 " + ref(fontId) +
                               " >> >> /Contents " + ref(content) + " >>");
  document.addObject(info, "<< /Producer (test_pdf_font) >>");
  return document.finish(catalog, info);
}

// Run as `test_pdf_font --find-font-file NAME`, the test program looks the
// font up before any Qt application exists, as the headless PDF run does.
constexpr char kFindFontFileOption[] = "--find-font-file";

// True only when the file opened and every byte was written.
bool writeFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// These columns and the rows below are shared by several data functions; each row pairs a
// worksheet font name with the family it must resolve to.
void addWorksheetFontColumns() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("family");
}

void addWorksheetFontRows() {
  QTest::newRow("answer digits") << QStringLiteral("FC数字書体05") << QStringLiteral("BIZ UDGothic");
  QTest::newRow("operation sign") << QStringLiteral("FA教科書M") << QStringLiteral("BIZ UDMincho");
  QTest::newRow("proportional label") << QStringLiteral("ＭＳ Ｐゴシック") << QStringLiteral("BIZ UDPGothic");
}

}  // namespace

// Slots are defined out of line below; main runs this object under a QGuiApplication with
// AA_Use96Dpi set.
class TestPdfFont : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();

  void findsTheFamilyThePainterDraws_data();
  void findsTheFamilyThePainterDraws();
  void otherNamesAreLookedUpAsFamilies();
  void findsTheFileWithoutAQtApplication();
  void knownFilesAreWhatFontconfigFinds_data();
  void knownFilesAreWhatFontconfigFinds();
  void aRuleOfTheUsersWins();

  void ascentIsQtsAscentOnAPrinter_data();
  void ascentIsQtsAscentOnAPrinter();
  void shapedAdvancesAddUpToQtsWidth_data();
  void shapedAdvancesAddUpToQtsWidth();
  void canDrawOnlyWhatTheFontHas_data();
  void canDrawOnlyWhatTheFontHas();

  void unreadableFileIsAPrintError_data();
  void unreadableFileIsAPrintError();

  void embeddedSubsetReadsBackAsTheText_data();
  void embeddedSubsetReadsBackAsTheText();

 private:
  // Returns null when findFontFile finds nothing, so every caller QVERIFYs the result before use.
  std::unique_ptr<PdfFont> openFont(const QString& name);

  // Keeps the QPdfWriter's output in memory; only the writer as a paint device matters, never its
  // bytes.
  QBuffer pdfSink_;
  std::unique_ptr<QPdfWriter> printer_;  // stands for the high-resolution printer the painter draws on
};

void TestPdfFont::initTestCase() {
  // The sink must be open before the writer is built on it.
  QVERIFY(pdfSink_.open(QIODevice::WriteOnly));
  printer_ = std::make_unique<QPdfWriter>(&pdfSink_);
  // At 1200 dpi, pixel sizes given to QFontMetrics are printer pixels, the unit PdfFont::ascent is
  // compared in.
  printer_->setResolution(1200);
}

std::unique_ptr<PdfFont> TestPdfFont::openFont(const QString& name) {
  const std::optional<FontFile> file = findFontFile(name.toStdString());
  if (!file) return nullptr;
  return std::make_unique<PdfFont>(*file);
}

void TestPdfFont::findsTheFamilyThePainterDraws_data() {
  addWorksheetFontColumns();
  addWorksheetFontRows();
}

void TestPdfFont::findsTheFamilyThePainterDraws() {
  QFETCH(QString, name);
  QFETCH(QString, family);
  const std::optional<FontFile> file = findFontFile(name.toStdString());
  QVERIFY(file);
  // The found family must equal both Qt's mapping of the name and the expected literal, so the PDF
  // and the painter use one face.
  QCOMPARE(QString::fromStdString(file->family), mappedFontFamily(name));
  QCOMPARE(QString::fromStdString(file->family), family);
  QVERIFY2(QFile::exists(QFile::decodeName(QByteArray::fromStdString(file->path))), file->path.c_str());
  // The regular face, not the bold one installed beside it.
  QVERIFY2(!QString::fromStdString(file->path).contains(QStringLiteral("Bold")), file->path.c_str());
  // A PdfFont built from the found file reports the same family.
  QCOMPARE(QString::fromStdString(PdfFont(*file).family()), family);
}

void TestPdfFont::otherNamesAreLookedUpAsFamilies() {
  // A real family name that is not a worksheet name is taken as it is and found under its own
  // file.
  const std::optional<FontFile> mincho = findFontFile("BIZ UDPMincho");
  QVERIFY(mincho);
  QCOMPARE(mincho->family, std::string("BIZ UDPMincho"));
  QVERIFY2(QString::fromStdString(mincho->path).endsWith(QStringLiteral("BIZUDPMincho-Regular.ttf")),
           mincho->path.c_str());
  // fontconfig offers some other font for any name; that one is not taken.
  QVERIFY(!findFontFile("No Such Font"));
  // Neither an unknown name nor this worksheet-style name with no match takes fontconfig's
  // fallback; both give nullopt.
  QVERIFY(!findFontFile("ＭＳ 明朝"));
}

void TestPdfFont::findsTheFileWithoutAQtApplication() {
  const QString name = QStringLiteral("FC数字書体05");
  // The child is this very executable, and main answers the option before any QGuiApplication
  // exists.
  const ToolRun child =
      runTool(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kFindFontFileOption), name});
  // The child prints the path with fputs and no newline, so its output equals the parent's path
  // exactly.
  QVERIFY2(child.exitCode == 0 && child.errors.isEmpty(), qPrintable(child.errors));
  QCOMPARE(child.output, QFile::decodeName(QByteArray::fromStdString(findFontFile(name.toStdString())->path)));
}

namespace {

// The file the program finds for `name` in a fresh process with this home and environment.
QString fileFoundInChild(const QString& name, const QString& home, const QStringList& variables = {}) {
  // Removing fontconfig's location variables leaves HOME and the given variables as the only
  // things steering the child's lookup.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "XDG_CONFIG_HOME"})
    environment.remove(QString::fromLatin1(variable));
  environment.insert(QStringLiteral("HOME"), home);
  for (const QString& variable : variables)
    environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
  const ToolRun child =
      runTool(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kFindFontFileOption), name}, environment);
  // A failed child yields text starting "(none: ", which fails the callers' file checks and shows
  // the child's errors.
  return child.exitCode == 0 ? child.output : QStringLiteral("(none: %1)").arg(child.errors);
}

}  // namespace

void TestPdfFont::knownFilesAreWhatFontconfigFinds_data() {
  addWorksheetFontColumns();
  addWorksheetFontRows();
}

// Without a configuration of the user's own the program takes the packages'
// known files; fontconfig, made to decide with the system's configuration, finds the same.
void TestPdfFont::knownFilesAreWhatFontconfigFinds() {
  QFETCH(QString, name);
  QTemporaryDir home;
  // An empty home means the user has no fontconfig configuration of their own.
  const QString known = fileFoundInChild(name, home.path());
  // The only difference from the first child is FONTCONFIG_FILE, and both children must name the
  // same file.
  const QString fontconfig = fileFoundInChild(name, home.path(), {QStringLiteral("FONTCONFIG_FILE=fonts.conf")});
  QVERIFY2(QFile::exists(known), qPrintable(known));
  QCOMPARE(known, fontconfig);
}

// A user's fontconfig rule that sends our first family elsewhere is obeyed.
void TestPdfFont::aRuleOfTheUsersWins() {
  // A fresh HOME makes this rule the user's only fontconfig configuration.
  QTemporaryDir home;
  QVERIFY(QDir(home.path()).mkpath(QStringLiteral(".config/fontconfig")));
  // The rule strongly reassigns the pattern family BIZ UDGothic to BIZ UDPGothic.
  QVERIFY(writeFile(home.filePath(QStringLiteral(".config/fontconfig/fonts.conf")),
                    "<?xml version=\"1.0\"?>\n<fontconfig><match target=\"pattern\">"
                    "<test name=\"family\"><string>BIZ UDGothic</string></test>"
                    "<edit name=\"family\" mode=\"assign\" binding=\"strong\"><string>BIZ UDPGothic</string></edit>"
                    "</match></fontconfig>\n"));
  // FC数字書体05 resolves to BIZ UDGothic by the rows above, so obeying the rule yields BIZ
  // UDPGothic's file.
  const QString found = fileFoundInChild(QStringLiteral("FC数字書体05"), home.path());
  QVERIFY2(found.endsWith(QStringLiteral("/BIZUDPGothic-Regular.ttf")), qPrintable(found));
}

void TestPdfFont::ascentIsQtsAscentOnAPrinter_data() {
  addWorksheetFontColumns();
  addWorksheetFontRows();
}

void TestPdfFont::ascentIsQtsAscentOnAPrinter() {
  QFETCH(QString, name);
  const std::unique_ptr<PdfFont> font = openFont(name);
  QVERIFY(font);
  // The QFont uses the mapped family so both sides measure the same face.
  QFont qtFont(mappedFontFamily(name));
  // Every size the worksheets use and more; 179, 204 and 229 px land exactly on half a pixel in 1/64 steps.
  for (int pixelSize = 1; pixelSize <= 400; ++pixelSize) {
    qtFont.setPixelSize(pixelSize);
    // Measured on the 1200 dpi writer, the paint device the painter draws on.
    const int expected = QFontMetrics(qtFont, printer_.get()).ascent();
    // Sizes must match exactly; the first differing size fails with both values.
    if (font->ascent(pixelSize) != expected)
      QFAIL(qPrintable(
          QStringLiteral("%1 px: ascent %2, Qt gives %3").arg(pixelSize).arg(font->ascent(pixelSize)).arg(expected)));
  }
}

void TestPdfFont::shapedAdvancesAddUpToQtsWidth_data() {
  addWorksheetFontColumns();
  QTest::addColumn<QString>("text");
  const QStringList texts{QStringLiteral("(12)"),      QStringLiteral("(30)"), QStringLiteral("47"),
                          QStringLiteral("+"),         QStringLiteral("-"),    QStringLiteral("名前"),
                          QStringLiteral("1234567890")};
  const QList<std::pair<QString, QString>> fonts{{QStringLiteral("FC数字書体05"), QStringLiteral("BIZ UDGothic")},
                                                 {QStringLiteral("FA教科書M"), QStringLiteral("BIZ UDMincho")},
                                                 {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("BIZ UDPGothic")}};
  // 3 fonts times 7 texts gives 21 rows, each named by family and text.
  for (const auto& [name, family] : fonts)
    for (const QString& text : texts)
      QTest::newRow(qPrintable(family + QLatin1Char(' ') + text)) << name << family << text;
}

void TestPdfFont::shapedAdvancesAddUpToQtsWidth() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  const std::unique_ptr<PdfFont> font = openFont(name);
  QVERIFY(font);
  std::int64_t advance = 0;
  for (const PdfFont::Glyph& glyph : font->shape(text.toStdString())) {
    // Glyph id 0 is the missing glyph, so every character must map to a real glyph.
    QVERIFY(glyph.id != 0);
    advance += glyph.advance;
  }
  QFont qtFont(mappedFontFamily(name));
  for (const int pixelSize : {50, 97, 140, 211, 333}) {
    qtFont.setPixelSize(pixelSize);
    const double expected = QFontMetricsF(qtFont, printer_.get()).horizontalAdvance(text);
    // Font units are scaled to pixels; for example, 2048 units with unitsPerEm 2048 at 50 px gives
    // 50 px. Up to 1 px of difference from Qt's measure is allowed.
    const double actual = double(advance) * pixelSize / font->unitsPerEm();
    QVERIFY2(qAbs(actual - expected) <= 1.0,
             qPrintable(QStringLiteral("%1 px: %2, Qt gives %3").arg(pixelSize).arg(actual).arg(expected)));
  }
}

void TestPdfFont::canDrawOnlyWhatTheFontHas_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("drawable");
  const QStringList names{QStringLiteral("FC数字書体05"), QStringLiteral("FA教科書M"),
                          QStringLiteral("ＭＳ Ｐゴシック")};
  for (const QString& name : names) {
    QTest::newRow(qPrintable(name + QStringLiteral(" digits"))) << name << QStringLiteral("0123456789") << true;
    QTest::newRow(qPrintable(name + QStringLiteral(" signs"))) << name << QStringLiteral("(12)+-×÷=") << true;
    QTest::newRow(qPrintable(name + QStringLiteral(" 名前"))) << name << QStringLiteral("名前") << true;
    // U+10FFFD, a private use character, is not in these fonts.
    QTest::newRow(qPrintable(name + QStringLiteral(" private use plane")))
        << name << QString::fromUcs4(U"\U0010FFFD") << false;
    // One undrawable character makes the whole string undrawable, even though the digits before it
    // could be drawn.
    QTest::newRow(qPrintable(name + QStringLiteral(" emoji after digits")))
        << name << QString::fromUcs4(U"12\U0001F600") << false;
  }
}

void TestPdfFont::canDrawOnlyWhatTheFontHas() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(bool, drawable);
  const std::unique_ptr<PdfFont> font = openFont(name);
  QVERIFY(font);
  QCOMPARE(font->canDraw(text.toStdString()), drawable);
}

void TestPdfFont::unreadableFileIsAPrintError_data() {
  QTest::addColumn<QByteArray>("contents");  // empty: no file at all
  QTest::newRow("missing file") << QByteArray();
  QTest::newRow("text file") << QByteArray("not a font\n");
}

void TestPdfFont::unreadableFileIsAPrintError() {
  QFETCH(QByteArray, contents);
  QTemporaryDir dir;
  // A non-ASCII file name checks that the path survives encodeName and appears unchanged in the
  // message.
  const QString path = dir.filePath(QStringLiteral("フォント.ttf"));
  // Empty contents means no file is created, which gives the missing-file case.
  if (!contents.isEmpty()) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
  }
  FontFile file;
  file.path = QFile::encodeName(path).toStdString();
  file.family = "BIZ UDGothic";
  // Construction must throw PrintError; QFAIL is reached only if it does not. The message must
  // name both the family and the path.
  try {
    const PdfFont font(file);
    QFAIL("no error");
  } catch (const PrintError& error) {
    QCOMPARE(QString::fromUtf8(error.what()),
             QStringLiteral("フォント「BIZ UDGothic」を読み込めません（%1）。").arg(path));
  }
}

void TestPdfFont::embeddedSubsetReadsBackAsTheText_data() {
  addWorksheetFontColumns();
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("glyphCount");
  // 21 characters give 21 glyphs, and the next two rows likewise give one glyph per character (8
  // and 22).
  QTest::newRow("answer digits") << QStringLiteral("FC数字書体05") << QStringLiteral("BIZ UDGothic")
                                 << QStringLiteral("(12)+47-30=0123456789") << 21;
  QTest::newRow("operation sign") << QStringLiteral("FA教科書M") << QStringLiteral("BIZ UDMincho")
                                  << QStringLiteral("名前×÷(30)") << 8;
  QTest::newRow("proportional label") << QStringLiteral("ＭＳ Ｐゴシック") << QStringLiteral("BIZ UDPGothic")
                                      << QStringLiteral("名前(12)0123456789ABCxyz") << 22;
  // "fi" is one glyph for two characters, か with a combining voiced mark one glyph for both.
  QTest::newRow("ligature and composed kana") << QStringLiteral("ＭＳ Ｐゴシック") << QStringLiteral("BIZ UDPGothic")
                                              << QStringLiteral("officeか\u3099き") << 7;
}

void TestPdfFont::embeddedSubsetReadsBackAsTheText() {
  QFETCH(QString, family);
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(int, glyphCount);
  const std::unique_ptr<PdfFont> font = openFont(name);
  QVERIFY(font);
  // Nothing is marked used before the font is written into a document.
  QVERIFY(!font->used());
  QCOMPARE(int(font->shape(text.toStdString()).size()), glyphCount);
  constexpr int kSize = 20;
  const std::string pdf = onePageDocument(*font, text, kSize);
  QVERIFY(font->used());
  // Without the unused glyphs the whole file is under 1 % of the installed font.
  const qint64 fontFileSize =
      QFileInfo(QFile::decodeName(QByteArray::fromStdString(findFontFile(name.toStdString())->path))).size();
  // For example, a 4 MB font file must leave the whole PDF under 40 KB.
  QVERIFY2(qint64(pdf.size()) < fontFileSize / 100, qPrintable(QString::number(pdf.size())));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("font.pdf"));
  QVERIFY(writeFile(path, pdf));

  const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
  QVERIFY2(check.exitCode == 0 && check.errors.isEmpty(), qPrintable(check.output + check.errors));

  const ToolRun fonts = runTool(QStringLiteral("pdffonts"), {path});
  QVERIFY2(fonts.exitCode == 0 && fonts.errors.isEmpty(), qPrintable(fonts.errors));
  // The base font name is the family without spaces, such as BIZUDGothic, behind a
  // six-capital-letter subset tag.
  const QString baseFont = QString(family).remove(QLatin1Char(' '));
  const QRegularExpression embeddedSubset(QStringLiteral("^[A-Z]{6}\\+%1 +CID TrueType +Identity-H +yes +yes +yes ")
                                              .arg(QRegularExpression::escape(baseFont)),
                                          QRegularExpression::MultilineOption);
  QVERIFY2(embeddedSubset.match(fonts.output).hasMatch(), qPrintable(fonts.output));

  const ToolRun extracted = runTool(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  QVERIFY2(extracted.errors.isEmpty(), qPrintable(extracted.errors));
  // Extracting the text must give back the input, including the ligature and the composed kana,
  // whose single glyphs stand for two characters each.
  QCOMPARE(extracted.output.trimmed(), text);

  // The reader spaces the glyphs by the /W widths: the word is as wide as the glyphs' own advances.
  const ToolRun boxes = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  // Only the first word's box is taken; its width is xMax minus xMin, in points.
  const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\""));
  const QRegularExpressionMatch box = word.match(boxes.output);
  QVERIFY2(box.hasMatch(), qPrintable(boxes.output));
  std::int64_t advance = 0;
  for (const PdfFont::Glyph& glyph : font->shape(text.toStdString())) advance += font->width(glyph.id);
  // The sum of the /W widths scaled by 20/unitsPerEm must match the box within 0.01 pt.
  const double expectedWidth = double(advance) * kSize / font->unitsPerEm();
  QCOMPARE_LE(qAbs(box.captured(2).toDouble() - box.captured(1).toDouble() - expectedWidth), 0.01);

  // The glyph outlines are in the subset under their ids in the full font: every glyph shows as ink in its cell.
  constexpr int kDotsPerPoint = 2;
  const QString imageBase = dir.filePath(QStringLiteral("page"));
  const ToolRun render =
      runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(72 * kDotsPerPoint),
                                           QStringLiteral("-gray"), QStringLiteral("-singlefile"), path, imageBase});
  QVERIFY2(render.exitCode == 0 && render.errors.isEmpty(), qPrintable(render.errors));
  const QImage page(imageBase + QStringLiteral(".pgm"));
  QVERIFY(!page.isNull());
  // Image rows count down from the top, so the 400 pt baseline lands at row (842 − 400) × 2 = 884.
  const int baseline = (842 - 400) * kDotsPerPoint;
  // The first glyph cell starts at the text origin, x = 10 pt.
  double left = 10;
  for (const PdfFont::Glyph& glyph : font->shape(text.toStdString())) {
    const double right = left + double(font->width(glyph.id)) * kSize / font->unitsPerEm();
    int ink = 0;
    // Scans from one em above the baseline to a quarter em below it, which is rows 844 to 893 at
    // 20 pt.
    for (int y = baseline - kSize * kDotsPerPoint; y < baseline + kSize * kDotsPerPoint / 4; ++y)
      for (int x = int(left * kDotsPerPoint); x < int(right * kDotsPerPoint); ++x)
        ink += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    QVERIFY2(ink > 0, qPrintable(QStringLiteral("glyph %1 at %2 pt").arg(glyph.id).arg(left)));
    // The next glyph cell starts where this one ends, following the /W widths.
    left = right;
  }
}

int main(int argc, char** argv) {
  // Child mode answers before any QGuiApplication exists: it prints the found path and exits 0, or
  // exits 1 with no output.
  if (argc == 3 && qstrcmp(argv[1], kFindFontFileOption) == 0) {
    const std::optional<FontFile> file = findFontFile(argv[2]);
    if (!file) return 1;
    std::fputs(file->path.c_str(), stdout);
    return 0;
  }
  QGuiApplication app(argc, argv);  // as QTEST_MAIN sets it up
  // Fixes Qt's assumed screen resolution at 96 dpi.
  QGuiApplication::setAttribute(Qt::AA_Use96Dpi, true);
  TestPdfFont test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_pdf_font.moc"
