// SPDX-License-Identifier: MIT
// The window's own commands that no control calls (main_window_commands.cpp),
// and the picture store and the terms window beside it.
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "canvas/recording.h"
#include "core/addition_bank.h"
#include "core/base_fractions.h"
#include "core/subtraction_bank.h"
#include "forms/picture_store.h"
#include "qt/font_mapping.h"
#include "run/print_run.h"
#include "support/main_window_fixture.h"
#include "support/state_comparison.h"

using namespace tolvane;
using namespace tolvane::forms;
using tolvane::test::Fixture;
using tolvane::test::WatchingPrinter;

namespace {

// A bank's records whatever their order and the order of an addition's operands.
std::vector<ProblemRecord> unordered(const RecordList& bank) {
  std::vector<ProblemRecord> records;
  for (ProblemRecord r : bank) {
    // r is a copy, so the bank is untouched; Kind is taken modulo kKindReducedFlag before the
    // comparison with KindAdd, and swapping puts the smaller operand first so that a+b and b+a
    // compare equal.
    if (r.Kind % kKindReducedFlag == KindAdd && r.OpB < r.OpA) std::swap(r.OpA, r.OpB);
    records.push_back(r);
  }
  // Sorting on the whole tuple, Kind included, turns both lists into one canonical order, so banks
  // built with different random draws or shuffles still compare equal when they hold the same
  // records.
  std::sort(records.begin(), records.end(), [](const ProblemRecord& a, const ProblemRecord& b) {
    return std::tie(a.OpA, a.OpB, a.Answer, a.Kind) < std::tie(b.OpA, b.OpB, b.Answer, b.Kind);
  });
  return records;
}

}  // namespace

// QtTest runs each private slot as a separate test case, with initTestCase before all of them.
class TestMainWindowCommands : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void pageSizeCommandAndEditHandlers();
  void bankAndRegisterProcedures();
  void glyphSelection();
  void sideWindows();
};

// The font substitutions are installed once, before any window is built.
void TestMainWindowCommands::initTestCase() { print::installFontSubstitutions(); }

void TestMainWindowCommands::pageSizeCommandAndEditHandlers() {
  // The recording printer reports a page of 6697 by 4798, and Button7Click copies that into the
  // work fraction as numerator and denominator.
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  f.prepare();
  MainWindow& w = f.form1();
  // Kept as a reference, so every later QCOMPARE sees the handlers' updates.
  const Fraction& work = w.work().work;
  w.Button7Click();
  QCOMPARE(work.num, 6697);
  QCOMPARE(work.den, 4798);
  // Text that is no whole number changes nothing.
  w.Edit1Change(QStringLiteral("12a"));
  w.Edit2Change(QString());
  QCOMPARE(work.num, 6697);
  QCOMPARE(work.den, 4798);
  // Only text that is not a whole number is rejected; a negative value like -8 is stored as given.
  w.Edit2Change(QStringLiteral("-8"));
  QCOMPARE(work.den, -8);
  w.Edit1Change(QStringLiteral("12"));
  QCOMPARE(work.num, 12);
}

// The procedures no control calls work on the window's banks and work fractions:
// the banks are rebuilt for the settings shown and shuffled, the work
// fractions worked, the run state left alone; the next category draws from the banks as rebuilt.
void TestMainWindowCommands::bankAndRegisterProcedures() {
  WatchingPrinter printer;
  Fixture f(&printer);
  f.prepare();
  MainWindow& w = f.form1();
  // The spin values set the limits the rebuilt banks must follow: 6 for the base fractions, 12 for
  // the addition and subtraction banks.
  f.control<QSpinBox>("spinedit1")->setValue(6);
  f.control<QSpinBox>("SpinEdit2")->setValue(12);
  // A cursor set by hand lets the later check show that the procedures leave the run state alone.
  w.runState().SheetCursor = 3;

  w.Button1Click();
  QCOMPARE(w.banks().BaseFractions.count(), 11);
  QCOMPARE(w.banks().MaxDenSetting, 6);
  w.Button4Click();
  w.Button5Click();
  w.Button40Click();
  // The expected banks are built from a fresh random source, and unordered() makes the comparison
  // independent of which random numbers were drawn.
  ProblemBanks expected;
  RandomSource random;
  buildBaseFractions(expected, random, 6);
  buildAdditionBank(expected, random, 12);
  buildSubtractionBank(expected, random, 12);
  QCOMPARE(unordered(w.banks().AddBank), unordered(expected.AddBank));
  QCOMPARE(unordered(w.banks().SubBank), unordered(expected.SubBank));
  QVERIFY(!w.banks().CommonDenBank.empty());
  for (const ProblemRecord& r : w.banks().CommonDenBank)
    QVERIFY(denominatorOf(r.OpA) <= 6 && denominatorOf(r.OpB) <= 6);
  const std::vector<ProblemRecord> additions = unordered(w.banks().AddBank);
  // Both commands may reorder the addition bank, but its contents must stay the same.
  w.Button12Click();
  w.Button8Click();
  QCOMPARE(unordered(w.banks().AddBank), additions);
  QCOMPARE(w.runState().SheetCursor, 3);

  WorkFractions& work = w.work();
  w.Edit1Change(QStringLiteral("14"));
  w.Edit2Change(QStringLiteral("8"));
  // Button3Click gives the gcd of 14 and 8, which is 2.
  w.Button3Click();
  QCOMPARE(work.gcd, 2);
  // A copy is taken here to show that the reduction changes the run state.
  const RunState before = w.runState();
  w.Button2Click();
  QCOMPARE(work.work, (Fraction{1, 4, 3}));
  // The reduction reseeds the run's random source, as every reduction does.
  QVERIFY(!test::sameRunState(before, w.runState()));
  // Button6Click brings the pair to a common denominator: quarters and sixths both become
  // twelfths, because 12 is the least common multiple of 4 and 6, so 1/4 becomes 3/12 and 1/6
  // becomes 2/12.
  work.pair = {{0, 4, 1}, {0, 6, 1}};
  w.Button6Click();
  QCOMPARE(work.pair, (FractionPair{{0, 12, 3}, {0, 12, 2}}));

  // The click goes through Qt, as a user's would, and the sheet it fills must draw only from the
  // rebuilt banks.
  f.control<QPushButton>("Button25")->click();
  QVERIFY(!w.runState().SheetList.empty());
  for (const ProblemRecord& r : w.runState().SheetList) QVERIFY(denominatorOf(r.OpA) <= 6);
}

void TestMainWindowCommands::glyphSelection() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  MainWindow& w = f.form1();
  QVERIFY(!w.glyphs().selected());
  w.print02Click(7);
  QCOMPARE(w.glyphs().selected(), std::optional(print::PictureId::Digit7));
  // An index outside the digits, here 15 or -1, keeps the earlier selection.
  for (int other : {15, -1}) {
    w.print02Click(other);
    QCOMPARE(w.glyphs().selected(), std::optional(print::PictureId::Digit7));
  }
}

void TestMainWindowCommands::sideWindows() {
  print::RecordingPrinter printer(6697, 4798);
  Fixture f(&printer);
  PictureStore& store = f.windows->form4;
  QCOMPARE(store.objectName(), QStringLiteral("Form4"));
  // Each row pairs a picture with the label that holds it and its pixmap size.
  const struct {
    print::PictureId id;
    const char* name;
    QSize size;
  } pictures[] = {
      {print::PictureId::Digit0, "Image20", {101, 142}},   {print::PictureId::Digit1, "Image11", {101, 142}},
      {print::PictureId::Digit9, "Image19", {101, 142}},   {print::PictureId::Equals, "Image31", {101, 142}},
      {print::PictureId::Divide, "Image35", {101, 142}},   {print::PictureId::Name, "Image41", {264, 106}},
      {print::PictureId::OpenParen, "Image42", {35, 113}}, {print::PictureId::CloseParen, "Image43", {35, 113}},
  };
  for (const auto& picture : pictures) {
    QCOMPARE(PictureStore::imageName(picture.id), QString::fromLatin1(picture.name));
    auto* label = store.findChild<QLabel*>(QString::fromLatin1(picture.name));
    QVERIFY(label != nullptr);
    QCOMPARE(label->pixmap().size(), picture.size);
  }
  // The count matching kPictureCount means the store holds no labels beyond the pictures.
  QCOMPARE(store.findChildren<QLabel*>().size(), print::kPictureCount);

  TermsWindow& terms = f.windows->form3;
  QCOMPARE(terms.windowTitle(), QStringLiteral("このソフトの利用条件"));
  // The nine lines of the conditions, and the 情報 under them.
  QCOMPARE(terms.findChildren<QLabel*>().size(), 10);
  for (int line = 1; line <= 9; ++line) QVERIFY(terms.findChild<QLabel*>(QStringLiteral("Label%1").arg(line)));
  // The window is shown first, so its being hidden afterwards can only be the button's doing.
  terms.show();
  QTest::mouseClick(terms.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
  QVERIFY(!terms.isVisible());
}

QTEST_MAIN(TestMainWindowCommands)
#include "test_main_window_commands.moc"
