// SPDX-License-Identifier: MIT
#include <QTest>
#include <set>
#include <string_view>
#include <vector>

#include "core/settings_table.h"
#include "support/std_strings.h"

using namespace tolvane;

// The settings table is the one place each setting is stated: every row says
// all the media need, and no two rows share a name any medium goes by.
class TestSettingsTable : public QObject {
  Q_OBJECT

 private slots:
  void everyRowIsWhole() {
    for (const Setting* setting : kSettings) {
      const QString caption = test::qs(setting->caption);
      QVERIFY2(!setting->caption.empty(), qPrintable(caption));
      QVERIFY2(!setting->explanation.empty(), qPrintable(caption));
      // The window keeps every setting, and the settings file needs a key for it.
      QVERIFY2(!setting->key.empty(), qPrintable(caption));
      QVERIFY2(setting->allows(setting->defaultValue), qPrintable(caption));
      if (setting->kind == SettingKind::Number) QVERIFY2(setting->low < setting->high, qPrintable(caption));
      if (setting->kind == SettingKind::Choice) {
        QVERIFY2(setting->choices.size() >= 2, qPrintable(caption));
        for (const Choice& choice : setting->choices) QVERIFY2(!choice.value.empty(), qPrintable(caption));
      }
    }
    QVERIFY(!kPaperSetting.explanation.empty());
  }

  // Only 印刷前にプレビュー is missing from the page (the page always shows its run) and from the
  // command line (which has no preview).
  void onlyThePreviewIsWindowOnly() {
    for (const Setting* setting : kSettings) {
      const bool windowOnly = setting == &kPreviewSetting;
      QCOMPARE(setting->webName.empty(), windowOnly);
      QCOMPARE(setting->option.empty(), windowOnly);
    }
  }

  void namesAreDistinct() {
    std::set<std::string_view> captions, options, keys, webNames, explanations;
    for (const Setting* setting : kSettings) {
      QVERIFY2(captions.insert(setting->caption).second, qPrintable(test::qs(setting->caption)));
      QVERIFY2(keys.insert(setting->key).second, qPrintable(test::qs(setting->key)));
      QVERIFY2(explanations.insert(setting->explanation).second, qPrintable(test::qs(setting->explanation)));
      if (!setting->option.empty())
        QVERIFY2(options.insert(setting->option).second, qPrintable(test::qs(setting->option)));
      if (!setting->webName.empty())
        QVERIFY2(webNames.insert(setting->webName).second, qPrintable(test::qs(setting->webName)));
      std::set<std::string_view> values;
      for (const Choice& choice : setting->choices)
        QVERIFY2(values.insert(choice.value).second, qPrintable(test::qs(choice.value)));
    }
    // The paper goes by its own names too.
    QVERIFY(!options.contains(kPaperSetting.option));
    QVERIFY(!webNames.contains(kPaperSetting.webName));
  }

  // Each value at the edges of what a setting allows, and just beyond them.
  void valuesAllowed_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("allowed");
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
      const Setting& s = *kSettings[i];
      const int low = s.kind == SettingKind::Number ? s.low : 0;
      const int high = s.kind == SettingKind::Number   ? s.high
                       : s.kind == SettingKind::Choice ? int(s.choices.size()) - 1
                                                       : 1;
      const QByteArray name = QByteArray(s.key.data(), qsizetype(s.key.size()));
      QTest::newRow((name + " low").constData()) << int(i) << low << true;
      QTest::newRow((name + " high").constData()) << int(i) << high << true;
      QTest::newRow((name + " below").constData()) << int(i) << low - 1 << false;
      QTest::newRow((name + " above").constData()) << int(i) << high + 1 << false;
    }
  }
  void valuesAllowed() {
    QFETCH(int, row);
    QFETCH(int, value);
    QFETCH(bool, allowed);
    const Setting& setting = *kSettings[std::size_t(row)];
    QCOMPARE(setting.allows(value), allowed);
    const std::string problem = settingProblem(setting, value);
    QCOMPARE(problem.empty(), allowed);
    if (!allowed) QVERIFY2(test::qs(problem).startsWith(test::qs(setting.caption)), problem.c_str());
  }

  void rangeMessageSaysTheRange_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");
    QTest::newRow("max-den") << 0 << QStringLiteral("問題最大分母は 3 から 40 までの数にしてください。");
    QTest::newRow("max-answer-den") << 1 << QStringLiteral("答え最大分母は 3 から 60 までの数にしてください。");
    QTest::newRow("sheets") << 2 << QStringLiteral("作成枚数は 1 から 100 までの数にしてください。");
    QTest::newRow("max-whole") << 3 << QStringLiteral("最大整数は 2 から 50 までの数にしてください。");
  }
  void rangeMessageSaysTheRange() {
    QFETCH(int, row);
    QFETCH(QString, message);
    QCOMPARE(test::qs(rangeMessage(*kSettings[std::size_t(row)])), message);
    QCOMPARE(test::qs(valueMessage(*kSettings[std::size_t(row)])), message);
  }
};

QTEST_APPLESS_MAIN(TestSettingsTable)
#include "test_settings_table.moc"
