// SPDX-License-Identifier: MIT
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <variant>

#include "canvas/font_names.h"
#include "canvas/recording.h"
#include "core/categories.h"
#include "output/system_fonts.h"
#include "run/print_run.h"
#include "sheet/sheet_geometry.h"
#include "support/seeded_start.h"
#include "support/std_strings.h"
#include "web/tools/font_subsets.h"
#include "web/web_run.h"
#include "web/web_settings.h"

using namespace tolvane;
using namespace tolvane::print;
using tolvane::web::RunOutput;
using tolvane::web::WebSession;

namespace {

constexpr std::uint64_t kSeed = 31;

// The engine's own run in one call, as `tolvane --trace` makes it, on the same start.
std::string oneCallTrace(test::SeededStart& start, GlyphSelector& glyphs, int button, SheetSettings settings) {
  const PageSize page = presetPageSize(settings.pagePreset).value_or(kTracePage);
  RecordingPrinter printer(page.height, page.width);
  printCategory(start.banks, start.state, glyphs, button, settings, printer);
  return printer.recording().traceText();
}

RunOutput traceOn(int preset) {
  RunOutput output;
  output.kind = RunOutput::Kind::Trace;
  output.pagePreset = preset;
  return output;
}

// Prints up to `sheets` sheets of the session's run, then finishes it.
std::string sheetByCall(WebSession& session, int sheets) {
  for (int i = 0; i < sheets; ++i) {
    const std::string problem = session.printNextSheet();
    if (!problem.empty()) return "failed: " + problem;
  }
  const web::RunResult finished = session.finishRun();
  return finished.problem.empty() ? finished.made : "failed: " + finished.problem;
}

}  // namespace

// The page's session: a run printed a sheet a call is the engine's run made in
// one call; the sheet cursor goes on from run to run and from a stopped run;
// the fonts handed in as bytes make the PDF; what cannot be made is refused
// with the engine's messages.
class WebSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void sheetByCallIsOneRun_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("grid");
    QTest::addColumn<bool>("answerKey");
    QTest::addColumn<int>("preset");
    QTest::newRow("proper fractions") << 16 << 1 << false << 0;
    QTest::newRow("mixed numbers, 30 a sheet, answer keys") << 19 << 4 << true << 0;
    QTest::newRow("通分 on a preset page") << 37 << 2 << false << 5;
  }
  void sheetByCallIsOneRun() {
    QFETCH(int, button);
    QFETCH(int, grid);
    QFETCH(bool, answerKey);
    QFETCH(int, preset);
    SheetSettings settings;
    settings.sheets = 3;
    settings.grid = *problemsPerSheetGrid(grid);
    settings.answerKey = answerKey;
    settings.pagePreset = preset;

    test::SeededStart start(kSeed);
    GlyphSelector glyphs;
    WebSession session(kSeed);
    // Two runs each: the second goes on from the first one's cursor.
    for (int run = 1; run <= 2; ++run) {
      QCOMPARE(session.beginRun(button, settings, traceOn(preset)), std::string());
      QCOMPARE(session.sheetsTotal(), 3);
      const std::string made = sheetByCall(session, 3);
      QCOMPARE(session.running(), false);
      QCOMPARE(made, oneCallTrace(start, glyphs, button, settings));
    }
  }

  void stoppedRunKeepsItsSheets() {
    SheetSettings settings;
    settings.sheets = 5;
    WebSession session(kSeed);
    QCOMPARE(session.beginRun(26, settings, traceOn(0)), std::string());
    const std::string stopped = sheetByCall(session, 2);

    test::SeededStart start(kSeed);
    GlyphSelector glyphs;
    SheetSettings three = settings;
    three.sheets = 3;
    const std::string expected = oneCallTrace(start, glyphs, 26, three);
    // After the stop, the next run's first sheet is the third of one run of three.
    settings.sheets = 1;
    QCOMPARE(session.beginRun(26, settings, traceOn(0)), std::string());
    QCOMPARE(stopped + sheetByCall(session, 1), expected);
  }

  void pdfWithBundledFonts() {
    WebSession session(kSeed);
    for (const auto& [name, characters] : sheetFontCharacters()) {
      const std::optional<FontFile> file = findFontFile(name);
      QVERIFY2(file.has_value(), "the BIZ UD fonts are installed (scripts/install-deps.sh)");
      std::ifstream in(file->path, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), {}};
      session.fonts().add(name, file->family, bytes);
    }
    SheetSettings settings;
    settings.sheets = 2;
    settings.answerKey = true;
    RunOutput output;
    output.paper = Paper::B5;
    QCOMPARE(session.beginRun(35, settings, output), std::string());
    const std::string pdf = sheetByCall(session, 2);
    QVERIFY(pdf.starts_with("%PDF-"));
    QVERIFY(pdf.find("%%EOF") != std::string::npos);
    // The fonts handed in as bytes are embedded: pdffonts lists them, every one embedded.
    QTemporaryFile file;
    QVERIFY(file.open());
    QCOMPARE(file.write(pdf.data(), qint64(pdf.size())), qint64(pdf.size()));
    file.close();
    QProcess pdffonts;
    pdffonts.start(QStringLiteral("pdffonts"), {file.fileName()});
    QVERIFY(pdffonts.waitForFinished(30000));
    const QStringList rows = QString::fromUtf8(pdffonts.readAllStandardOutput()).split('\n').mid(2);
    int bundled = 0;
    for (const QString& row : rows) {
      if (!row.contains(QStringLiteral("BIZ"))) continue;
      ++bundled;
      QVERIFY2(row.contains(QStringLiteral(" yes ")), qPrintable(row));
    }
    QVERIFY(bundled > 0);
  }

  // The page's fonts are cut down to what a page run prints: an answer key of
  // every category (its caption under the heading) is made with them.
  void everyKeyWithThePagesFonts() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path fonts = folder.path().toStdString();
    WebSession session(kSeed);
    for (const web::ShippedFont& font : web::writeFontSubsets(fonts, "fonts")) {
      std::ifstream in(fonts / std::filesystem::path(font.file).filename(), std::ios::binary);
      session.fonts().add(font.name, font.family, std::string{std::istreambuf_iterator<char>(in), {}});
    }
    SheetSettings settings;
    settings.sheets = 1;
    settings.answerKey = true;
    for (const CategoryInfo& category : categories()) {
      QCOMPARE(session.beginRun(category.button, settings, RunOutput{}), std::string());
      const std::string pdf = sheetByCall(session, 1);
      QVERIFY2(pdf.starts_with("%PDF-"), pdf.c_str());
    }
  }

  // The settings as the page sends them, one JSON object: every field the page has is read by
  // its name, and one missing, of the wrong kind or out of range makes nothing.
  void settingsObject_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("problem");  // empty when read
    const QString whole =
        QStringLiteral(R"({"paper":2,"maxDen":12,"maxAnswerDen":30,"sheets":3,"maxWhole":9,"perSheet":3,"reduced":2,)"
                       R"("nameLine":false,"answers":true,"answerKey":true})");
    QTest::newRow("every field") << whole << QString();
    QTest::newRow("spaces and another order")
        << QStringLiteral(
               " { \"answerKey\" : true , \"answers\":true,\"nameLine\":false,\"reduced\":2,"
               "\"perSheet\":3,\"maxWhole\":9,\"sheets\":3,\"maxAnswerDen\":30,\"maxDen\":12 } ")
        << QString();
    QTest::newRow("no maxDen") << QString(whole).replace(QStringLiteral("\"maxDen\":12,"), QString())
                               << QStringLiteral("「問題最大分母」の設定がありません。");
    QTest::newRow("maxDen out of range") << QString(whole).replace(QStringLiteral(":12"), QStringLiteral(":41"))
                                         << QStringLiteral("問題最大分母は 3 から 40 までの数にしてください。");
    QTest::newRow("sheets as text") << QString(whole).replace(QStringLiteral(":3,\"max"),
                                                              QStringLiteral(":\"3\",\"max"))
                                    << QStringLiteral("作成枚数は 1 から 100 までの数にしてください。");
    QTest::newRow("maxWhole a fraction") << QString(whole).replace(QStringLiteral(":9"), QStringLiteral(":9.5"))
                                         << QStringLiteral("最大整数は 2 から 50 までの数にしてください。");
    QTest::newRow("sheets beyond int") << QString(whole).replace(QStringLiteral(":3,\"max"),
                                                                 QStringLiteral(":4294967297,\"max"))
                                       << QStringLiteral("作成枚数は 1 から 100 までの数にしてください。");
    QTest::newRow("perSheet out of range")
        << QString(whole).replace(QStringLiteral("\"perSheet\":3"), QStringLiteral("\"perSheet\":5"))
        << QStringLiteral("１枚あたりの選び方が正しくありません。");
    QTest::newRow("nameLine a number") << QString(whole).replace(QStringLiteral(":false"), QStringLiteral(":0"))
                                       << QStringLiteral("名前の選び方が正しくありません。");
    QTest::newRow("not an object") << QStringLiteral("[1,2]") << QStringLiteral("設定を読めませんでした。");
    QTest::newRow("cut short") << whole.left(40) << QStringLiteral("設定を読めませんでした。");
    QTest::newRow("nested") << QString(whole).replace(QStringLiteral(":2,"), QStringLiteral(":{},"))
                            << QStringLiteral("設定を読めませんでした。");
  }
  void settingsObject() {
    QFETCH(QString, json);
    QFETCH(QString, problem);
    const auto read = web::settingsFromJson(json.toStdString());
    if (!problem.isEmpty()) {
      QVERIFY(std::holds_alternative<std::string>(read));
      QCOMPARE(test::qs(std::get<std::string>(read)), problem);
      return;
    }
    if (const auto* refused = std::get_if<std::string>(&read)) QFAIL(refused->c_str());
    const SheetSettings& settings = std::get<SheetSettings>(read);
    QCOMPARE(settings.maxDen, 12);
    QCOMPARE(settings.maxAnswerDen, 30);
    QCOMPARE(settings.sheets, 3);
    QCOMPARE(settings.maxWhole, 9);
    QCOMPARE(settings.grid, (SheetGrid{10, 2}));
    QCOMPARE(settings.reductionFilter, 2);
    QVERIFY(!settings.nameLine);
    QVERIFY(settings.answers);
    QVERIFY(settings.answerKey);
  }

  void refusals() {
    WebSession session(kSeed);
    SheetSettings settings;
    settings.maxDen = kMaxDenSetting.high + 1;
    QCOMPARE(test::qs(session.beginRun(10, settings, traceOn(0))),
             QStringLiteral("問題最大分母は 3 から 40 までの数にしてください。"));
    QVERIFY(!session.running());
    QVERIFY(!session.beginRun(99, SheetSettings{}, traceOn(0)).empty());
    QVERIFY(!session.running());
    QVERIFY(!session.beginRun(10, SheetSettings{}, traceOn(kPagePresetCount)).empty());
    QVERIFY(!session.running());
    // Without fonts a PDF cannot be made: the PDF writer's message, and nothing started.
    QVERIFY(test::qs(session.beginRun(10, SheetSettings{}, RunOutput{})).contains(QStringLiteral("フォント")));
    QVERIFY(!session.running());
    // No problem matches: the engine's message, and nothing made.
    settings = SheetSettings{};
    settings.maxDen = 3;
    settings.maxAnswerDen = 3;
    QCOMPARE(session.beginRun(17, settings, traceOn(0)), std::string());
    QVERIFY(test::qs(session.printNextSheet()).startsWith(QStringLiteral("いまの設定に合う問題がありません")));
    QVERIFY(!session.running());
    QCOMPARE(session.finishRun().made, std::string());
  }
};

QTEST_GUILESS_MAIN(WebSessionTest)
#include "test_web_session.moc"
