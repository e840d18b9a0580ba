// SPDX-License-Identifier: MIT
#include <algorithm>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>
#include <QTest>

#include "support/cups_pdf_output.h"
#include "support/pdf_tools.h"
#include "support/pdf_words.h"

using test_support::pdfPageCount;
using test_support::pdfText;
using test_support::runTool;

namespace {

// An exitCode of -1 with empty texts marks a run that did not finish in time, so every exit-code
// check fails for it.
struct Run {
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs the built program with the given arguments and environment and waits up to 120 s; on a
// timeout it returns the default Run.
Run runTolvane(const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TOLVANE_BINARY), arguments);
  if (!process.waitForFinished(120000)) return {};
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// The first page's size in points, from pdfinfo's "Page size:  516 x 729 pts".
QSizeF pdfPageSize(const QString& pdf) {
  // The two capture groups are the width and the height; if pdfinfo prints no match, the result is
  // an invalid QSizeF, -1 × -1, and every size comparison fails.
  const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                                           .match(runTool(QStringLiteral("pdfinfo"), {pdf}).output);
  return size.hasMatch() ? QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()) : QSizeF();
}

// How much of the page's width the first page's words span, from the leftmost to the rightmost.
double wordsSpan(const QString& pdf, double pageWidth) {
  // Returns 0 when no words can be read or there are none, which is below kFilledWidth, so the
  // caller's check fails.
  const auto words = test_support::pdfWords(pdf);
  if (!words || words->empty()) return 0;
  // Starting left at the page width and right at 0 lets the first page-1 word set both; words
  // spanning 30 to 565 points on a 595-point page give 535 / 595 ≈ 0.90.
  double left = pageWidth;
  double right = 0;
  for (const test_support::PdfWord& word : *words) {
    // Only the first page counts; words on later pages are ignored.
    if (word.page != 1) continue;
    left = std::min(left, word.box.left());
    right = std::max(right, word.box.right());
  }
  return (right - left) / pageWidth;
}

// A sheet laid out on the page fills it: its words span more than 80 % of the width.
constexpr double kFilledWidth = 0.8;

// The cups-pdf test queue and its output folder (scripts/cups-test-queue.sh); an empty name without them.
struct CupsPdfQueue {
  QString name;
  QDir output;
};
// When either variable is unset or the folder does not exist, the name is empty and the queue
// tests fail with kNoCupsPdfQueue rather than being skipped.
CupsPdfQueue cupsPdfQueue() {
  const QString name = qEnvironmentVariable("TOLVANE_TEST_PRINTER");
  const QDir output(qEnvironmentVariable("TOLVANE_CUPS_PDF_DIR"));
  if (name.isEmpty() || !output.exists()) return {};
  return {name, output};
}
constexpr const char* kNoCupsPdfQueue =
    "TOLVANE_TEST_PRINTER and TOLVANE_CUPS_PDF_DIR must name the cups-pdf test queue (scripts/cups-test-queue.sh)";

}  // namespace

class HeadlessRunsTest : public QObject {
  Q_OBJECT

 private slots:
  // Exactly 28 lines after trimming, the same count as the category list in
  // everyCategoryPrintsAPage_data; the two sample lines pin the tab-separated number, name and
  // detail.
  void listsTheCategories() {
    const Run run = runTolvane({QStringLiteral("--list-categories")});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.trimmed().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 28);
    QVERIFY(run.out.contains(QStringLiteral("38\t通分\t両分母>最大公約数>１")));
    QVERIFY(run.out.contains(QStringLiteral("22\t異分母引き算\t１と分数繰り下がりあり")));
  }

  // Help and version go to standard output, name the program as `tolvane` whatever
  // path started it, and exit 0 with nothing on standard error.
  void helpAndVersion_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("pattern");
    // (?s) lets .* cross newlines; the help must start with its usage line, hold a --category line
    // and a -v, --version line each indented two spaces, and end right after the last line.
    const QString help =
        QStringLiteral("(?s)^使い方: tolvane \\[オプション\\]\n.*\n  --category <N> .*\n  -v, --version .*\n$");
    // The whole output is "tolvane" and three dotted numbers on one line; nothing else is allowed.
    const QString version = QStringLiteral("^tolvane \\d+\\.\\d+\\.\\d+\n$");
    QTest::newRow("--help") << QStringLiteral("--help") << help;
    QTest::newRow("-h") << QStringLiteral("-h") << help;
    QTest::newRow("--version") << QStringLiteral("--version") << version;
    QTest::newRow("-v") << QStringLiteral("-v") << version;
  }
  void helpAndVersion() {
    QFETCH(QString, option);
    QFETCH(QString, pattern);
    const Run run = runTolvane({option});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(QRegularExpression(pattern).match(run.out).hasMatch(), qPrintable(run.out));
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    // None of these English words may appear, so the text has to be the program's own Japanese;
    // help-all is an unknown option in optionErrorsAreOneLine.
    for (const char* english : {"Usage:", "Options:", "Displays", "help-all"})
      QVERIFY2(!run.out.contains(QLatin1String(english)), english);
  }

  // Options the program does not know, or that lack their value: one Japanese
  // line naming the option, exit 2, nothing on standard output.
  void optionErrorsAreOneLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    QTest::newRow("unknown") << QStringList{QStringLiteral("--bogus")}
                             << QStringLiteral("tolvane: 不明なオプション「--bogus」です（--help で一覧）\n");
    // The message names the option without its "=red" value, and the good options before it do not
    // hide it.
    QTest::newRow("unknown among good ones")
        << QStringList{QStringLiteral("--category"), QStringLiteral("10"), QStringLiteral("--colour=red")}
        << QStringLiteral("tolvane: 不明なオプション「--colour」です（--help で一覧）\n");
    QTest::newRow("--help-all") << QStringList{QStringLiteral("--help-all")}
                                << QStringLiteral("tolvane: 不明なオプション「--help-all」です（--help で一覧）\n");
    QTest::newRow("missing value") << QStringList{QStringLiteral("--category"), QStringLiteral("10"),
                                                  QStringLiteral("--pdf")}
                                   << QStringLiteral("tolvane: --pdf には値が要ります\n");
    // --category followed by another option lacks its value, even though 20 comes later; the
    // message names the first option that lacks one.
    QTest::newRow("missing value before another option")
        << QStringList{QStringLiteral("--category"), QStringLiteral("--pdf"), QStringLiteral("out.pdf"),
                       QStringLiteral("20")}
        << QStringLiteral("tolvane: --category には値が要ります\n");
    QTest::newRow("paper and preset")
        << QStringList{QStringLiteral("--category"), QStringLiteral("10"),       QStringLiteral("--paper"),
                       QStringLiteral("B5"),         QStringLiteral("--preset"), QStringLiteral("1"),
                       QStringLiteral("--pdf"),      QStringLiteral("x.pdf")}
        << QStringLiteral("tolvane: --paper と --preset は一緒に使えません（どちらか一つにしてください）\n");
    // --paper only makes sense for PDF or printer output, so it is refused with --trace.
    QTest::newRow("paper on a trace") << QStringList{QStringLiteral("--category"), QStringLiteral("10"),
                                                     QStringLiteral("--paper=A4"), QStringLiteral("--trace"),
                                                     QStringLiteral("x.txt")}
                                      << QStringLiteral("tolvane: --paper は --pdf か --printer と一緒に使います\n");
    QTest::newRow("value on a switch") << QStringList{QStringLiteral("--version=2")}
                                       << QStringLiteral("tolvane: --version に値は付けられません\n");
  }
  void optionErrorsAreOneLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    const Run run = runTolvane(arguments);
    // Exit 2 is for usage errors, apart from the exit 1 of runs that fail once they have started,
    // as in nothingMatchingPrintsNothing.
    QCOMPARE(run.exitCode, 2);
    // An exact comparison: the single line, with its newline, is the whole of standard error.
    QCOMPARE(run.err, line);
    QCOMPARE(run.out, QString());
  }

  // A usage error prints one line and nothing else happens.
  void usageErrorPrintsNothing() {
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("t.txt"));
    // --sheets 0 is refused before the trace file is created, so no empty trace is left behind.
    const Run run = runTolvane({QStringLiteral("--category"), QStringLiteral("17"), QStringLiteral("--sheets"),
                                QStringLiteral("0"), QStringLiteral("--trace"), trace});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains(QStringLiteral("--sheets")));
    QVERIFY(!QFile::exists(trace));
  }

  void nothingMatchingPrintsNothing() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("none.pdf"));
    // Coprime denominators have a common denominator of at least 6.
    const Run run = runTolvane({QStringLiteral("--category"), QStringLiteral("37"), QStringLiteral("--max-answer-den"),
                                QStringLiteral("3"), QStringLiteral("--pdf"), pdf});
    // The options themselves are valid, so the status is 1, not the 2 of a usage error; the pool
    // is empty and no PDF file is made.
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains(QStringLiteral("問題がありません")));
    QVERIFY(!QFile::exists(pdf));
  }

  // A pool smaller than a sheet is printed all the same, with one line on standard error saying why problems repeat.
  void repeatWarningGoesOn() {
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("t.txt"));
    // --max-den 3 leaves category 15 with the 2 problems the message counts; the run still writes
    // the trace and exits 0.
    const Run run = runTolvane({QStringLiteral("--category"), QStringLiteral("15"), QStringLiteral("--max-den"),
                                QStringLiteral("3"), QStringLiteral("--trace"), trace});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QStringLiteral("この設定では 2 題しかないため、同じ問題がくり返し出ます。\n"));
    QVERIFY(QFile::exists(trace));
    // Without the limit the same category has enough problems, so standard error stays empty; the
    // trace path is reused because the first run's file has already been checked.
    const Run plenty =
        runTolvane({QStringLiteral("--category"), QStringLiteral("15"), QStringLiteral("--trace"), trace});
    QCOMPARE(plenty.exitCode, 0);
    QCOMPARE(plenty.err, QString());
  }

  void sameSeedSameSheets() {
    QTemporaryDir dir;
    // Yields the trace's bytes, or an empty array if the run failed or the file cannot be read, so
    // a failed run can never compare equal to a good one.
    auto trace = [&](const QString& name, const QString& seed) {
      const QString path = dir.filePath(name);
      const Run run =
          runTolvane({QStringLiteral("--category"), QStringLiteral("19"), QStringLiteral("--sheets"),
                      QStringLiteral("2"), QStringLiteral("--seed"), seed, QStringLiteral("--trace"), path});
      QFile file(path);
      return run.exitCode == 0 && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray first = trace(QStringLiteral("a.txt"), QStringLiteral("123"));
    // The trace opens with the page size and then the name picture; two sheets give two endpage
    // lines.
    QVERIFY(first.startsWith("page 6697 4798\npicture name "));
    QCOMPARE(first.count("endpage\n"), 2);
    // The same seed must give byte-identical traces, and a different seed a different one.
    QCOMPARE(trace(QStringLiteral("b.txt"), QStringLiteral("123")), first);
    QVERIFY(trace(QStringLiteral("c.txt"), QStringLiteral("124")) != first);
  }

  void traceOfAPresetIsOnThePresetPage() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.txt"));
    // Preset 1 gives a 3403 × 2494 page, not the 6697 × 4798 page of the run without a preset in
    // sameSeedSameSheets.
    const Run run = runTolvane({QStringLiteral("--category"), QStringLiteral("35"), QStringLiteral("--preset"),
                                QStringLiteral("1"), QStringLiteral("--trace"), path});
    QCOMPARE(run.exitCode, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray trace = file.readAll();
    // The name line of a 3403 × 2494 page: 名前 from W div 4 at H div 30, N = H div 46 high.
    QVERIFY2(trace.startsWith("page 3403 2494\npicture name 623 113 842 186\n"), trace.left(80).constData());
  }

  // A PDF file's page is the paper asked for, or a preset's own paper, and the sheet fills it.
  void pdfOnItsPaper_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QSizeF>("points");
    const auto paper = [](const char* name) { return QStringList{QStringLiteral("--paper"), QLatin1String(name)}; };
    const auto preset = [](int n) { return QStringList{QStringLiteral("--preset"), QString::number(n)}; };
    // Sizes in points at 72 per inch, as pdfinfo reports them.
    const QSizeF a4(595, 842);
    const QSizeF b5(516, 729);  // JIS, 182 × 257 mm
    QTest::newRow("no paper: A4") << QStringList() << a4;
    QTest::newRow("A4") << paper("A4") << a4;
    // Paper names match whatever their case: "b5" here, "LEGAL" below.
    QTest::newRow("b5") << paper("b5") << b5;
    QTest::newRow("A3") << paper("A3") << QSizeF(842, 1191);
    QTest::newRow("B4") << paper("B4") << QSizeF(729, 1032);  // JIS, 257 × 364 mm
    QTest::newRow("letter") << paper("letter") << QSizeF(612, 792);
    QTest::newRow("LEGAL") << paper("LEGAL") << QSizeF(612, 1008);
    // A preset brings its own paper: presets 1 and 7 are B5, and 2 and 8 are A4.
    QTest::newRow("preset 1, MJ3000 B5") << preset(1) << b5;
    QTest::newRow("preset 2, MJ3000 A4") << preset(2) << a4;
    QTest::newRow("preset 7, hp B5") << preset(7) << b5;
    QTest::newRow("preset 8, hp A4") << preset(8) << a4;
  }
  void pdfOnItsPaper() {
    QFETCH(QStringList, options);
    QFETCH(QSizeF, points);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("paper.pdf"));
    const Run run = runTolvane(QStringList{QStringLiteral("--category"), QStringLiteral("35"), QStringLiteral("--seed"),
                                           QStringLiteral("1"), QStringLiteral("--pdf"), pdf} +
                               options);
    QCOMPARE(run.exitCode, 0);
    const QSizeF size = pdfPageSize(pdf);
    // A tolerance of 1 point allows for fractional sizes, such as A4's 595.28 × 841.89 points,
    // that pdfinfo may print.
    QVERIFY2(qAbs(size.width() - points.width()) <= 1 && qAbs(size.height() - points.height()) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    // The width filled by the words shows the sheet was laid out for this paper and not drawn at a
    // smaller paper's size in one corner.
    const double span = wordsSpan(pdf, size.width());
    QVERIFY2(span > kFilledWidth, qPrintable(QString::number(span)));
  }

  // Every sheet of one run lands in the one file, answers included.
  void pdfEndToEnd() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
    // Three sheets of 15 problems each make three pages; the text is taken with 3 as both page
    // arguments, and its labels (1) and (15) show the answer strip is there.
    const Run run = runTolvane({QStringLiteral("--category"), QStringLiteral("35"), QStringLiteral("--sheets"),
                                QStringLiteral("3"), QStringLiteral("--per-sheet"), QStringLiteral("15"),
                                QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("--pdf"), pdf});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(pdfPageCount(pdf), 3);
    const QString text = pdfText(pdf, 3, 3);
    // The answer strip: labels (1) … (15) with the converted fractions.
    QVERIFY2(text.contains(QStringLiteral("(15)")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("(1)")));
  }

  // --answer-key: sheet, key, sheet, key in the one file. A sheet page is the
  // page a run without answers prints; its key has the words of the page a run
  // with answers prints, and 解答 besides. --no-answers leaves the key as it is.
  void answerKeyFollowsEachSheet_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("answers") << QStringList();
    QTest::newRow("--no-answers") << QStringList{QStringLiteral("--no-answers")};
  }
  void answerKeyFollowsEachSheet() {
    QFETCH(QStringList, options);
    QTemporaryDir dir;
    // All three runs share the category, the sheet count and seed 4, so their sheets hold the same
    // problems and can be compared page by page.
    const QStringList common{QStringLiteral("--category"), QStringLiteral("35"),     QStringLiteral("--sheets"),
                             QStringLiteral("3"),          QStringLiteral("--seed"), QStringLiteral("4")};
    // A failed run is only logged; the page-count and word checks that follow then fail on the
    // missing or wrong file.
    const auto print = [&](const QString& name, const QStringList& more) {
      const QString pdf = dir.filePath(name);
      const Run run = runTolvane(common + more + QStringList{QStringLiteral("--pdf"), pdf});
      if (run.exitCode != 0) qWarning("%s", qPrintable(run.err));
      return pdf;
    };
    // The keyed file gets the row's options and --answer-key; in the --no-answers row the key must
    // still carry the answers.
    const QString keyed = print(QStringLiteral("keyed.pdf"), options + QStringList{QStringLiteral("--answer-key")});
    const QString plain = print(QStringLiteral("plain.pdf"), {QStringLiteral("--no-answers")});
    const QString answered = print(QStringLiteral("answered.pdf"), {});
    // Three sheets, each followed by its key, make six pages.
    QCOMPARE(pdfPageCount(keyed), 6);
    // Sorted lists of the words compare the pages' words with their counts, whatever order the
    // text extraction gives them in.
    const auto words = [](const QString& text) {
      QStringList list = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
      list.sort();
      return list;
    };
    for (int sheet = 1; sheet <= 3; ++sheet) {
      // Sheet n is on page 2n − 1 and its key on page 2n: sheet 2 is page 3 and its key page 4.
      const QString sheetText = pdfText(keyed, 2 * sheet - 1, 2 * sheet - 1);
      const QString keyText = pdfText(keyed, 2 * sheet, 2 * sheet);
      QCOMPARE(words(sheetText), words(pdfText(plain, sheet, sheet)));
      // The key: the answered sheet's words without 名前, its heading and caption, and
      // each of its 10 problems followed by 「＝」 and the answer.
      QStringList keyWords = words(keyText);
      for (const QString& word : words(pdfText(answered, sheet, sheet)))
        QVERIFY2(keyWords.removeOne(word) || word.contains(QStringLiteral("名前")), qPrintable(word));
      QVERIFY(keyWords.removeOne(QStringLiteral("解答")));
      // Once the answered page's words and 解答 are removed, the ten ＝ signs, one per problem, must
      // remain.
      QCOMPARE(keyWords.count(QStringLiteral("＝")), 10);
    }
  }

  void everyCategoryPrintsAPage_data() {
    QTest::addColumn<int>("category");
    const QList<int> categories{10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
    for (int c : categories) QTest::newRow(QByteArray::number(c)) << c;
  }
  void everyCategoryPrintsAPage() {
    QFETCH(int, category);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("c.pdf"));
    // Twenty problems on one sheet: a single page whose text holds the label (20).
    const Run run =
        runTolvane({QStringLiteral("--category"), QString::number(category), QStringLiteral("--per-sheet"),
                    QStringLiteral("20"), QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--pdf"), pdf});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(pdfPageCount(pdf), 1);
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("(20)")), qPrintable(text));
  }

  // The document names its category and its maker.
  void pdfInformation() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("info.pdf"));
    const Run run = runTolvane({QStringLiteral("--category"), QStringLiteral("38"), QStringLiteral("--pdf"), pdf});
    QCOMPARE(run.exitCode, 0);
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf}).output;
    // The document information carries category 38's detail text, the same text --list-categories
    // prints for it, and the program name and version as Creator.
    QVERIFY2(info.contains(QStringLiteral("両分母>最大公約数>１")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Tolvane \\d+\\.\\d+\\.\\d+"))),
             qPrintable(info));
  }

  // A run to a file or a trace, the lists, the help and the version start nothing
  // of Qt Gui: an inherited platform with no display to go with it does not stop them.
  void runNeedsNoDisplay_data() {
    QTest::addColumn<QString>("platform");
    QTest::newRow("xcb") << QStringLiteral("xcb");
    QTest::newRow("wayland") << QStringLiteral("wayland");
  }
  void runNeedsNoDisplay() {
    QFETCH(QString, platform);
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The platform is set to one that needs a display and both display variables are removed, so a
    // run that started Qt Gui could not connect to a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const QString pdf = dir.filePath(QStringLiteral("x.pdf"));
    const Run run =
        runTolvane({QStringLiteral("--category"), QStringLiteral("13"), QStringLiteral("--pdf"), pdf}, environment);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(pdfPageCount(pdf), 1);
    // The list, help and version runs must succeed under the same environment.
    for (const QString& option :
         {QStringLiteral("--list-categories"), QStringLiteral("--help"), QStringLiteral("--version")})
      QCOMPARE(runTolvane({option}, environment).exitCode, 0);
  }

  // Without fonts that can draw the sheets, nothing is printed and the message
  // names the packages to install; never a sheet of empty boxes.
  void missingFontsPrintNothing() {
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("fonts.conf"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A configuration with only a cache folder and no font folder, so fontconfig offers the
    // program no fonts at all.
    file.write("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + dir.path().toUtf8() + "</cachedir></fontconfig>\n");
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    const QString pdf = dir.filePath(QStringLiteral("boxes.pdf"));
    const Run run =
        runTolvane({QStringLiteral("--category"), QStringLiteral("13"), QStringLiteral("--pdf"), pdf}, environment);
    QCOMPARE(run.exitCode, 1);
    // The message names a font package to install.
    QVERIFY2(run.err.contains(QStringLiteral("fonts-morisawa-bizud-gothic")), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    // No file is made, not even one with empty boxes.
    QVERIFY(!QFile::exists(pdf));
  }

  // A print queue gets one job of one page a sheet, and the command line says which jobs.
  void queueGetsOneJobASheet() {
    // Without the cups-pdf queue and its folder, the test fails rather than being skipped.
    const auto [queue, output] = cupsPdfQueue();
    if (queue.isEmpty()) QFAIL(kNoCupsPdfQueue);
    const Run run = runTolvane({QStringLiteral("--category"), QStringLiteral("13"), QStringLiteral("--sheets"),
                                QStringLiteral("2"), QStringLiteral("--printer"), queue});
    QCOMPARE(run.exitCode, 0);
    // Standard output is a single line: the queue, the sheet count 2 and the two job numbers,
    // which are captured.
    const QRegularExpressionMatch said =
        QRegularExpression(QStringLiteral("^%1 に 2 枚（ジョブ (\\d+), (\\d+)）\n$").arg(queue)).match(run.out);
    QVERIFY2(said.hasMatch(), qPrintable(run.out));
    for (const QString& job : {said.captured(1), said.captured(2)}) {
      // Waits for cups-pdf to write the job's PDF; an empty path comes with the reason in failure.
      const test_support::CupsPdf pdf = test_support::waitForCupsJob(output, queue, job.toInt());
      if (pdf.path.isEmpty()) QFAIL(qPrintable(pdf.failure));
      QCOMPARE(pdfPageCount(pdf.path), 1);
      const QString text = pdfText(pdf.path);
      // Removed before the check, so a failing check does not leave the file in the shared output
      // folder.
      QFile::remove(pdf.path);
      QVERIFY2(text.contains(QStringLiteral("(10)")), qPrintable(text));
    }
  }

  // A paper asked for on a queue: the job is printed on it (cups-pdf's page is the job's media), sheet filling it.
  void queuePrintsOnThePaperAskedFor() {
    const auto [queue, output] = cupsPdfQueue();
    if (queue.isEmpty()) QFAIL(kNoCupsPdfQueue);
    const Run run = runTolvane({QStringLiteral("--category"), QStringLiteral("13"), QStringLiteral("--paper"),
                                QStringLiteral("A3"), QStringLiteral("--printer"), queue});
    QCOMPARE(run.exitCode, 0);
    const QRegularExpressionMatch said =
        QRegularExpression(QStringLiteral("^%1 に 1 枚（ジョブ (\\d+)）\n$").arg(queue)).match(run.out);
    QVERIFY2(said.hasMatch(), qPrintable(run.out));
    const test_support::CupsPdf pdf = test_support::waitForCupsJob(output, queue, said.captured(1).toInt());
    if (pdf.path.isEmpty()) QFAIL(qPrintable(pdf.failure));
    // Size and span are read before the file is removed; the checks come afterwards so the file is
    // gone whatever they find.
    const QSizeF size = pdfPageSize(pdf.path);
    const double span = wordsSpan(pdf.path, size.width());
    QFile::remove(pdf.path);
    // A3 is 842 × 1191 points.
    QVERIFY2(qAbs(size.width() - 842) <= 1 && qAbs(size.height() - 1191) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    QVERIFY2(span > kFilledWidth, qPrintable(QString::number(span)));
  }

  // A queue that refuses jobs: nothing is reported as printed.
  void refusingQueueIsAnError() {
    // The queue comes from the environment and must be set up to reject jobs.
    const QString queue = qEnvironmentVariable("TOLVANE_REJECTING_PRINTER");
    if (queue.isEmpty())
      QFAIL("TOLVANE_REJECTING_PRINTER must name a queue that rejects jobs (scripts/cups-test-queue.sh)");
    const Run run =
        runTolvane({QStringLiteral("--category"), QStringLiteral("13"), QStringLiteral("--printer"), queue});
    // Exit 1 with empty standard output, so no job line claims that anything was printed.
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(queue) && run.err.contains(QStringLiteral("受け付けていません")), qPrintable(run.err));
  }

  void missingPrinterIsReported() {
    // A queue name that does not exist must make the run exit 1 with the name on standard error.
    const Run run = runTolvane({QStringLiteral("--category"), QStringLiteral("10"), QStringLiteral("--printer"),
                                QStringLiteral("no-such-queue-here")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains(QStringLiteral("no-such-queue-here")));
  }
};

QTEST_GUILESS_MAIN(HeadlessRunsTest)
#include "test_headless_runs.moc"
