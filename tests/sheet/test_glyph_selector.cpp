// SPDX-License-Identifier: MIT
#include <QtTest>

#include "canvas/recording.h"
#include "sheet/glyph_selector.h"
#include "support/std_strings.h"

using tolvane::test::qLines;
using tolvane::test::qs;

using namespace tolvane::print;

// Lets PictureId be used as a QTest data column type.
Q_DECLARE_METATYPE(tolvane::print::PictureId)

class TestGlyphSelector : public QObject {
  Q_OBJECT

 private slots:
  // A new selector has nothing selected, and drawing then records no operation at all.
  void startsEmpty() {
    GlyphSelector glyphs;
    QVERIFY(!glyphs.selected());
    RecordingCanvas canvas;
    glyphs.drawSelected(canvas, {0, 0, 10, 10});
    QVERIFY(canvas.ops().empty());
  }

  // Values 0–9 select digit pictures and 10–14 select the signs; any other value leaves the
  // earlier selection as it was.
  void selection_data() {
    QTest::addColumn<int>("glyphDigit");
    QTest::addColumn<PictureId>("picture");

    // Every case starts from the picture 4 already selected.
    QTest::newRow("7") << 7 << PictureId::Digit7;
    QTest::newRow("0") << 0 << PictureId::Digit0;
    QTest::newRow("9") << 9 << PictureId::Digit9;
    QTest::newRow("10 equals") << 10 << PictureId::Equals;
    QTest::newRow("11 plus") << 11 << PictureId::Plus;
    QTest::newRow("12 minus") << 12 << PictureId::Minus;
    QTest::newRow("13 times") << 13 << PictureId::Times;
    QTest::newRow("14 divide") << 14 << PictureId::Divide;
    QTest::newRow("15 keeps") << 15 << PictureId::Digit4;
    QTest::newRow("-1 keeps") << -1 << PictureId::Digit4;
    QTest::newRow("100 keeps") << 100 << PictureId::Digit4;
  }

  void selection() {
    QFETCH(int, glyphDigit);
    QFETCH(PictureId, picture);

    GlyphSelector glyphs;
    // Selecting 4 first lets the "keeps" rows tell a kept picture apart from no selection.
    glyphs.print02Click(4);
    glyphs.print02Click(glyphDigit);
    QCOMPARE(glyphs.selected(), std::optional(picture));
  }

  // After the invalid value 15, the second draw still records picture 7, now in the second
  // rectangle.
  void invalidValueRedrawsPreviousPicture() {
    GlyphSelector glyphs;
    RecordingCanvas canvas;
    glyphs.print02Click(7);
    glyphs.drawSelected(canvas, {0, 0, 78, 138});
    glyphs.print02Click(15);
    glyphs.drawSelected(canvas, {78, 0, 156, 138});
    QCOMPARE(qLines(canvas.traceLines()), (QStringList{"picture 7 0 0 78 138", "picture 7 78 0 156 138"}));
  }
};

QTEST_GUILESS_MAIN(TestGlyphSelector)
#include "test_glyph_selector.moc"
