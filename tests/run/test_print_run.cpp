// SPDX-License-Identifier: MIT
#include <QPoint>
#include <QTest>
#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include "canvas/font_names.h"
#include "canvas/recording.h"
#include "run/print_run.h"
#include "sheet/problem_drawing.h"
#include "support/std_strings.h"

using tolvane::test::qLines;
using tolvane::test::qs;

using namespace tolvane;
using namespace tolvane::print;

namespace {

// The same page size the other run tests use; page size checks below pass their own size.
constexpr int kPageHeight = 6697;
constexpr int kPageWidth = 4798;

// A record of 2/3 + 1/3 whose answer is written as the whole number `tag`, so
// that the answer strip tells which record landed in which slot.
ProblemRecord tagged(int tag, FractionCode kind = 1, FractionCode opA = 30002) {
  // The operands are codes 30002 (2/3) and 30001 (1/3), and the answer is the whole number tag, so
  // a slot's answer text reads back as its record's tag.
  return {opA, 30001, encodeFraction(tag, 1, 0), kind};
}

// The answers in strip order: the digit-font texts of one page.
QList<int> answerTags(const RecordingCanvas& canvas, int page = 0) {
  QList<int> tags;
  // Starts at -1 so that the first Page op makes it page 0. std::stoi assumes every digit-font
  // text on the page is a whole number.
  int pageIndex = -1;
  for (const TraceOp& op : canvas.ops()) {
    if (op.type == TraceOp::Type::Page) ++pageIndex;
    if (pageIndex == page && op.type == TraceOp::Type::Text && op.font == digitFontName()) tags << std::stoi(op.text);
  }
  return tags;
}

// The answer labels such as "(1)", across all pages in drawing order.
QStringList labels(const RecordingCanvas& canvas) {
  QStringList out;
  for (const TraceOp& op : canvas.ops())
    if (op.type == TraceOp::Type::Text && op.font == answerLabelFontName()) out << qs(op.text);
  return out;
}

// The signs between operands: none in common-denominator mode.
int countSigns(const RecordingCanvas& canvas) {
  return int(std::count_if(canvas.ops().begin(), canvas.ops().end(), [](const TraceOp& op) {
    return op.type == TraceOp::Type::Text && op.font == signFontName();
  }));
}

// Counts every op of one type across all pages.
int countOps(const RecordingCanvas& canvas, TraceOp::Type type) {
  return int(
      std::count_if(canvas.ops().begin(), canvas.ops().end(), [type](const TraceOp& op) { return op.type == type; }));
}

// Starts with empty banks and a default run state. print() uses printSheets on state.SheetList as
// it stands, without any category's selection from the banks.
struct Fixture {
  ProblemBanks banks;
  RunState state;
  GlyphSelector glyphs;
  RecordingPrinter printer{kPageHeight, kPageWidth};
  SheetSettings settings;

  void fill(std::initializer_list<ProblemRecord> records) {
    // fill replaces the list, so a fixture can be refilled between prints.
    state.SheetList.clear();
    for (const ProblemRecord& r : records) state.SheetList.append(r);
  }
  PrintOutcome print() { return printSheets(state, glyphs, settings, printer); }
};

// Builds one trace op for the trace-line rows; values not given in the braced list are zero.
TraceOp traceOp(TraceOp::Type type, std::array<int, 5> values, PictureId picture = PictureId::Digit0,
                const QString& font = {}, const QString& text = {}) {
  TraceOp op;
  op.type = type;
  op.picture = picture;
  op.a = values[0];
  op.b = values[1];
  op.c = values[2];
  op.d = values[3];
  op.e = values[4];
  op.font = font.toStdString();
  op.text = text.toStdString();
  return op;
}

}  // namespace

// Lets TraceOp be a QTest data column.
Q_DECLARE_METATYPE(tolvane::print::TraceOp)

class PrintRunTest : public QObject {
  Q_OBJECT

 private slots:
  // Three records on two sheets of the default 5 × 2 grid: sheet one's ten slots cycle 1, 2, 3 and
  // end on 1, so the cursor is at 10 mod 3 = 1 and sheet two starts with tag 2. After 20 slots it
  // is at 20 mod 3 = 2.
  void cursorCyclesAndCarriesOver() {
    Fixture f;
    f.fill({tagged(1), tagged(2), tagged(3)});
    f.settings.sheets = 2;
    QVERIFY(f.print().ok());  // on the default grid, 5 × 2
    QCOMPARE(answerTags(f.printer.recording(), 0), (QList<int>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1}));
    QCOMPARE(answerTags(f.printer.recording(), 1).first(), 2);
    QCOMPARE(f.state.SheetCursor, 2);
    QCOMPARE(f.printer.beginDocCalls(), 2);
    QCOMPARE(f.printer.endDocCalls(), 2);
    // Each sheet numbers its problems from 1.
    QCOMPARE(labels(f.printer.recording()).mid(9, 2), (QStringList{"(10)", "(1)"}));
  }

  // Cursor 37 past the end of a 20-record list starts over at tag 1; in a 100-record list it goes
  // on at index 37, which holds tag 38.
  void cursorAfterARefill_data() {
    QTest::addColumn<int>("listSize");
    QTest::addColumn<int>("firstTag");
    QTest::newRow("shorter list starts over") << 20 << 1;
    QTest::newRow("longer list goes on") << 100 << 38;
  }
  void cursorAfterARefill() {
    QFETCH(int, listSize);
    QFETCH(int, firstTag);
    Fixture f;
    f.state.SheetCursor = 37;
    for (int i = 1; i <= listSize; ++i) f.state.SheetList.append(tagged(i));
    QVERIFY(f.print().ok());
    QCOMPARE(answerTags(f.printer.recording()).first(), firstTag);
  }

  // The settings' grid lays the sheet out, for every １枚あたり choice: as many
  // problems as it has places, numbered down one column after the other, each
  // at its place in that grid's geometry, and the answers below the last row.
  void gridOfTheSettingsLaysOutTheSheet_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("５題") << 0 << 5 << 1;
    QTest::newRow("１０題") << 1 << 5 << 2;
    QTest::newRow("１５題") << 2 << 5 << 3;
    QTest::newRow("２０題") << 3 << 10 << 2;
    QTest::newRow("３０題") << 4 << 10 << 3;
  }
  void gridOfTheSettingsLaysOutTheSheet() {
    QFETCH(int, choice);
    QFETCH(int, rows);
    QFETCH(int, columns);
    Fixture f;
    // 40 records cover the 30 places of the largest grid, so no slot repeats and every tag equals
    // its problem number.
    for (int i = 1; i <= 40; ++i) f.state.SheetList.append(tagged(i));
    f.settings.grid = problemsPerSheetGrid(choice).value();
    f.settings.nameLine = false;  // its brackets are no problem's
    QVERIFY(f.print().ok());

    const int places = rows * columns;
    // The cursor ends at the number of places, since one sheet takes one record per place.
    QCOMPARE(f.state.SheetCursor, places);
    QList<int> numbers;
    for (int n = 1; n <= places; ++n) numbers << n;
    QCOMPARE(answerTags(f.printer.recording()), numbers);

    const SheetGeometry g = computeSheetGeometry(kPageHeight, kPageWidth, rows, columns);
    QList<QPoint> expected;
    // Expected origins go column by column, rows numbered from 1, matching the numbering down each
    // column.
    for (int column = 0; column < columns; ++column)
      for (int row = 1; row <= rows; ++row) {
        const ProblemOrigin origin = problemOrigin(g, column, row);
        expected << QPoint(origin.x, origin.y);
      }
    QList<QPoint> opened;
    int problemsBottom = 0;
    int answersTop = kPageHeight;
    for (const TraceOp& op : f.printer.recording().ops()) {
      // Each open-paren picture is checked against a problem origin, and the strip must start
      // below the lowest picture bottom (op.d).
      if (op.type == TraceOp::Type::Picture && op.picture == PictureId::OpenParen) opened << QPoint(op.a, op.b);
      if (op.type == TraceOp::Type::Picture) problemsBottom = std::max(problemsBottom, op.d);
      if (op.type == TraceOp::Type::Text && op.font == answerLabelFontName()) answersTop = std::min(answersTop, op.b);
    }
    QCOMPARE(opened, expected);
    QVERIFY2(answersTop > problemsBottom, qPrintable(QStringLiteral("%1 <= %2").arg(answersTop).arg(problemsBottom)));
  }

  // A rejected record takes no slot and no number.
  void rejectedRecordsAreSkipped() {
    // maxDen 5 rejects the record with operand 2/7, so the five slots cycle over tags 1 and 3
    // while the labels still run 1 to 5.
    Fixture f;
    f.settings.maxDen = 5;
    f.fill({tagged(1), tagged(2, 1, 70002), tagged(3)});  // 2/7 is over the limit
    f.settings.grid = {5, 1};
    QVERIFY(f.print().ok());
    QCOMPARE(answerTags(f.printer.recording()), (QList<int>{1, 3, 1, 3, 1}));
    QCOMPARE(labels(f.printer.recording()), (QStringList{"(1)", "(2)", "(3)", "(4)", "(5)"}));
  }

  void acceptRecordLimits_data() {
    QTest::addColumn<qint64>("opA");
    QTest::addColumn<qint64>("opB");
    QTest::addColumn<qint64>("answer");
    QTest::addColumn<qint64>("kind");
    QTest::addColumn<int>("reduction");
    QTest::addColumn<bool>("commonDen");
    QTest::addColumn<bool>("accepted");
    // The codes in these rows read as whole, den, num: 700030002 is 7 2/3 and 100010000 the whole
    // number 1. The default limits checked are whole parts up to 7 in each operand but not the
    // answer, operand denominators up to 25, and answer denominators up to 60.
    QTest::newRow("plain") << qint64(30002) << qint64(30001) << qint64(100010000) << qint64(1) << 0 << false << true;
    QTest::newRow("whole A at limit 7") << qint64(700030002) << qint64(30001) << qint64(800010000) << qint64(1) << 0
                                        << false << true;
    QTest::newRow("whole A over 7") << qint64(800030002) << qint64(30001) << qint64(900010000) << qint64(1) << 0
                                    << false << false;
    QTest::newRow("whole B over 7") << qint64(30002) << qint64(800030001) << qint64(900010000) << qint64(1) << 0
                                    << false << false;
    QTest::newRow("answer whole unlimited")
        << qint64(700030002) << qint64(700030001) << qint64(1500010000) << qint64(1) << 0 << false << true;
    QTest::newRow("den A over 25") << qint64(260001) << qint64(20001) << qint64(260014) << qint64(1) << 0 << false
                                   << false;
    // 1/7 + 1/11 = 18/77, coded 770018, and 77 is over 60.
    QTest::newRow("answer den over 60") << qint64(70001) << qint64(110001) << qint64(770018) << qint64(1) << 0 << false
                                        << false;
    QTest::newRow("only reduced: reduced")
        << qint64(60001) << qint64(30001) << qint64(20001) << qint64(10001) << 1 << false << true;
    QTest::newRow("only reduced: plain") << qint64(30002) << qint64(30001) << qint64(100010000) << qint64(1) << 1
                                         << false << false;
    QTest::newRow("only plain: reduced") << qint64(60001) << qint64(30001) << qint64(20001) << qint64(10002) << 2
                                         << false << false;
    QTest::newRow("only plain: plain") << qint64(30002) << qint64(30001) << qint64(60001) << qint64(2) << 2 << false
                                       << true;
    // A filter index other than 0, 1 or 2 rejects the record.
    QTest::newRow("unknown filter index")
        << qint64(30002) << qint64(30001) << qint64(60001) << qint64(2) << 3 << false << false;
    QTest::newRow("common den ignores the filter")
        << qint64(40001) << qint64(60001) << qint64(120003) << qint64(120002) << 1 << true << true;
    // An operand coded 10000 (denominator 1, numerator 0) is rejected.
    QTest::newRow("denominator 1 operand")
        << qint64(10000) << qint64(30001) << qint64(30001) << qint64(1) << 0 << false << false;
  }
  void acceptRecordLimits() {
    QFETCH(qint64, opA);
    QFETCH(qint64, opB);
    QFETCH(qint64, answer);
    QFETCH(qint64, kind);
    QFETCH(int, reduction);
    QFETCH(bool, commonDen);
    QFETCH(bool, accepted);
    SheetSettings settings;
    settings.reductionFilter = reduction;
    settings.commonDenMode = commonDen;
    // Calls acceptRecord directly on one record, without printing.
    QCOMPARE(acceptRecord({opA, opB, answer, kind}, settings), accepted);
  }

  // With no record that can pass, nothing is printed and the user is told.
  void nothingMatches_data() {
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("reduction");
    QTest::newRow("empty list") << true << 0;
    QTest::newRow("filter rejects all") << false << 1;
  }
  void nothingMatches() {
    QFETCH(bool, empty);
    QFETCH(int, reduction);
    Fixture f;
    // Tagged records have whole-number answers, which filter 1 (only reduced) rejects, so the list
    // is not empty yet nothing passes.
    if (!empty) f.fill({tagged(1), tagged(2)});
    f.settings.reductionFilter = reduction;
    f.settings.sheets = 3;
    const PrintOutcome outcome = f.print();
    QCOMPARE(outcome.status, PrintOutcome::Status::NothingMatches);
    QVERIFY(qs(outcome.message).contains(QStringLiteral("問題がありません")));
    // Nothing matching means no job is started and not even a page op is recorded, however many
    // sheets were asked for.
    QCOMPARE(f.printer.beginDocCalls(), 0);
    QVERIFY(f.printer.recording().ops().empty());
  }

  void nameLineAndAnswersCanBeLeftOut_data() {
    QTest::addColumn<bool>("name");
    QTest::addColumn<bool>("answers");
    QTest::newRow("both") << true << true;
    QTest::newRow("no name") << false << true;
    QTest::newRow("no answers") << true << false;
    QTest::newRow("neither") << false << false;
  }
  void nameLineAndAnswersCanBeLeftOut() {
    QFETCH(bool, name);
    QFETCH(bool, answers);
    const ProblemRecord half{20001, 30001, 60005, 1};  // 1/2 + 1/3 = 5/6
    // A reference print with default settings, to compare the problems' pictures against.
    Fixture with;
    with.fill({half});
    QVERIFY(with.print().ok());
    Fixture f;
    f.fill({half});
    f.settings.nameLine = name;
    f.settings.answers = answers;
    QVERIFY(f.print().ok());
    const RecordingCanvas& canvas = f.printer.recording();
    const auto names = std::count_if(canvas.ops().begin(), canvas.ops().end(), [](const TraceOp& op) {
      return op.type == TraceOp::Type::Picture && op.picture == PictureId::Name;
    });
    QCOMPARE(names, name ? 1 : 0);
    // The default grid has ten problems; each 5/6 answer is two digit texts, so 20 tags.
    QCOMPARE(labels(canvas).size(), answers ? 10 : 0);
    QCOMPARE(answerTags(canvas).size(), answers ? 20 : 0);
    // The problems themselves do not move.
    const auto problemPictures = [](const RecordingCanvas& c) {
      QStringList lines;
      for (const TraceOp& op : c.ops())
        if (op.type == TraceOp::Type::Picture && op.picture != PictureId::Name && op.b > 500)
          lines << qs(traceLine(op));
      return lines;
    };
    QCOMPARE(problemPictures(canvas), problemPictures(with.printer.recording()));
    // Each problem draws two fraction bars, 20 in all, and each answer one more.
    QCOMPARE(countOps(canvas, TraceOp::Type::Line), answers ? 30 : 20);  // one bar per answer
  }

  void sheetsAreSeparateJobs() {
    Fixture f;
    f.fill({tagged(1)});
    // One record still fills three sheets; each sheet is a page of its own and restarts numbering,
    // so "(1)" appears three times.
    f.settings.sheets = 3;
    const PrintOutcome outcome = f.print();
    QVERIFY(outcome.ok());
    QCOMPARE(outcome.sheetsPrinted, 3);
    QCOMPARE(countOps(f.printer.recording(), TraceOp::Type::Page), 3);
    QCOMPARE(countOps(f.printer.recording(), TraceOp::Type::EndPage), 3);
    QCOMPARE(labels(f.printer.recording()).count(QStringLiteral("(1)")), 3);
  }

  // The layout follows the preset's page, or the printer's at that moment.
  void pageSizeComesFromPresetOrPrinter() {
    const auto nameLeft = [](const RecordingCanvas& canvas) {
      for (const TraceOp& op : canvas.ops())
        if (op.type == TraceOp::Type::Picture && op.picture == PictureId::Name) return op.a;
      return -1;
    };
    Fixture f;
    f.fill({tagged(1)});
    f.settings.pagePreset = 1;
    QVERIFY(f.print().ok());
    // The Name picture sits at a quarter of the page width, so preset 1's width of 2494 gives 2494
    // / 4.
    QCOMPARE(nameLeft(f.printer.recording()), 2494 / 4);
    // Cleared so the second print's ops are read alone.
    f.printer.recording().clear();
    f.settings.pagePreset = 0;
    f.printer.setPageSize(7000, 5000);
    QVERIFY(f.print().ok());
    QCOMPARE(nameLeft(f.printer.recording()), 5000 / 4);
    // The page op carries the printer's size at that moment, height then width.
    QCOMPARE(traceLine(f.printer.recording().ops().front()), std::string("page 7000 5000"));
  }

  // Each operation's line, as traceLine gives it and as traceText writes it in UTF-8.
  void traceLinesOfEachOperation_data() {
    using Type = TraceOp::Type;
    // The int extremes check that negative and large values are written in full.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    QTest::addColumn<TraceOp>("op");
    QTest::addColumn<QString>("line");
    QTest::newRow("page") << traceOp(Type::Page, {6697, 4798}) << "page 6697 4798";
    // An end-page line carries none of its values.
    QTest::newRow("endpage") << traceOp(Type::EndPage, {1, 2, 3, 4, 5}) << "endpage";
    QTest::newRow("picture") << traceOp(Type::Picture, {-5, 0, kMax, kMin}, PictureId::Divide)
                             << "picture divide -5 0 2147483647 -2147483648";
    QTest::newRow("digit picture") << traceOp(Type::Picture, {1, 2, 3, 4}, PictureId::Digit7) << "picture 7 1 2 3 4";
    QTest::newRow("line") << traceOp(Type::Line, {-1, -20, 300, 4000, 5}) << "line -1 -20 300 4000 5";
    QTest::newRow("text") << traceOp(Type::Text, {-12, 34, 7}, PictureId::Digit0, QStringLiteral("ＭＳ 明朝"),
                                     QStringLiteral("(1) 分数"))
                          << "text -12 34 7 ＭＳ 明朝|(1) 分数";
    // With no font and no text, the line still keeps the space and the bar.
    QTest::newRow("empty text") << traceOp(Type::Text, {0, 0, 12}) << "text 0 0 12 |";
    QTest::newRow("rect") << traceOp(Type::Rectangle, {10, 20, -30, 40, 2}) << "rect 10 20 -30 40 2";
  }
  void traceLinesOfEachOperation() {
    QFETCH(TraceOp, op);
    QFETCH(QString, line);
    QCOMPARE(qs(traceLine(op)), line);
    RecordingCanvas canvas;
    // Recording the op twice checks that traceText ends every line with a newline.
    canvas.record(op);
    canvas.record(op);
    const QByteArray twice = line.toUtf8() + '\n' + line.toUtf8() + '\n';
    QCOMPARE(QByteArray::fromStdString(canvas.traceText()), twice);
  }

  // A 通分 run that fails part-way leaves nothing behind: the next category prints with its signs.
  void failureEndsTheRunCleanly() {
    Fixture f;
    // Fixed seeds make the category's selection from the banks repeatable.
    f.state.random.setSeedSource(RandomSource::fixedSeeds(1));
    f.banks.CommonDenBank.append({40001, 60001, 120003, 120002});
    f.banks.AddBank.append({20001, 30001, 60005, 1});
    f.settings.sheets = 3;
    // The second BeginDoc fails, so only the first of three sheets is printed.
    f.printer.failOnBeginDoc(2);
    // Button 35 is the common-denominator category.
    const PrintOutcome outcome = printCategory(f.banks, f.state, f.glyphs, 35, f.settings, f.printer);
    QCOMPARE(outcome.status, PrintOutcome::Status::Failed);
    QVERIFY(!outcome.message.empty());
    QCOMPARE(outcome.sheetsPrinted, 1);

    RecordingPrinter next(kPageHeight, kPageWidth);
    f.settings.sheets = 1;
    // Button 10 is an addition category; all ten problems carry a sign, so common-denominator mode
    // did not stay behind after the failure.
    QVERIFY(printCategory(f.banks, f.state, f.glyphs, 10, f.settings, next).ok());
    QCOMPARE(countSigns(next.recording()), 10);
  }

  // The mode comes with the settings a run is given: a category's run has its
  // category's mode whatever the caller's settings say, and the list printed
  // as it is follows settings.commonDenMode.
  void commonDenModeFromTheSettings_data() {
    // Button 0 takes the printSheets path on the fixture's list; other values call printCategory
    // with the banks.
    QTest::addColumn<int>("button");  // 0: printSheets on the list as it is
    QTest::addColumn<bool>("modeGiven");
    QTest::addColumn<int>("signs");
    QTest::newRow("通分 category") << 35 << false << 0;
    QTest::newRow("addition category, 通分 given") << 10 << true << 10;
    QTest::newRow("list in 通分 mode") << 0 << true << 0;
    QTest::newRow("list without") << 0 << false << 10;
  }
  void commonDenModeFromTheSettings() {
    QFETCH(int, button);
    QFETCH(bool, modeGiven);
    QFETCH(int, signs);
    Fixture f;
    f.banks.CommonDenBank.append({40001, 60001, 120003, 120002});
    f.banks.AddBank.append({20001, 30001, 60005, 1});
    f.fill({{20001, 30001, 60005, 1}});
    // Only the list printed as it is follows this flag; a category's run takes its own mode.
    f.settings.commonDenMode = modeGiven;
    const PrintOutcome outcome =
        button == 0 ? f.print() : printCategory(f.banks, f.state, f.glyphs, button, f.settings, f.printer);
    QVERIFY(outcome.ok());
    QCOMPARE(countSigns(f.printer.recording()), signs);
  }
};

QTEST_GUILESS_MAIN(PrintRunTest)
#include "test_print_run.moc"
