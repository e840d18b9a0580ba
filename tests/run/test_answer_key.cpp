#include <QTest>
#include <memory>

#include "canvas/font_names.h"
#include "canvas/recording.h"
#include "core/categories.h"
#include "run/print_run.h"
#include "sheet/sheet_geometry.h"
#include "support/category_lookup.h"
#include "support/seeded_start.h"
#include "support/trace_pages.h"

using namespace tolvane;
using namespace tolvane::print;

namespace {

constexpr int kPageHeight = 6697;
constexpr int kPageWidth = 4798;
constexpr int kSheets = 2;

}  // namespace

// 解答を別紙に: every sheet is its problems without answers, then its key,
// which is the same sheet with answers, operation for operation, and the mark.
class AnswerKeyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { start_ = std::make_unique<test::SeededStart>(5); }

  void keyIsTheSheetWithAnswersAndTheMark_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<bool>("nameLine");
    for (int grid = 0; grid < kProblemsPerSheetChoiceCount; ++grid) {
      for (const bool commonDen : {false, true}) {
        const int button = test::firstCategory(commonDen);
        QTest::addRow("grid %d, category %d", grid, button) << grid << button << true << true;
      }
    }
    // 答え off does not take the answers off the key; the name line does not move the mark.
    QTest::newRow("答え unchecked") << 4 << test::firstCategory(false) << false << true;
    QTest::newRow("no name line, 通分") << 2 << test::firstCategory(true) << true << false;
  }
  void keyIsTheSheetWithAnswersAndTheMark() {
    QFETCH(int, grid);
    QFETCH(int, button);
    QFETCH(bool, answers);
    QFETCH(bool, nameLine);
    SheetSettings settings;
    settings.sheets = kSheets;
    settings.maxWhole = 50;
    settings.nameLine = nameLine;
    settings.grid = *problemsPerSheetGrid(grid);

    // The same problems three ways, from run states alike.
    const auto run = [&](bool withAnswers, bool answerKey, RunState& state) {
      auto printer = std::make_unique<RecordingPrinter>(kPageHeight, kPageWidth);
      SheetSettings s = settings;
      s.answers = withAnswers;
      s.answerKey = answerKey;
      const PrintOutcome outcome = printCategory(start_->banks, state, glyphs_, button, s, *printer);
      if (!outcome.ok()) qFatal("%s", outcome.message.c_str());
      return printer;
    };
    RunState keyState = start_->state;
    RunState plainState = start_->state;
    RunState answeredState = start_->state;
    const auto keyed = run(answers, true, keyState);
    const auto plain = run(false, false, plainState);
    const auto answered = run(true, false, answeredState);

    // One job (BeginDoc) per sheet, each of two pages.
    QCOMPARE(keyed->sheetStarts().size(), std::size_t(kSheets));
    QCOMPARE(keyed->beginDocCalls(), kSheets);
    const std::vector<QStringList> keyPages = test::tracePages(keyed->recording().ops());
    const std::vector<QStringList> plainPages = test::tracePages(plain->recording().ops());
    const std::vector<QStringList> answeredPages = test::tracePages(answered->recording().ops());
    QCOMPARE(keyPages.size(), std::size_t(2 * kSheets));
    for (std::size_t sheet = 0; sheet < std::size_t(kSheets); ++sheet) {
      QCOMPARE(keyPages[2 * sheet], plainPages[sheet]);
      const QStringList& key = keyPages[2 * sheet + 1];
      QVERIFY(key.size() > answeredPages[sheet].size());
      QCOMPARE(key.mid(0, answeredPages[sheet].size()), answeredPages[sheet]);
      QCOMPARE(key.mid(answeredPages[sheet].size()).size(), 1);
    }
    // The mark: 解答 in the label font, as high as the name line, on its row, right of its closing bracket.
    const TraceOp& mark = keyed->recording().ops()[keyed->sheetStarts()[1] - 2];
    QCOMPARE(mark.type, TraceOp::Type::Text);
    QCOMPARE(mark.text, std::string("解答"));
    QCOMPARE(mark.font, std::string(answerLabelFontName()));
    QCOMPARE(mark.b, kPageHeight / 30);
    QCOMPARE(mark.c, kPageHeight / 46);
    const int closeBracketRight = 9 * (kPageWidth / 10) + ((2 * (kPageHeight / 46)) / 3) / 3;
    QVERIFY(mark.a > closeBracketRight);
    QCOMPARE(mark.a + mark.maxWidth, kPageWidth);
    // The run takes the same problems: the cursor ends where a run without the key ends.
    QCOMPARE(keyState.SheetCursor, plainState.SheetCursor);
  }

 private:
  std::unique_ptr<test::SeededStart> start_;
  GlyphSelector glyphs_;
};

QTEST_MAIN(AnswerKeyTest)
#include "test_answer_key.moc"
