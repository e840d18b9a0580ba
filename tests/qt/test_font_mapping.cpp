// SPDX-License-Identifier: MIT
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

#include "qt/font_mapping.h"

using namespace tolvane::print;

// Checks that the font names worksheets ask for reach installed Japanese fonts, both through
// mappedFontFamily and through Qt's own font lookup.
class TestFontMapping : public QObject {
  Q_OBJECT

 private slots:
  // Substitutions must be in place before any QFont resolves a worksheet name, so they are
  // installed once before every test.
  void initTestCase() { installFontSubstitutions(); }
  void worksheetFontsResolveToInstalledJapaneseFonts_data();
  void worksheetFontsResolveToInstalledJapaneseFonts();
  void unknownNameIsLeftAsItIs();
};

// Each row is a worksheet font name and the installed family it must map to.
void TestFontMapping::worksheetFontsResolveToInstalledJapaneseFonts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("family");
  QTest::newRow("answer digits") << QStringLiteral("FC数字書体05") << QStringLiteral("BIZ UDGothic");
  QTest::newRow("operation sign") << QStringLiteral("FA教科書M") << QStringLiteral("BIZ UDMincho");
  QTest::newRow("answer label") << QStringLiteral("ＭＳ Ｐゴシック") << QStringLiteral("BIZ UDPGothic");
  QTest::newRow("fixed-width gothic") << QStringLiteral("ＭＳ ゴシック") << QStringLiteral("BIZ UDGothic");
}

void TestFontMapping::worksheetFontsResolveToInstalledJapaneseFonts() {
  QFETCH(QString, name);
  QFETCH(QString, family);
  QCOMPARE(mappedFontFamily(name), family);

  // The name alone, as a QFont asks for it, reaches the same installed font.
  QFont font(name);
  // A concrete pixel size lets QFontInfo resolve an actual font rather than only the request.
  font.setPixelSize(40);
  const QString resolved = QFontInfo(font).family();
  QCOMPARE(resolved, family);
  // The resolved family must also be listed by the font database as covering Japanese.
  QVERIFY2(QFontDatabase::families(QFontDatabase::Japanese).contains(resolved), qPrintable(resolved));
}

// Names with no mapping come back unchanged, whether or not such a font is installed.
void TestFontMapping::unknownNameIsLeftAsItIs() {
  QCOMPARE(mappedFontFamily(QStringLiteral("BIZ UDPGothic")), QStringLiteral("BIZ UDPGothic"));
  QCOMPARE(mappedFontFamily(QStringLiteral("No Such Font")), QStringLiteral("No Such Font"));
}

QTEST_MAIN(TestFontMapping)
#include "test_font_mapping.moc"
