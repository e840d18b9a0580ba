#include <QTest>

#include "app/command_line.h"

using namespace tolvane::app;

namespace {

Command parse(const QString& line) {
  return parseCommandLine(QStringList{QStringLiteral("tolvane")} + line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void modes() {
    QVERIFY(std::holds_alternative<OpenWindow>(parse(QString())));
    QVERIFY(std::holds_alternative<ListCategories>(parse(QStringLiteral("--list-categories"))));
    QVERIFY(std::holds_alternative<ShowHelp>(parse(QStringLiteral("--help"))));
    QVERIFY(!isHeadless(parse(QString())));
    QVERIFY(isHeadless(parse(QStringLiteral("--category 10"))));
  }

  // A file name from the shell keeps its bytes, valid UTF-8 or not.
  void fileNamesKeepTheirBytes_data() {
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QByteArray>("path");
    const QByteArray latin1 = "sheet-\xe9t\xe9.pdf";
    QTest::newRow("--pdf NAME") << QList<QByteArray>{"--category", "13", "--pdf", latin1} << latin1;
    QTest::newRow("--pdf=NAME") << QList<QByteArray>{"--category", "13", "--pdf=" + latin1} << latin1;
    QTest::newRow("--trace NAME") << QList<QByteArray>{"--trace", "\xff\xfe", "--category", "13"}
                                  << QByteArray("\xff\xfe");
    QTest::newRow("UTF-8") << QList<QByteArray>{"--category", "13", "--pdf", "通分.pdf"} << QByteArray("通分.pdf");
    QTest::newRow("the last one given") << QList<QByteArray>{"--category", "13", "--pdf", "a\xff", "--pdf=b\xff"}
                                        << QByteArray("b\xff");
  }
  void fileNamesKeepTheirBytes() {
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QByteArray, path);
    const Command command = parseCommandLine(QList<QByteArray>{"tolvane"} + arguments);
    const auto* request = std::get_if<PrintRequest>(&command);
    QVERIFY(request != nullptr);
    QCOMPARE(request->targetPath, path);
  }

  void defaultsAreTheWindowsInitialValues() {
    const auto request = std::get<PrintRequest>(parse(QStringLiteral("--category 17")));
    QCOMPARE(request.category, 17);
    const tolvane::print::SheetSettings defaults;
    QCOMPARE(request.settings.maxDen, 25);
    QCOMPARE(request.settings.maxAnswerDen, 60);
    QCOMPARE(request.settings.sheets, 1);
    QCOMPARE(request.settings.maxWhole, 7);
    QCOMPARE(request.settings.reductionFilter, 0);
    QVERIFY(request.settings.nameLine && request.settings.answers);
    QCOMPARE(request.settings.pagePreset, 0);
    QVERIFY(!request.problemsPerSheetIndex);
    QCOMPARE(request.destination, Destination::DefaultPrinter);
    QVERIFY(!request.seed);
  }

  void everyOptionIsRead() {
    const auto request = std::get<PrintRequest>(
        parse(QStringLiteral("--category 38 --sheets 100 --per-sheet 30 --max-den 40 --max-answer-den 3 "
                             "--max-whole 50 --reduced no --no-name --no-answers --preset 8 --pdf out.pdf --seed 9")));
    QCOMPARE(request.category, 38);
    QCOMPARE(request.settings.sheets, 100);
    QCOMPARE(*request.problemsPerSheetIndex, 4);
    QCOMPARE(request.settings.maxDen, 40);
    QCOMPARE(request.settings.maxAnswerDen, 3);
    QCOMPARE(request.settings.maxWhole, 50);
    QCOMPARE(request.settings.reductionFilter, 2);
    QVERIFY(!request.settings.nameLine && !request.settings.answers);
    QCOMPARE(request.settings.pagePreset, 8);
    QCOMPARE(request.destination, Destination::Pdf);
    QCOMPARE(request.target, QStringLiteral("out.pdf"));
    QCOMPARE(*request.seed, std::uint64_t(9));
    QCOMPARE(std::get<PrintRequest>(parse(QStringLiteral("--category 10 --per-sheet 5"))).problemsPerSheetIndex, 0);
    QCOMPARE(std::get<PrintRequest>(parse(QStringLiteral("--category 10 --reduced yes"))).settings.reductionFilter, 1);
    QCOMPARE(std::get<PrintRequest>(parse(QStringLiteral("--category 10 --trace t.txt"))).destination,
             Destination::Trace);
    QCOMPARE(std::get<PrintRequest>(parse(QStringLiteral("--category 10 --printer q"))).target, QStringLiteral("q"));
  }

  // Each error names the option at fault and what it allows.
  void invalidOptions_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("unknown category") << "--category 12"
                                      << "--category";
    QTest::newRow("category not a number") << "--category x"
                                           << "10 11 13";
    QTest::newRow("sheets 0") << "--category 10 --sheets 0"
                              << "1〜100";
    QTest::newRow("sheets 101") << "--category 10 --sheets 101"
                                << "--sheets";
    QTest::newRow("per-sheet 12") << "--category 10 --per-sheet 12"
                                  << "5, 10, 15, 20, 30";
    QTest::newRow("max-den 2") << "--category 10 --max-den 2"
                               << "3〜40";
    QTest::newRow("max-den 41") << "--category 10 --max-den 41"
                                << "--max-den";
    QTest::newRow("max-answer-den 61") << "--category 10 --max-answer-den 61"
                                       << "3〜60";
    QTest::newRow("max-whole 1") << "--category 10 --max-whole 1"
                                 << "2〜50";
    QTest::newRow("reduced maybe") << "--category 10 --reduced maybe"
                                   << "any, yes, no";
    QTest::newRow("preset 0") << "--category 10 --preset 0"
                              << "1〜8";
    QTest::newRow("preset 9") << "--category 10 --preset 9"
                              << "--preset";
    QTest::newRow("two destinations") << "--category 10 --pdf a.pdf --trace b.txt"
                                      << "--pdf";
    QTest::newRow("seed negative") << "--category 10 --seed -1"
                                   << "--seed";
    QTest::newRow("unknown option") << "--category 10 --colour red"
                                    << "colour";
    QTest::newRow("missing value") << "--category"
                                   << "category";
    QTest::newRow("setting without category") << "--sheets 3"
                                              << "--category";
    QTest::newRow("stray argument") << "--category 10 extra"
                                    << "extra";
  }
  void invalidOptions() {
    QFETCH(QString, line);
    QFETCH(QString, mentions);
    const Command command = parse(line);
    QVERIFY(std::holds_alternative<UsageError>(command));
    const QString message = std::get<UsageError>(command).message;
    QVERIFY2(message.contains(mentions), qPrintable(message));
    QVERIFY(!message.contains(QLatin1Char('\n')));
  }
};

QTEST_APPLESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
