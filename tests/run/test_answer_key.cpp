// SPDX-License-Identifier: MIT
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

// 解答を別紙に: every sheet is its problems without answers, then its key:
// the heading 解答 and the category's caption in place of the name line, the
// sheet's problems each followed by 「＝」 and its answer, and the answer strip.
class AnswerKeyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { start_ = std::make_unique<test::SeededStart>(5); }

  void keyIsHeadedAndAnswersFollowTheProblems_data() {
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
    // 答え off does not take the answers off the key; without a name line the key still has its heading.
    QTest::newRow("答え unchecked") << 4 << test::firstCategory(false) << false << true;
    QTest::newRow("no name line, 通分") << 2 << test::firstCategory(true) << true << false;
  }
  void keyIsHeadedAndAnswersFollowTheProblems() {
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
    const int N = kPageHeight / 46;
    const int T = kPageHeight / 30;
    const int headingLeft = kPageWidth / 4;
    const int captionLeft = headingLeft + 5 * N;
    const QString heading = QStringLiteral("text %1 %2 %3 %4|解答")
                                .arg(headingLeft)
                                .arg(T - N / 2)
                                .arg(2 * N)
                                .arg(QString::fromUtf8(answerLabelFontName().data()));
    const QString caption = QStringLiteral("text %1 %2 %3 %4|%5")
                                .arg(captionLeft)
                                .arg(T)
                                .arg(N)
                                .arg(QString::fromUtf8(answerLabelFontName().data()), test::categoryCaption(button)) +
                            // It ends where the name line's closing bracket would stand.
                            QStringLiteral(" narrowed to %1").arg(9 * (kPageWidth / 10) - captionLeft);
    const QString equalsFont = QString::fromUtf8(signFontName().data());
    for (std::size_t sheet = 0; sheet < std::size_t(kSheets); ++sheet) {
      // The sheet page is the sheet without answers, operation for operation.
      QCOMPARE(keyPages[2 * sheet], plainPages[sheet]);
      // The key: its heading and caption in place of the name line, then the sheet with
      // answers without its name line, each problem followed by 「＝」 and its answer.
      const QStringList& key = keyPages[2 * sheet + 1];
      QCOMPARE(key.value(0), heading);
      QCOMPARE(key.value(1), caption);
      QStringList answered = answeredPages[sheet];
      if (nameLine) answered = answered.mid(3);  // 名前, ( and )
      int at = 2;
      int equals = 0;
      for (const QString& op : answered) {
        while (at < key.size() && key[at] != op) {
          if (key[at].startsWith(QStringLiteral("text")) && key[at].endsWith(QStringLiteral("|＝"))) {
            QVERIFY2(key[at].contains(equalsFont), qPrintable(key[at]));
            ++equals;
          }
          ++at;
        }
        QVERIFY2(at < key.size(), qPrintable(QStringLiteral("missing on the key: ") + op));
        ++at;
      }
      QCOMPARE(equals, settings.grid.rows * settings.grid.columns);
    }
    // The run takes the same problems: the cursor ends where a run without the key ends.
    QCOMPARE(keyState.SheetCursor, plainState.SheetCursor);
  }

 private:
  std::unique_ptr<test::SeededStart> start_;
  GlyphSelector glyphs_;
};

QTEST_MAIN(AnswerKeyTest)
#include "test_answer_key.moc"
