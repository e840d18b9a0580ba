// SPDX-License-Identifier: MIT
#include <QRegularExpression>
#include <QTest>

#include "app/command_line.h"
#include "core/version.h"

using namespace tolvane::app;

// Registers Paper as a Qt metatype, so paperByName_data can use it as a test column.
Q_DECLARE_METATYPE(tolvane::print::Paper)

namespace {

// The arguments of a line split at its spaces, after the program's name.
Command parse(const QString& line) {
  // The first argument is the program's name, as in argv. Words are split at single spaces with
  // empty parts dropped, so an empty line passes no options and no value can hold a space.
  std::vector<std::string> arguments{"tolvane"};
  for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) arguments.push_back(word.toStdString());
  return parseCommandLine(arguments);
}

// Each byte array goes in unchanged, so values with spaces, control characters or bytes that are
// not valid UTF-8 reach the parser as given.
Command parseBytes(const QList<QByteArray>& words) {
  std::vector<std::string> arguments{"tolvane"};
  for (const QByteArray& word : words) arguments.push_back(word.toStdString());
  return parseCommandLine(arguments);
}

// Reads the parser's text as UTF-8.
QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// std::get throws if --help gives anything but ShowHelp, which fails the calling test.
QString helpText() { return text(std::get<ShowHelp>(parse(QStringLiteral("--help"))).text); }

// Every field of a request, or the error, in one line to compare.
QString describe(const Command& command) {
  // Errors come out as their message. Any other non-print command gives the same fixed string, so
  // describe alone cannot tell help from version.
  if (const auto* error = std::get_if<UsageError>(&command)) return QStringLiteral("error: ") + text(error->message);
  const auto* request = std::get_if<PrintRequest>(&command);
  if (request == nullptr) return QStringLiteral("not a print request");
  const tolvane::print::SheetSettings& s = request->settings;
  // The target is written in hex, so byte-level differences show even when it is not valid UTF-8.
  // A missing paper is -1 and a missing seed is "none".
  return QStringLiteral(
             "category %1 sheets %2 maxDen %3 maxAnswerDen %4 maxWhole %5 reduced %6 name %7 answers %8 "
             "key %9 preset %10 grid %11 destination %12 target %13 paper %14 seed %15 commonDen %16")
      .arg(request->category)
      .arg(s.sheets)
      .arg(s.maxDen)
      .arg(s.maxAnswerDen)
      .arg(s.maxWhole)
      .arg(s.reductionFilter)
      .arg(s.nameLine)
      .arg(s.answers)
      .arg(s.answerKey)
      .arg(s.pagePreset)
      .arg(QStringLiteral("%1x%2").arg(s.grid.rows).arg(s.grid.columns))
      .arg(int(request->destination))
      .arg(QString::fromLatin1(QByteArray::fromStdString(request->target).toHex()))
      .arg(request->paper ? int(*request->paper) : -1)
      .arg(request->seed ? QString::number(*request->seed) : QStringLiteral("none"))
      .arg(s.commonDenMode);
}

// The help's option lines: "  --pdf <FILE>   PDF ファイルに出力する".
QStringList optionLines(const QString& help) {
  // Keeps only lines that begin with two spaces and a dash, so headings and wrapped text are left
  // out.
  return help.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^  -")));
}

// Two English words in a row: a sentence of Qt's (or libc's) rather than ours.
const QRegularExpression kEnglishWords(QStringLiteral("[A-Za-z]{2,} +[A-Za-z]{2,}"));

}  // namespace

// Each private slot is a test; a slot named X_data supplies rows for X, which reads them with
// QFETCH.
class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // What the arguments ask for; only the window is not a headless run.
  void modes_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("mode");
    // An empty line asks for no output and opens the window.
    QTest::newRow("nothing") << ""
                             << "window";
    QTest::newRow("--list-categories") << "--list-categories"
                                       << "list";
    QTest::newRow("--help") << "--help"
                            << "help";
    QTest::newRow("-h") << "-h"
                        << "help";
    // Help and version win over a request to print, but not over an unknown option, as
    // invalidOptions checks.
    QTest::newRow("help with a run") << "--category 10 --help"
                                     << "help";
    QTest::newRow("--version") << "--version"
                               << "version";
    QTest::newRow("-v") << "-v"
                        << "version";
    QTest::newRow("version with a run") << "--category 10 -v"
                                        << "version";
    // A run needs only --category; every other setting has a default.
    QTest::newRow("a run") << "--category 10"
                           << "print";
    // One dash or two, for the short names as for the long ones.
    QTest::newRow("--h") << "--h"
                         << "help";
    QTest::newRow("-help") << "-help"
                           << "help";
    QTest::newRow("--v") << "--v"
                         << "version";
    QTest::newRow("-version") << "-version"
                              << "version";
    QTest::newRow("-list-categories") << "-list-categories"
                                      << "list";
    // "--" alone ends the options and gives none.
    QTest::newRow("--") << "--"
                        << "window";
  }
  void modes() {
    QFETCH(QString, line);
    QFETCH(QString, mode);
    const Command command = parse(line);
    // The names follow the alternatives of Command in order; the static_assert checks only that
    // their count matches.
    const QString modes[] = {QStringLiteral("window"),  QStringLiteral("list"),  QStringLiteral("help"),
                             QStringLiteral("version"), QStringLiteral("print"), QStringLiteral("error")};
    static_assert(std::variant_size_v<Command> == std::size(modes));
    QCOMPARE(modes[command.index()], mode);
    QCOMPARE(isHeadless(command), mode != QStringLiteral("window"));
  }

  // A file name from the shell keeps its bytes, valid UTF-8 or not.
  void fileNamesKeepTheirBytes_data() {
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QByteArray>("path");
    // These bytes are not valid UTF-8 on their own. Every row checks that the request's target
    // holds exactly the bytes given.
    const QByteArray latin1 = "sheet-\xe9t\xe9.pdf";
    QTest::newRow("--pdf NAME") << QList<QByteArray>{"--category", "13", "--pdf", latin1} << latin1;
    QTest::newRow("--pdf=NAME") << QList<QByteArray>{"--category", "13", "--pdf=" + latin1} << latin1;
    // --trace may come before --category and still sets the target.
    QTest::newRow("--trace NAME") << QList<QByteArray>{"--trace", "\xff\xfe", "--category", "13"}
                                  << QByteArray("\xff\xfe");
    QTest::newRow("-pdf NAME") << QList<QByteArray>{"--category", "13", "-pdf", latin1} << latin1;
    QTest::newRow("-trace=NAME") << QList<QByteArray>{"-trace=" + latin1, "--category", "13"} << latin1;
    // A valid UTF-8 name is kept the same way.
    QTest::newRow("UTF-8") << QList<QByteArray>{"--category", "13", "--pdf", "通分.pdf"} << QByteArray("通分.pdf");
    // Of two names the last one wins, also across the space and "=" spellings.
    QTest::newRow("the last one given") << QList<QByteArray>{"--category", "13", "--pdf", "a\xff", "--pdf=b\xff"}
                                        << QByteArray("b\xff");
    // A name that begins with "-" is given after "=" or as a path (a next argument that begins with "-" is refused).
    QTest::newRow("a name that starts with a dash, after =")
        << QList<QByteArray>{"--category", "13", "--trace=-t.txt"} << QByteArray("-t.txt");
    QTest::newRow("a name that starts with a dash, as a path")
        << QList<QByteArray>{"--category", "13", "--trace", "./-t.txt"} << QByteArray("./-t.txt");
    // After "=", the value is taken whole, even when it reads as an option or as "--".
    QTest::newRow("a name that is an option, after =")
        << QList<QByteArray>{"--category", "13", "--pdf=--sheets"} << QByteArray("--sheets");
    QTest::newRow("a name that is --, after =")
        << QList<QByteArray>{"--category", "13", "--trace=--"} << QByteArray("--");
    QTest::newRow("a queue that starts with a dash, after =")
        << QList<QByteArray>{"--category", "13", "--printer=-q"} << QByteArray("-q");
    // Only the first "=" splits the name from the value.
    QTest::newRow("= in the name") << QList<QByteArray>{"--category", "13", "--trace=a=b.txt"} << QByteArray("a=b.txt");
    // A print queue's name is kept as bytes in target too.
    QTest::newRow("a queue") << QList<QByteArray>{"--category", "13", "-printer", "q\xff"} << QByteArray("q\xff");
  }
  void fileNamesKeepTheirBytes() {
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QByteArray, path);
    const Command command = parseBytes(arguments);
    const auto* request = std::get_if<PrintRequest>(&command);
    QVERIFY2(request != nullptr, qPrintable(describe(command)));
    // Compared as bytes, not as decoded text.
    QCOMPARE(QByteArray::fromStdString(request->target), path);
  }

  // A user's value quoted in an error keeps its bytes, valid UTF-8 or not.
  void errorsQuoteTheBytesGiven() {
    // The value is not valid UTF-8. The message must quote its bytes as they came; starts_with on
    // the std::string compares them byte by byte.
    const Command command = parseBytes({"--category", "1\xe3\x80"});
    QVERIFY(std::holds_alternative<UsageError>(command));
    QVERIFY2(std::get<UsageError>(command).message.starts_with("--category の値「1\xe3\x80」は使えません"),
             qPrintable(describe(command)));
  }

  // Different spellings of one request: one dash or two, "=", "--" at the end, and the
  // value given last, whatever came before it.
  void spellingsOfOneRequest_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("same");
    // The reference request uses every option in its two-dash, space-separated form.
    const QString all = QStringLiteral(
        "--category 38 --sheets 3 --per-sheet 30 --max-den 40 --max-answer-den 3 --max-whole 50 --reduced no "
        "--no-name --no-answers --answer-key --preset 8 --trace t.txt --seed 9");
    QTest::newRow("one dash")
        << QStringLiteral(
               "-category 38 -sheets 3 -per-sheet 30 -max-den 40 -max-answer-den 3 -max-whole 50 -reduced no "
               "-no-name -no-answers -answer-key -preset 8 -trace t.txt -seed 9")
        << all;
    // This row mixes in one-dash spellings with "=" (-max-whole=50, -trace=t.txt), so both forms
    // are checked together.
    QTest::newRow("=")
        << QStringLiteral(
               "--category=38 --sheets=3 --per-sheet=30 --max-den=40 --max-answer-den=3 -max-whole=50 --reduced=no "
               "--no-name --no-answers --answer-key --preset=8 -trace=t.txt --seed=9")
        << all;
    QTest::newRow("another order")
        << QStringLiteral(
               "--seed 9 --trace t.txt --preset 8 --answer-key --no-answers --no-name --reduced no --max-whole 50 "
               "--max-answer-den 3 --max-den 40 --per-sheet 30 --sheets 3 --category 38")
        << all;
    // A trailing "--" ends the options and changes nothing.
    QTest::newRow("-- at the end") << QStringLiteral("--category 10 --") << QStringLiteral("--category 10");
    QTest::newRow("the last category") << QStringLiteral("--category 12 --category 10")
                                       << QStringLiteral("--category 10");
    // Earlier invalid values are overridden: only the last value of each option is checked.
    QTest::newRow("the last of invalid values") << QStringLiteral(
                                                       "--category 10 --sheets 0 --sheets 3 --reduced x "
                                                       "--reduced yes --seed -1 --seed 4")
                                                << QStringLiteral("--category 10 --sheets 3 --reduced yes --seed 4");
    // A switch given twice has the same effect as given once.
    QTest::newRow("a switch twice") << QStringLiteral("--category 10 --no-name --no-name")
                                    << QStringLiteral("--category 10 --no-name");
    // Both the override and the case of the name are checked: "a3" after "x" reads as A3.
    QTest::newRow("the last paper") << QStringLiteral("--category 10 --pdf a --paper x --paper a3")
                                    << QStringLiteral("--category 10 --pdf a --paper A3");
  }
  void spellingsOfOneRequest() {
    QFETCH(QString, line);
    QFETCH(QString, same);
    const Command command = parse(line);
    QVERIFY2(std::holds_alternative<PrintRequest>(command), qPrintable(describe(command)));
    // describe covers every field, so any difference between the spellings fails the comparison
    // with both strings shown.
    QCOMPARE(describe(command), describe(parse(same)));
  }

  // Numbers are decimal digits, a sign and ASCII white space around them allowed: --sheets as an
  // int, --seed as an unsigned 64-bit number.
  void numbers_data() {
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("valid");
    QTest::newRow("sheets 10") << QByteArray("--sheets") << QByteArray("10") << true;
    // These values go through parseBytes, so the spaces and control characters reach the parser
    // unsplit.
    QTest::newRow("sheets with spaces") << QByteArray("--sheets") << QByteArray(" \t10\n\r") << true;
    QTest::newRow("sheets +10") << QByteArray("--sheets") << QByteArray("+10") << true;
    QTest::newRow("sheets 0010") << QByteArray("--sheets") << QByteArray("0010") << true;
    // A sign must touch the digits, and only one sign is allowed. No space, hex prefix or decimal
    // point may stand among the digits.
    QTest::newRow("sheets + 10") << QByteArray("--sheets") << QByteArray("+ 10") << false;
    QTest::newRow("sheets ++10") << QByteArray("--sheets") << QByteArray("++10") << false;
    QTest::newRow("sheets 1 0") << QByteArray("--sheets") << QByteArray("1 0") << false;
    QTest::newRow("sheets 0x10") << QByteArray("--sheets") << QByteArray("0x10") << false;
    QTest::newRow("sheets 10.0") << QByteArray("--sheets") << QByteArray("10.0") << false;
    // Full-width digits and the ideographic space are refused: only ASCII digits and ASCII white
    // space count.
    QTest::newRow("sheets full-width") << QByteArray("--sheets") << QByteArray("１０") << false;
    QTest::newRow("sheets ideographic space") << QByteArray("--sheets") << QByteArray("\u300010") << false;
    QTest::newRow("sheets empty") << QByteArray("--sheets") << QByteArray("") << false;
    // 4294967306 is 2^32 + 10. Wrapping in 32 bits would give 10, so this row checks that overflow
    // is refused rather than wrapped.
    QTest::newRow("sheets beyond int") << QByteArray("--sheets") << QByteArray("4294967306") << false;
    // 18446744073709551615 is 2^64 − 1, the largest unsigned 64-bit value. One more is refused,
    // and so is "-0", though it is zero.
    QTest::newRow("seed largest") << QByteArray("--seed") << QByteArray("18446744073709551615") << true;
    QTest::newRow("seed +0") << QByteArray("--seed") << QByteArray(" +0 ") << true;
    QTest::newRow("seed beyond") << QByteArray("--seed") << QByteArray("18446744073709551616") << false;
    QTest::newRow("seed -0") << QByteArray("--seed") << QByteArray("-0") << false;
  }
  void numbers() {
    QFETCH(QByteArray, option);
    QFETCH(QByteArray, value);
    QFETCH(bool, valid);
    const Command command = parseBytes({"--category", "10", option, value});
    // valid means the line gives a PrintRequest; any refusal is shown through describe.
    QVERIFY2(std::holds_alternative<PrintRequest>(command) == valid, qPrintable(describe(command)));
  }

  void versionIsTheProgramsOwn() {
    const QString version = QString::fromLatin1(tolvane::kVersion.data(), qsizetype(tolvane::kVersion.size()));
    // The version must be three dot-separated numbers, and both spellings print the program name,
    // a space and that version.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch(), qPrintable(version));
    QCOMPARE(text(std::get<ShowVersion>(parse(QStringLiteral("--version"))).text),
             QStringLiteral("tolvane ") + version);
    QCOMPARE(text(std::get<ShowVersion>(parse(QStringLiteral("-v"))).text), QStringLiteral("tolvane ") + version);
  }

  // Every option, as the help shows it, with what its line must say: ranges, and
  // the defaults of the window's initial state.
  void helpListsEveryOption_data() {
    // Each row gives an option's syntax exactly as printed and a piece of its description.
    // helpIsOurs checks that the help has exactly these 19 option lines.
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<QString>("says");
    QTest::newRow("category") << "--category <N>"
                              << "10〜38";
    QTest::newRow("list-categories") << "--list-categories"
                                     << "一覧";
    QTest::newRow("sheets") << "--sheets <N>"
                            << "作成枚数 1〜100（省略時は 1）";
    QTest::newRow("max-den") << "--max-den <N>"
                             << "問題最大分母 3〜40（省略時は 25）";
    QTest::newRow("max-answer-den") << "--max-answer-den <N>"
                                    << "答え最大分母 3〜60（省略時は 60）";
    QTest::newRow("max-whole") << "--max-whole <N>"
                               << "最大整数 2〜50（省略時は 7）";
    // Leaving out --preset or --paper means the destination's own paper.
    QTest::newRow("preset") << "--preset <N>"
                            << "1〜8（省略時は出力先の用紙）";
    QTest::newRow("paper") << "--paper <NAME>"
                           << "A4, B5, A3, B4, Letter, Legal（B5, B4 は JIS）（省略時は出力先の用紙）";
    QTest::newRow("per-sheet") << "--per-sheet <N>"
                               << "5, 10, 15, 20, 30（省略時は 10）";
    QTest::newRow("reduced") << "--reduced <any|yes|no>"
                             << "（省略時は any）";
    QTest::newRow("no-name") << "--no-name"
                             << "名前";
    QTest::newRow("no-answers") << "--no-answers"
                                << "答え";
    QTest::newRow("answer-key") << "--answer-key"
                                << "解答を別紙に";
    QTest::newRow("pdf") << "--pdf <FILE>"
                         << "PDF";
    QTest::newRow("printer") << "--printer <NAME>"
                             << "プリンタ";
    QTest::newRow("trace") << "--trace <FILE>"
                           << "記録";
    QTest::newRow("seed") << "--seed <N>"
                          << "乱数の種";
    QTest::newRow("help") << "-h, --help"
                          << "説明";
    QTest::newRow("version") << "-v, --version"
                             << "版";
  }
  void helpListsEveryOption() {
    QFETCH(QString, syntax);
    QFETCH(QString, says);
    // The syntax is escaped, so <, > and | match literally. A space must follow it, so one
    // option's syntax cannot match a longer option's line.
    const QStringList lines =
        optionLines(helpText())
            .filter(QRegularExpression(QStringLiteral("^  %1 ").arg(QRegularExpression::escape(syntax))));
    // Exactly one line for each option.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(says), qPrintable(lines.first()));
  }

  // The help is ours from its first line to its last: the program named, in
  // Japanese, no heading or sentence of Qt's, and only options the parser takes.
  void helpIsOurs() {
    const QString help = helpText();
    // The help opens with the usage line and has its option heading in Japanese, and it ends with
    // a newline.
    QVERIFY2(help.startsWith(QStringLiteral("使い方: tolvane [オプション]\n")), qPrintable(help));
    QVERIFY(help.contains(QStringLiteral("\nオプション:\n")));
    QVERIFY(help.endsWith(QLatin1Char('\n')));
    for (const char* english : {"Usage:", "Options:", "Displays", "executable_name", "help-all"})
      QVERIFY2(!help.contains(QLatin1String(english)), english);
    for (const QString& line : help.split(QLatin1Char('\n')))
      QVERIFY2(!kEnglishWords.match(line).hasMatch(), qPrintable(line));

    const QStringList lines = optionLines(help);
    QCOMPARE(lines.size(), 19);  // the rows of helpListsEveryOption, and nothing else
    // The descriptions line up in one column.
    const QRegularExpression column(QStringLiteral("^  \\S.*?\\s{2,}(?=[^\\s<])"));
    // The first option line sets the column that all the others must share.
    const qsizetype width = column.match(lines.first()).capturedLength();
    for (const QString& line : lines) {
      QCOMPARE(column.match(line).capturedLength(), width);
      // Each listed option is one the parser knows: with a value where it takes one, it is no usage error.
      const QString name = line.section(QLatin1Char(' '), 2, 2).remove(QLatin1Char(','));
      // An option shown with <...> is tried with "=10", for example "--sheets=10". Given alone, a
      // setting may be refused only because --category is missing.
      const QString given = line.contains(QLatin1Char('<')) ? name + QStringLiteral("=10") : name;
      const Command command = parse(given);
      const auto* error = std::get_if<UsageError>(&command);
      const QString refusal = error != nullptr ? given + QStringLiteral(": ") + text(error->message) : QString();
      QVERIFY2(error == nullptr || text(error->message).contains(QStringLiteral("--category と一緒に")),
               qPrintable(refusal));
    }
  }

  void defaultsAreTheWindowsInitialValues() {
    // --category 17 alone must give the window's initial values. The grid is compared with
    // kDefaultGrid rather than a fixed pair.
    const auto request = std::get<PrintRequest>(parse(QStringLiteral("--category 17")));
    QCOMPARE(request.category, 17);
    QCOMPARE(request.settings.maxDen, 25);
    QCOMPARE(request.settings.maxAnswerDen, 60);
    QCOMPARE(request.settings.sheets, 1);
    QCOMPARE(request.settings.maxWhole, 7);
    // 0 is the reduction filter's "any".
    QCOMPARE(request.settings.reductionFilter, 0);
    QVERIFY(request.settings.nameLine && request.settings.answers && !request.settings.answerKey);
    QCOMPARE(request.settings.pagePreset, 0);
    QCOMPARE(request.settings.grid, tolvane::print::kDefaultGrid);
    QVERIFY(!request.settings.commonDenMode);
    QCOMPARE(request.destination, Destination::DefaultPrinter);
    QVERIFY(!request.seed);
  }

  void everyOptionIsRead() {
    // Every option at once, with values at their range limits where they have one: --sheets 100,
    // --max-den 40, --max-answer-den 3, --max-whole 50 and --preset 8.
    const auto request = std::get<PrintRequest>(
        parse(QStringLiteral("--category 38 --sheets 100 --per-sheet 30 --max-den 40 --max-answer-den 3 "
                             "--max-whole 50 --reduced no --no-name --no-answers --answer-key --preset 8 --pdf out.pdf "
                             "--seed 9")));
    QCOMPARE(request.category, 38);
    QCOMPARE(request.settings.sheets, 100);
    // --per-sheet 30 picks the 10 × 3 grid, and --per-sheet 5 below picks the 5 × 1 grid.
    QCOMPARE(request.settings.grid, (tolvane::print::SheetGrid{10, 3}));
    QCOMPARE(request.settings.maxDen, 40);
    QCOMPARE(request.settings.maxAnswerDen, 3);
    QCOMPARE(request.settings.maxWhole, 50);
    // --reduced no is stored as 2 and --reduced yes as 1.
    QCOMPARE(request.settings.reductionFilter, 2);
    QVERIFY(!request.settings.nameLine && !request.settings.answers && request.settings.answerKey);
    QCOMPARE(request.settings.pagePreset, 8);
    QCOMPARE(request.destination, Destination::Pdf);
    QCOMPARE(text(request.target), QStringLiteral("out.pdf"));
    QCOMPARE(*request.seed, std::uint64_t(9));
    QCOMPARE(std::get<PrintRequest>(parse(QStringLiteral("--category 10 --per-sheet 5"))).settings.grid,
             (tolvane::print::SheetGrid{5, 1}));
    QCOMPARE(std::get<PrintRequest>(parse(QStringLiteral("--category 10 --reduced yes"))).settings.reductionFilter, 1);
    QCOMPARE(std::get<PrintRequest>(parse(QStringLiteral("--category 10 --trace t.txt"))).destination,
             Destination::Trace);
    QCOMPARE(text(std::get<PrintRequest>(parse(QStringLiteral("--category 10 --printer q"))).target),
             QStringLiteral("q"));
  }

  // A paper by its name in any case, for a PDF file or a print queue; none unless asked for.
  void paperByName_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<tolvane::print::Paper>("paper");
    using tolvane::print::Paper;
    QTest::newRow("A4") << "--category 10 --paper A4 --pdf a.pdf" << Paper::A4;
    QTest::newRow("b5") << "--category 10 --paper b5 --pdf a.pdf" << Paper::B5;
    QTest::newRow("A3 on a queue") << "--category 10 --printer q --paper A3" << Paper::A3;
    // The paper may come before its destination, spelled with "=".
    QTest::newRow("b4=") << "--category 10 --paper=b4 --printer q" << Paper::B4;
    QTest::newRow("LETTER") << "--category 10 --paper LETTER --pdf a.pdf" << Paper::Letter;
    QTest::newRow("legal") << "--category 10 --paper legal --pdf a.pdf" << Paper::Legal;
    QTest::newRow("the last one given") << "--category 10 --paper A4 --paper lEgAl --pdf a.pdf" << Paper::Legal;
  }
  void paperByName() {
    QFETCH(QString, line);
    QFETCH(tolvane::print::Paper, paper);
    const Command command = parse(line);
    // A refusal fails the test with the parser's own message rather than with a failed std::get.
    if (const auto* error = std::get_if<UsageError>(&command)) QFAIL(qPrintable(text(error->message)));
    const std::optional<tolvane::print::Paper> given = std::get<PrintRequest>(command).paper;
    QVERIFY(given.has_value());
    QCOMPARE(*given, paper);
    QVERIFY(!std::get<PrintRequest>(parse(QStringLiteral("--category 10 --pdf a.pdf"))).paper);
  }

  // Each error names the option at fault and what it allows.
  void invalidOptions_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("mentions");
    // Each row's text must appear in the message; a shorter text checks only the option's name or
    // the allowed values.
    QTest::newRow("unknown category") << "--category 12"
                                      << "--category";
    QTest::newRow("category not a number") << "--category x"
                                           << "10 11 13";
    // A full message: the option and the quoted value, then the setting's name and range.
    QTest::newRow("sheets 0") << "--category 10 --sheets 0"
                              << "--sheets の値「0」は使えません。作成枚数は 1 から 100 までの数にしてください。";
    QTest::newRow("sheets 101") << "--category 10 --sheets 101"
                                << "--sheets";
    QTest::newRow("per-sheet 12") << "--category 10 --per-sheet 12"
                                  << "5, 10, 15, 20, 30";
    QTest::newRow("max-den 2") << "--category 10 --max-den 2"
                               << "問題最大分母は 3 から 40 までの数にしてください。";
    QTest::newRow("max-den 41") << "--category 10 --max-den 41"
                                << "--max-den";
    QTest::newRow("max-answer-den 61") << "--category 10 --max-answer-den 61"
                                       << "答え最大分母は 3 から 60 までの数にしてください。";
    QTest::newRow("max-whole 1") << "--category 10 --max-whole 1"
                                 << "最大整数は 2 から 50 までの数にしてください。";
    QTest::newRow("reduced maybe") << "--category 10 --reduced maybe"
                                   << "any, yes, no";
    // --preset 0 is refused here, though SheetSettings takes 0: leaving --preset out is how the
    // destination's own paper is asked for.
    QTest::newRow("preset 0") << "--category 10 --preset 0"
                              << "用紙の大きさは 1 から 8 までの数にしてください。";
    QTest::newRow("preset 9") << "--category 10 --preset 9"
                              << "--preset";
    QTest::newRow("paper A5") << "--category 10 --paper A5 --pdf a.pdf"
                              << "--paper の値「A5」は使えません（使える値: A4, B5, A3, B4, Letter, Legal）";
    // A size is not a paper name.
    QTest::newRow("paper ISO B5 by its size") << "--category 10 --paper 176x250 --printer q"
                                              << "A4, B5, A3, B4, Letter, Legal";
    // --paper and --preset exclude each other, whatever the destination.
    QTest::newRow("paper and preset") << "--category 10 --paper A4 --preset 2 --pdf a.pdf"
                                      << "--paper と --preset は一緒に使えません";
    QTest::newRow("preset and paper on a queue") << "--category 10 --preset 1 --printer q --paper b5"
                                                 << "--paper と --preset";
    // --paper needs --pdf or --printer as the destination; with a trace or the default printer it
    // is refused.
    QTest::newRow("paper on a trace") << "--category 10 --paper A4 --trace t.txt"
                                      << "--paper は --pdf か --printer と一緒に使います";
    QTest::newRow("paper on the default printer") << "--category 10 --paper A4"
                                                  << "--paper は --pdf か --printer と";
    // At most one of --pdf, --printer and --trace may be given.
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
    // Unknown options are quoted as typed, with their dashes, and without any "=value".
    QTest::newRow("unknown option, as typed") << "--category 10 --colour red"
                                              << "不明なオプション「--colour」です（--help で一覧）";
    QTest::newRow("unknown option, one dash") << "--category 10 -colour red"
                                              << "不明なオプション「-colour」";
    QTest::newRow("unknown option with a value") << "--category 10 --colour=red"
                                                 << "不明なオプション「--colour」";
    // Of several unknown options, the first in the line is reported.
    QTest::newRow("the first of two unknown") << "--bogus --category 10 --colour"
                                              << "「--bogus」";
    QTest::newRow("help-all is not ours") << "--help-all"
                                          << "不明なオプション「--help-all」";
    // -h does not win over an unknown option.
    QTest::newRow("-h with others unknown") << "-h --bogus"
                                            << "「--bogus」";
    // A missing value is reported with the option as typed, including a one-dash spelling.
    QTest::newRow("missing value, named") << "--category"
                                          << "--category には値が要ります";
    QTest::newRow("missing value of the last") << "--category 10 --pdf"
                                               << "--pdf には値が要ります";
    QTest::newRow("missing value, one dash") << "--category 10 -seed"
                                             << "-seed には値が要ります";
    // The next option is no value, whatever the option: the missing value is the first fault.
    QTest::newRow("category before an option and its value") << "--category --pdf out.pdf 20"
                                                             << "--category には値が要ります";
    // A switch, -h or "--" after an option that takes a value is not taken as its value.
    QTest::newRow("a number before a switch") << "--category 10 --sheets --no-answers"
                                              << "--sheets には値が要ります";
    QTest::newRow("a number before one-dash help") << "--category 10 -seed -h"
                                                   << "-seed には値が要ります";
    QTest::newRow("a number before --") << "--category 10 --sheets -- 3"
                                        << "--sheets には値が要ります";
    // A dash followed by a number is taken as the value and then refused by the range, unlike a
    // dash name such as "-t.txt".
    QTest::newRow("a minus sign is a value") << "--category 10 --sheets -1"
                                             << "--sheets の値「-1」は使えません";
    // An unknown option is reported before the missing value that follows it.
    QTest::newRow("missing value after an unknown") << "--category 10 --colour --sheets"
                                                    << "「--colour」";
    // A value after "=" is never read as an option, so the unknown option after it is the error.
    QTest::newRow("a value that looks like an option") << "--category 10 --printer=--q --colour"
                                                       << "「--colour」";
    // Switches, help and version take no value, not even an empty one.
    QTest::newRow("value given to a switch") << "--category 10 --no-name=yes"
                                             << "--no-name に値は付けられません";
    QTest::newRow("value given to -v") << "-v=2"
                                       << "-v に値は付けられません";
    QTest::newRow("value given to --help, even empty") << "--help="
                                                       << "--help に値は付けられません";
    // After "--", every argument is stray, options included.
    QTest::newRow("an option after --") << "--category 10 -- --sheets 3"
                                        << "余分な引数「--sheets」があります";
    QTest::newRow("-- before everything") << "-- --category 10"
                                          << "余分な引数「--category」";
    // A lone dash is a stray argument, not an option.
    QTest::newRow("a lone dash") << "--category 10 -"
                                 << "余分な引数「-」";
    // Of two stray arguments the first is reported, but an unknown option is reported even before
    // a stray argument that comes earlier.
    QTest::newRow("the first stray argument") << "one --category 10 two"
                                              << "「one」";
    QTest::newRow("a stray argument before an unknown option") << "extra --bogus"
                                                               << "「--bogus」";
    // Three dashes are no spelling of an option, and a name is required before "=".
    QTest::newRow("three dashes") << "---help"
                                  << "不明なオプション「---help」";
    QTest::newRow("no name before =") << "--=x"
                                      << "不明なオプション「--」";
    QTest::newRow("no name before =, one dash") << "-=x"
                                                << "不明なオプション「-」";
    // Only the last value is checked, so an earlier valid one does not hide the error.
    QTest::newRow("the last value is the one checked") << "--category 10 --sheets 5 --sheets 0"
                                                       << "--sheets の値「0」は使えません";
    // An empty value after "=" is a value and is refused as such, not reported as missing; a file
    // name must not be empty.
    QTest::newRow("an empty value after =") << "--category="
                                            << "--category の値「」は使えません";
    QTest::newRow("an empty file name") << "--category 10 --trace="
                                        << "--trace の値「」は使えません（使える値: 空でない名前）";
    QTest::newRow("an empty name before a second destination") << "--category 10 --pdf= --trace t.txt"
                                                               << "--pdf の値「」";
    // These rows fix the order of reports: two destinations before a bad paper, but a bad value
    // before two destinations.
    QTest::newRow("two destinations before a bad paper") << "--category 10 --paper A5 --pdf a --printer q"
                                                         << "出力先は --pdf, --printer, --trace のどれか一つだけ";
    QTest::newRow("a bad value before two destinations") << "--category 10 --pdf a --trace b --sheets 0"
                                                         << "--sheets";
    // Without --category, the first setting given is the one named, in its two-dash form even when
    // typed with one dash.
    QTest::newRow("the first setting without category") << "--no-answers --sheets 3"
                                                        << "--no-answers は --category と一緒に使います";
    QTest::newRow("without category, one dash") << "-sheets 3"
                                                << "--sheets は --category と一緒に使います";
    // The allowed categories are listed in ascending order.
    QTest::newRow("category numbers in order") << "--category 40"
                                               << "（使える値: 10 11 13";
    // A forgotten name: the next option is no value, and the message shows the ways to give such a name.
    QTest::newRow("--pdf before an option") << "--category 10 --pdf --no-answers"
                                            << "--pdf には値が要ります（「--no-answers」はオプションに見えます。"
                                               "- で始まる名前なら --pdf=--no-answers か ./--no-answers";
    QTest::newRow("--trace before a dash name") << "--category 10 --trace -t.txt"
                                                << "--trace には値が要ります（「-t.txt」";
    QTest::newRow("--trace before --") << "--category 10 --trace --"
                                       << "--trace には値が要ります";
    QTest::newRow("--printer before an option") << "--category 10 --printer --sheets 3"
                                                << "--printer には値が要ります（「--sheets」はオプションに見えます。"
                                                   "- で始まる名前なら --printer=--sheets と";
    // With -paper before -h, the missing value is reported and no help is shown.
    QTest::newRow("-paper before an option") << "--category 10 --pdf x.pdf -paper -h"
                                             << "-paper には値が要ります";
  }
  void invalidOptions() {
    QFETCH(QString, line);
    QFETCH(QString, mentions);
    const Command command = parse(line);
    // Every refusal is a UsageError, and its text is one line with no pair of English words.
    QVERIFY(std::holds_alternative<UsageError>(command));
    const QString message = text(std::get<UsageError>(command).message);
    QVERIFY2(message.contains(mentions), qPrintable(message));
    QVERIFY(!message.contains(QLatin1Char('\n')));
    QVERIFY2(!kEnglishWords.match(message).hasMatch(), qPrintable(message));
  }
};

// Runs the test class without creating a Qt application object.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
