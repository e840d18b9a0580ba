// SPDX-License-Identifier: MIT
#include <QTest>
#include <map>
#include <memory>

#include "canvas/recording.h"
#include "core/categories.h"
#include "run/print_run.h"
#include "sheet/sheet_geometry.h"
#include "support/exact_fraction.h"
#include "support/seeded_start.h"
#include "support/trace_reader.h"

using namespace tolvane;
using namespace tolvane::print;
using trace_reader::DrawnNumber;
using trace_reader::Row;

namespace {

// Holds one operand read back from the drawn numbers; den 0 means a plain whole number. code()
// re-encodes it so it can be matched against a record's OpA and OpB. value() turns a mixed number
// into an improper fraction, e.g. 2 3/4 gives Exact::of(2*4+3, 4) = 11/4, with the product done in
// 64 bits.
struct Operand {
  int whole = 0;
  int den = 0;
  int num = 0;
  FractionCode code() const { return encodeFraction(whole, den, num); }
  Exact value() const { return den == 0 ? Exact{whole, 1} : Exact::of(std::int64_t(whole) * den + num, den); }
};

// Whole part on the middle line, then the denominator below and the numerator above.
bool takeOperand(const std::vector<DrawnNumber>& numbers, std::size_t& i, Operand& out) {
  // Clear the operand first, so a part that is not drawn stays zero; an operand with no fraction
  // keeps den 0.
  out = {};
  bool any = false;
  if (i < numbers.size() && numbers[i].row == Row::Middle) {
    out.whole = numbers[i++].value;
    any = true;
  }
  // A fraction needs two numbers, bottom row then top row; the i + 1 check keeps numbers[i + 1] in
  // range.
  if (i + 1 < numbers.size() && numbers[i].row == Row::Bottom && numbers[i + 1].row == Row::Top) {
    out.den = numbers[i].value;
    out.num = numbers[i + 1].value;
    i += 2;
    any = true;
  }
  // False when neither a whole part nor a fraction was found, which makes the caller's check fail
  // for a problem with a missing operand.
  return any;
}

// A named settings set; the name labels each failure message.
struct Corner {
  const char* name;
  SheetSettings settings;
};

std::vector<Corner> corners() {
  std::vector<Corner> out;
  const SheetSettings base;
  // Each corner starts from default SheetSettings with the grid choice set before change runs;
  // grid choice 1 unless given.
  auto add = [&](const char* name, auto change, int grid = 1) {
    SheetSettings s = base;
    s.grid = *problemsPerSheetGrid(grid);
    change(s);
    out.push_back({name, s});
  };
  add("defaults", [](SheetSettings&) {});
  add("maxDen 3", [](SheetSettings& s) { s.maxDen = 3; });
  add("maxDen 40", [](SheetSettings& s) { s.maxDen = 40; });
  add("answerDen 3", [](SheetSettings& s) { s.maxAnswerDen = 3; });
  add("answerDen 60", [](SheetSettings& s) { s.maxAnswerDen = 60; });
  for (int w : {2, 11, 12, 22, 50}) {
    static const char* names[] = {"whole 2", "whole 11", "whole 12", "whole 22", "whole 50"};
    // Maps each maximum-whole value to its name, so every corner gets its own label.
    const int index = w == 2 ? 0 : w == 11 ? 1 : w == 12 ? 2 : w == 22 ? 3 : 4;
    add(names[index], [w](SheetSettings& s) { s.maxWhole = w; });
  }
  add("only reduced", [](SheetSettings& s) { s.reductionFilter = 1; });
  add("only unreduced", [](SheetSettings& s) { s.reductionFilter = 2; });
  // Every grid choice is tried, each printing two sheets.
  for (int grid = 0; grid < kProblemsPerSheetChoiceCount; ++grid) {
    static const char* names[] = {"grid 5", "grid 10", "grid 15", "grid 20", "grid 30"};
    add(
        names[grid], [](SheetSettings& s) { s.sheets = 2; }, grid);
  }
  add(
      "no name, no answers",
      [](SheetSettings& s) {
        s.nameLine = false;
        s.answers = false;
      },
      4);
  // Grid choice 0 with the lowest limits and reductionFilter 2, so only records whose answers are
  // not reduced may pass.
  add(
      "all smallest",
      [](SheetSettings& s) {
        s.maxDen = 3;
        s.maxAnswerDen = 3;
        s.maxWhole = 2;
        s.reductionFilter = 2;
        s.nameLine = false;
      },
      0);
  add(
      "all largest",
      [](SheetSettings& s) {
        s.maxDen = 40;
        s.maxAnswerDen = 60;
        s.maxWhole = 50;
      },
      4);
  // A page preset makes readPages use the preset's height.
  add(
      "preset 1, 30 a sheet",
      [](SheetSettings& s) {
        s.pagePreset = 1;
        s.maxWhole = 50;
      },
      4);
  return out;
}

}  // namespace

class CategorySweepTest : public QObject {
  Q_OBJECT

 private slots:
  // One seeded start for every row, so each printCategory call continues from the banks and run
  // state the call before it left.
  void initTestCase() { start_ = std::make_unique<test::SeededStart>(77); }

  // Every category at the corners of every setting: the run ends, and every
  // problem on the paper is one of the selected records, right, within the
  // settings, numbered in order, with its own answer.
  void everyCategoryAtEveryCorner_data() {
    // One row per category button from categories().
    QTest::addColumn<int>("button");
    for (const CategoryInfo& c : categories()) QTest::newRow(QByteArray::number(c.button)) << c.button;
  }
  void everyCategoryAtEveryCorner() {
    QFETCH(int, button);
    const bool commonDen = findCategory(button)->commonDenominator;
    for (const Corner& corner : corners()) {
      const SheetSettings& settings = corner.settings;
      // The printer's page size; a preset in the settings takes over the layout.
      RecordingPrinter printer(6697, 4798);
      const PrintOutcome outcome = printCategory(start_->banks, start_->state, glyphs_, button, settings, printer);
      const auto preset = presetPageSize(settings.pagePreset);
      // Page height 0 is passed when the corner has no preset.
      const auto pages = trace_reader::readPages(printer.recording().ops(), preset ? preset->height : 0);
      // A corner whose limits no record meets is a valid outcome, but then nothing may be drawn.
      if (outcome.status == PrintOutcome::Status::NothingMatches) {
        QVERIFY(pages.empty());
        continue;
      }
      QVERIFY2(outcome.ok(), corner.name);
      QCOMPARE(int(pages.size()), settings.sheets);

      // Keyed on the operand codes, because the drawing shows only the operands; more than one
      // record may share a pair, and find takes the first.
      std::multimap<std::pair<FractionCode, FractionCode>, ProblemRecord> selected;
      // After the run, SheetList holds the records the category selected.
      for (const ProblemRecord& r : start_->state.SheetList) selected.insert({{r.OpA, r.OpB}, r});

      for (const auto& page : pages) {
        QCOMPARE(page.nameLine, settings.nameLine);
        QCOMPARE(int(page.problems.size()), settings.grid.rows * settings.grid.columns);
        int expectedNumber = 0;
        for (const auto& problem : page.problems) {
          const QByteArray where = QByteArray(corner.name) + " problem " + QByteArray::number(problem.number);
          QCOMPARE(problem.number, ++expectedNumber);
          std::size_t i = 0;
          Operand a, b;
          QVERIFY2(takeOperand(problem.numbers, i, a) && takeOperand(problem.numbers, i, b), where);
          // Both operands must use up every number drawn in the problem, so nothing extra may be
          // drawn between the label and the answer.
          QCOMPARE(i, problem.numbers.size());
          const auto match = selected.find({a.code(), b.code()});
          QVERIFY2(match != selected.end(), where);
          const ProblemRecord& record = match->second;

          QVERIFY2(a.den <= settings.maxDen && b.den <= settings.maxDen, where);
          QVERIFY2(a.whole <= settings.maxWhole && b.whole <= settings.maxWhole, where);
          QVERIFY2(decodeFraction(record.Answer).den <= settings.maxAnswerDen, where);
          // In common-denominator mode there is no sign, and the answer is both fractions
          // rewritten over the lcm as den, num, den, num: 1/4 and 1/6 give lcm 12, so n = {12, 3,
          // 12, 2}.
          if (commonDen) {
            QVERIFY(problem.sign.isEmpty());
            if (!settings.answers) continue;
            QCOMPARE(problem.answerNumbers.size(), 4);
            const auto& n = problem.answerNumbers;
            QCOMPARE(std::int64_t(n[0]), lcm64(a.den, b.den));
            QCOMPARE(n[2], n[0]);
            QVERIFY2(Exact::of(n[1], n[0]) == a.value() && Exact::of(n[3], n[2]) == b.value(), where);
            continue;
          }
          // Kind % 10000 equal to 1 marks addition; every other kind is checked as subtraction.
          const bool addition = record.Kind % 10000 == 1;
          QCOMPARE(problem.sign, addition ? QStringLiteral("+") : QStringLiteral("-"));
          const Exact expected = addition ? a.value() + b.value() : a.value() - b.value();
          QVERIFY2(Exact::fromCode(record.Answer) == expected, where);
          const Fraction r = decodeFraction(record.Answer);
          // Reduced means a nonzero numerator over a denominator other than the lcm: 1/6 + 1/3 has
          // lcm 6, and 3/6 is written 1/2, so den 2 ≠ 6 counts as reduced. An answer with
          // numerator 0, such as a whole number, counts as not reduced.
          const bool reduced = r.num > 0 && r.den != lcm64(a.den, b.den);
          if (settings.reductionFilter == 1) QVERIFY2(reduced, where);
          if (settings.reductionFilter == 2) QVERIFY2(!reduced, where);
          // Without answers, neither the answer numbers nor the labels may be drawn.
          if (!settings.answers) {
            QVERIFY(problem.answerNumbers.isEmpty() && problem.answerLabels.isEmpty());
            continue;
          }
          QCOMPARE(problem.answerLabels, QStringList{QStringLiteral("(%1)").arg(problem.number)});
          const auto& n = problem.answerNumbers;
          // A written answer is one number (whole), two (den, num, drawn like the operands), or
          // three (whole, den, num); {2, 4, 1} reads as (2*4+1)/4 = 9/4. Any other count fails.
          Exact written;
          if (n.size() == 1)
            written = Exact{n[0], 1};
          else if (n.size() == 2)
            written = Exact::of(n[1], n[0]);
          else if (n.size() == 3)
            written = Exact::of(std::int64_t(n[0]) * n[1] + n[2], n[1]);
          else
            QFAIL(where);
          QVERIFY2(written == expected, where);
        }
      }
    }
  }

 private:
  std::unique_ptr<test::SeededStart> start_;
  GlyphSelector glyphs_;
};

// No GUI is needed, since only the recording printer is drawn on.
QTEST_GUILESS_MAIN(CategorySweepTest)
#include "test_category_sweep.moc"
