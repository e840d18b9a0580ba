// SPDX-License-Identifier: MIT
#include <QtTest>

#include "canvas/recording.h"
#include "sheet/name_header.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_settings.h"
#include "support/std_strings.h"

using tolvane::test::qLines;
using tolvane::test::qs;

using namespace tolvane::print;

// Checks page sizes and the layout numbers derived from them: preset sizes, grid geometry, preset
// captions, the page that follows the printer, the grids offered per sheet, the default settings
// and where the name header is drawn.
class TestSheetGeometry : public QObject {
  Q_OBJECT

 private slots:
  void geometry_data() {
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<int>>("expected");  // ML MT RowPitch ColumnPitch U V F D

    // The first two rows differ only in grid, and only the two pitches change (877 to 511, 2159 to
    // 1439), so margins and units depend on the page alone.
    QTest::newRow("A4 hp, 5 x 2") << 8 << 5 << 2 << QList<int>{479, 558, 877, 2159, 111, 95, 138, 78};
    QTest::newRow("A4 hp, 10 x 3") << 8 << 10 << 3 << QList<int>{479, 558, 511, 1439, 111, 95, 138, 78};
    QTest::newRow("B5 MJ, 5 x 1") << 1 << 5 << 1 << QList<int>{249, 283, 445, 2245, 56, 49, 70, 40};
    // A 0 x 0 grid gives both pitches as 0 and leaves margins and units as in the other A4 rows.
    QTest::newRow("no grid yet") << 8 << 0 << 0 << QList<int>{479, 558, 0, 0, 111, 95, 138, 78};
  }

  void geometry() {
    QFETCH(int, preset);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QList<int>, expected);

    // value() throws if the preset has no fixed size; the data rows use only presets 1 and 8,
    // which presetSizes shows have one.
    const PageSize page = presetPageSize(preset).value();
    // Height comes before width, and the geometry must hand both back unchanged in H and W.
    const SheetGeometry g = computeSheetGeometry(page.height, page.width, rows, columns);
    QCOMPARE(g.H, page.height);
    QCOMPARE(g.W, page.width);
    const QList<int> actual{g.MarginLeft, g.MarginTop, g.RowPitch,    g.ColumnPitch,
                            g.LineUnit,   g.CharUnit,  g.DigitHeight, g.DigitWidth};
    QCOMPARE(actual, expected);
  }

  void presetSizes() {
    QCOMPARE(presetPageSize(1), std::optional(PageSize{3403, 2494}));
    QCOMPARE(presetPageSize(4), std::optional(PageSize{4066, 2878}));
    QCOMPARE(presetPageSize(8), std::optional(PageSize{6697, 4798}));
    // Preset 0 has no fixed size; its page comes from the printer, as pageFromPrinterUnlessPreset
    // shows.
    QVERIFY(!presetPageSize(0));
    QVERIFY(!presetPageSize(9));
    QVERIFY(!presetPageSize(-1));
  }

  void presetCaptionSpaces() {
    // The laser and ink-jet rows between use an ideographic space, the others a plain one.
    QCOMPARE(QString::fromUtf8(PagePresets[3].caption), QStringLiteral("BJC\u3000Ｂ５版"));
    QCOMPARE(QString::fromUtf8(PagePresets[6].caption), QStringLiteral("ＬＢＰ\u3000Ａ４版"));
    QCOMPARE(QString::fromUtf8(PagePresets[8].caption), QStringLiteral("hp 990cxi Ａ４版"));
    // Entry 0 is the follow-the-printer choice, matching the empty presetPageSize(0).
    QCOMPARE(QString::fromUtf8(PagePresets[0].caption), QStringLiteral("プリンタに合わせて"));
  }

  void pageFromPrinterUnlessPreset() {
    RecordingPrinter printer(7016, 4961);
    // Preset 0 takes the printer's page; any other preset keeps its own size whatever the printer
    // reports.
    QCOMPARE(sheetPageSize(0, printer), (PageSize{7016, 4961}));
    QCOMPARE(sheetPageSize(2, printer), (PageSize{3970, 2891}));
    // The size is read from the printer at each call, so a later change of page shows up at once.
    printer.setPageSize(3000, 2000);
    QCOMPARE(sheetPageSize(0, printer), (PageSize{3000, 2000}));
  }

  void problemsPerSheet_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("choice");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");

    // Each row's name is the problem count, rows times columns: index 1 gives 5 x 2 = 10.
    QTest::newRow("5") << 0 << true << 5 << 1;
    QTest::newRow("10") << 1 << true << 5 << 2;
    QTest::newRow("15") << 2 << true << 5 << 3;
    QTest::newRow("20") << 3 << true << 10 << 2;
    QTest::newRow("30") << 4 << true << 10 << 3;
    // Indexes outside 0 to 4 give no grid, not a clamped one.
    QTest::newRow("below range") << -1 << false << 0 << 0;
    QTest::newRow("above range") << 5 << false << 0 << 0;
  }

  void problemsPerSheet() {
    QFETCH(int, index);
    QFETCH(bool, choice);
    QFETCH(int, rows);
    QFETCH(int, columns);

    const std::optional<SheetGrid> grid = problemsPerSheetGrid(index);
    QCOMPARE(grid.has_value(), choice);
    // The grid is compared only when one exists, so the out-of-range rows check just its absence.
    if (grid) QCOMPARE(*grid, (SheetGrid{rows, columns}));
  }

  // Before any choice, settings print the grid of the default choice (１０題) and one sheet, not in 通分 mode.
  void settingsDefaults() {
    const SheetSettings settings;
    QCOMPARE(settings.grid, (SheetGrid{5, 2}));
    // Ties the struct's default grid to the default of the per-sheet setting, so changing either
    // alone fails here.
    QCOMPARE(settings.grid, problemsPerSheetGrid(tolvane::kPerSheetSetting.defaultValue).value());
    QCOMPARE(settings.sheets, 1);
    QVERIFY(!settings.commonDenMode);
  }

  void nameHeader_data() {
    QTest::addColumn<int>("preset");
    QTest::addColumn<QStringList>("expected");

    // The name area's right edge (1634) is the open bracket's left edge; both brackets are 32 wide
    // here and 16 wide on B5.
    QTest::newRow("A4 hp") << 8
                           << QStringList{"picture name 1199 223 1634 368", "picture open 1634 223 1666 368",
                                          "picture close 4311 223 4343 368"};
    QTest::newRow("B5 MJ") << 1
                           << QStringList{"picture name 623 113 842 186", "picture open 842 113 858 186",
                                          "picture close 2241 113 2257 186"};
  }

  void nameHeader() {
    QFETCH(int, preset);
    QFETCH(QStringList, expected);

    const PageSize page = presetPageSize(preset).value();
    RecordingCanvas canvas;
    DrawNameHeader(canvas, page.height, page.width);
    // The canvas trace must match the expected drawing calls exactly and in order.
    QCOMPARE(qLines(canvas.traceLines()), expected);
  }
};

// No GUI application is started.
QTEST_GUILESS_MAIN(TestSheetGeometry)
#include "test_sheet_geometry.moc"
