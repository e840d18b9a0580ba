// SPDX-License-Identifier: MIT
#include <QTest>

#include "sheet/sheet_settings.h"
#include "support/std_strings.h"

using namespace tolvane;
using print::SheetSettings;

namespace {

// Every other value a setting allows than its default.
std::vector<int> otherValues(const Setting& setting) {
  // Lists every allowed value but the default: a Number setting spans low to high, a Choice spans
  // its choice indexes, and anything else is a switch of 0 or 1, so a Choice of 5 with default 1
  // gives 0, 2, 3, 4.
  std::vector<int> values;
  const int low = setting.kind == SettingKind::Number ? setting.low : 0;
  const int high = setting.kind == SettingKind::Number   ? setting.high
                   : setting.kind == SettingKind::Choice ? int(setting.choices.size()) - 1
                                                         : 1;
  for (int value = low; value <= high; ++value)
    if (value != setting.defaultValue) values.push_back(value);
  return values;
}

// The key is copied by its explicit size, and the copy gives constData a terminated string for
// QVERIFY2 and newRow.
QByteArray nameOf(const Setting& setting) { return QByteArray(setting.key.data(), qsizetype(setting.key.size())); }

}  // namespace

// Each row of the settings table sets its own field of the sheet's settings and no other.
class TestSheetSettings : public QObject {
  Q_OBJECT

 private slots:
  void defaultsAreTheTables() {
    const SheetSettings defaults;
    for (const Setting* setting : kSettings)
      QVERIFY2(print::settingValue(defaults, *setting) == setting->defaultValue, nameOf(*setting).constData());
    // An empty problem text means the settings are accepted.
    QCOMPARE(print::settingsProblem(defaults), std::string());
  }

  void eachRowSetsItsOwnField_data() {
    QTest::addColumn<int>("row");
    // One data row per table entry, named by the setting's key.
    for (std::size_t i = 0; i < kSettings.size(); ++i) QTest::newRow(nameOf(*kSettings[i]).constData()) << int(i);
  }
  void eachRowSetsItsOwnField() {
    QFETCH(int, row);
    const Setting& setting = *kSettings[std::size_t(row)];
    for (const int value : otherValues(setting)) {
      // Fresh settings for each value, so an earlier value cannot carry over into the next check.
      SheetSettings settings;
      print::setSettingValue(settings, setting, value);
      QCOMPARE(print::settingValue(settings, setting), value);
      // Every other setting must still read its default, which fails if two table rows write the
      // same field.
      for (const Setting* other : kSettings) {
        if (other != &setting)
          QVERIFY2(print::settingValue(settings, *other) == other->defaultValue, nameOf(*other).constData());
      }
      // Each single allowed value must also pass the settings check.
      QCOMPARE(print::settingsProblem(settings), std::string());
    }
  }

  // The fields as printing reads them: the grids of １枚あたり, 結果約分's filter, the switches.
  void valuesReachTheirFields() {
    SheetSettings settings;
    // Choice index 4 lands as the 10 x 3 grid, the same grid as the "30" row of problemsPerSheet.
    print::setSettingValue(settings, kPerSheetSetting, 4);
    QCOMPARE(settings.grid, (print::SheetGrid{10, 3}));
    print::setSettingValue(settings, kReducedSetting, 2);
    QCOMPARE(settings.reductionFilter, 2);
    // Switch settings take 0 or 1 and land in bool fields.
    print::setSettingValue(settings, kNameLineSetting, 0);
    QVERIFY(!settings.nameLine);
    print::setSettingValue(settings, kPreviewSetting, 1);
    QVERIFY(settings.preview);
    print::setSettingValue(settings, kMaxWholeSetting, 50);
    QCOMPARE(settings.maxWhole, 50);
  }

  // A value out of place names its setting; the page preset is checked too.
  void problemsNameTheSetting() {
    SheetSettings settings;
    // 61 is one above the range 3 to 60 that the message names.
    settings.maxAnswerDen = 61;
    QCOMPARE(test::qs(print::settingsProblem(settings)),
             QStringLiteral("答え最大分母は 3 から 60 までの数にしてください。"));
    // Settings are reset before each case, so only one field is out of place and the message must
    // name that one.
    settings = {};
    settings.reductionFilter = 3;
    QCOMPARE(test::qs(print::settingsProblem(settings)), QStringLiteral("結果約分の選び方が正しくありません。"));
    settings = {};
    settings.grid = {7, 7};
    // A grid that matches no choice reads back as -1.
    QCOMPARE(print::settingValue(settings, kPerSheetSetting), -1);
    QCOMPARE(test::qs(print::settingsProblem(settings)), QStringLiteral("１枚あたりの選び方が正しくありません。"));
    settings = {};
    settings.pagePreset = print::kPagePresetCount;
    // Only the presence of a problem text is checked, not its wording.
    QVERIFY(!print::settingsProblem(settings).empty());
  }
};

// No application object is needed here.
QTEST_APPLESS_MAIN(TestSheetSettings)
#include "test_sheet_settings.moc"
