// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

#include "core/settings_table.h"
#include "forms/number_entry.h"
#include "qt/font_mapping.h"
#include "sheet/sheet_settings.h"
#include "support/main_window_fixture.h"

using namespace tolvane;
using namespace tolvane::forms;
using tolvane::test::Fixture;
using tolvane::test::WatchingPrinter;

namespace {

// One window of the teacher's, on the settings file they share.
struct Window {
  explicit Window(const QString& file) : fixture(&printer, false, file) {
    fixture.prepare();
    activate();
  }
  void activate() {
    fixture.form1().activateWindow();
    QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == &fixture.form1(); }));
  }
  NumberEntry* entry(const QString& name) { return fixture.control<NumberEntry>(qPrintable(name)); }

  WatchingPrinter printer;
  Fixture fixture;
};

// Types `text` into a number's field from the keyboard, replacing what it held;
// full-width characters come as the key events an input method sends.
void typeInto(QSpinBox* spin, const QString& text) {
  spin->setFocus(Qt::TabFocusReason);
  QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(spin, Qt::Key_Backspace);
  for (const QChar c : text) {
    if (c.unicode() < 0x80)
      QTest::keyClick(spin, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, spin, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// One step of the teacher's in one window: "click CONTROL" or "type CONTROL TEXT".
void act(Window& window, const QString& step) {
  const QStringList words = step.split(' ');
  window.activate();
  if (words[0] == QStringLiteral("click")) {
    QWidget* control = window.fixture.control(qPrintable(words[1]));
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
  } else {
    typeInto(window.entry(words[1]), words[2]);
  }
}

QString statusLine(Window& window) { return window.fixture.form1().statusText(); }

}  // namespace

// The numbers as typed and what two windows open at once keep in the settings file.
class TestSettingEntries : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { print::installFontSubstitutions(); }

  // Two windows on one settings file change different settings, in turn: the
  // file holds every change, and a window started afterwards shows them all.
  void twoWindowsKeepEachOthersChanges_data() {
    QTest::addColumn<QStringList>("steps");  // "A …" or "B …", in turn
    QTest::addColumn<QStringList>("kept");   // "key=value" as the file holds it afterwards
    QTest::newRow("20題 in one, 結果約分 in the other")
        << QStringList{"A click RadioGroup1Item3", "B click RadioGroup3Item2"}
        << QStringList{"sheet/per-sheet=3", "sheet/reduced=2"};
    QTest::newRow("typed numbers in both, and one window again")
        << QStringList{"A type SpinEdit3 20", "B type SpinEdit4 9", "A type spinedit1 12"}
        << QStringList{"sheet/sheets=20", "sheet/max-whole=9", "sheet/max-den=12"};
    QTest::newRow("a box in one, a number and a choice in the other")
        << QStringList{"B click name", "A type SpinEdit2 30", "B click RadioGroup1Item0", "A click PreviewCheckBox"}
        << QStringList{"sheet/name-line=false", "sheet/max-answer-den=30", "sheet/per-sheet=0", "sheet/preview=true"};
  }
  void twoWindowsKeepEachOthersChanges() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, kept);
    QTemporaryDir home;
    const QString file = home.filePath(QStringLiteral("tolvane.conf"));
    {
      std::map<QChar, std::unique_ptr<Window>> windows;
      windows[u'A'] = std::make_unique<Window>(file);
      windows[u'B'] = std::make_unique<Window>(file);
      for (const QString& step : steps) act(*windows[step[0]], step.mid(2));
    }
    QSettings written(file, QSettings::IniFormat);
    for (const QString& pair : kept) {
      const QString key = pair.section('=', 0, 0);
      QCOMPARE(written.value(key).toString(), pair.section('=', 1));
    }
    Window next(file);
    for (const Setting* setting : kSettings) {
      const QString key =
          QStringLiteral("sheet/") + QString::fromUtf8(setting->key.data(), qsizetype(setting->key.size()));
      if (!written.contains(key)) continue;
      const int value = print::settingValue(next.fixture.form1().currentSettings(), *setting);
      const QString expected = written.value(key).toString();
      if (setting->kind == SettingKind::Switch)
        QCOMPARE(value != 0 ? QStringLiteral("true") : QStringLiteral("false"), expected);
      else
        QCOMPARE(QString::number(value), expected);
    }
  }

  // What is typed into a number is never turned into another number: a valid
  // entry (full-width digits too) becomes the value at once; any other stays
  // in its field, the line under the printer set-up gives the setting's range,
  // a category click prints nothing and puts the focus back in the field, and
  // nothing is kept in the file. Mended, the message goes and the run prints.
  void typedNumbers_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");  // the value afterwards; 0 where the entry is refused
    QTest::addColumn<QString>("refusal");
    const auto refused = [](const Setting& setting) { return QString::fromStdString(rangeMessage(setting)); };
    QTest::newRow("50 into 問題最大分母 (3–40)") << "spinedit1"
                                                 << "50" << 0 << refused(kMaxDenSetting);
    QTest::newRow("120 into 作成枚数 (1–100)") << "SpinEdit3"
                                               << "120" << 0 << refused(kSheetsSetting);
    QTest::newRow("999 into 答え最大分母 (3–60)") << "SpinEdit2"
                                                  << "999" << 0 << refused(kMaxAnswerDenSetting);
    QTest::newRow("0 into 作成枚数") << "SpinEdit3"
                                     << "0" << 0 << refused(kSheetsSetting);
    QTest::newRow("letters into 最大整数") << "SpinEdit4"
                                           << "ab" << 0 << refused(kMaxWholeSetting);
    QTest::newRow("a number with letters into 最大整数") << "SpinEdit4"
                                                         << "1x" << 0 << refused(kMaxWholeSetting);
    QTest::newRow("nothing in 問題最大分母") << "spinedit1"
                                             << "" << 0 << refused(kMaxDenSetting);
    QTest::newRow("full-width 50 into 問題最大分母") << "spinedit1"
                                                     << "５０" << 0 << refused(kMaxDenSetting);
    QTest::newRow("full-width 12 into 問題最大分母") << "spinedit1"
                                                     << "１２" << 12 << QString();
    QTest::newRow("40 into 問題最大分母") << "spinedit1"
                                          << "40" << 40 << QString();
    QTest::newRow("100 into 作成枚数") << "SpinEdit3"
                                       << "100" << 100 << QString();
    QTest::newRow("2 into 最大整数") << "SpinEdit4"
                                     << "2" << 2 << QString();
  }
  void typedNumbers() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, refusal);
    QTemporaryDir home;
    const QString file = home.filePath(QStringLiteral("tolvane.conf"));
    Window window(file);
    NumberEntry* entry = window.entry(control);
    const int before = entry->value();
    typeInto(entry, typed);
    QTest::keyClick(entry, Qt::Key_Tab);
    QVERIFY(!entry->hasFocus());
    QWidget* category = window.fixture.control("Button15");
    if (refusal.isEmpty()) {
      QCOMPARE(entry->value(), value);
      QCOMPARE(entry->text(), QString::number(value));
      QCOMPARE(statusLine(window), QString());
      QTest::mouseClick(category, Qt::LeftButton);
      QCOMPARE(window.printer.runs, 1);
      return;
    }
    // The entry stays, the value is the one before, and the line says why.
    QCOMPARE(entry->text(), typed);
    QCOMPARE(entry->value(), before);
    QCOMPARE(statusLine(window), refusal);
    QTest::mouseClick(category, Qt::LeftButton);
    QCOMPARE(window.printer.runs, 0);
    QCOMPARE(entry->text(), typed);
    QCOMPARE(statusLine(window), refusal);
    QVERIFY(QTest::qWaitFor([entry] { return entry->hasFocus(); }));
    QVERIFY(window.fixture.messages.isEmpty());
    // The window with the entry and its range message, for a look: TOLVANE_SCREENSHOTS names the folder.
    if (const QString keep = qEnvironmentVariable("TOLVANE_SCREENSHOTS"); !keep.isEmpty())
      window.fixture.form1().grab().save(QDir(keep).filePath(QStringLiteral("refused-%1.png").arg(control)));
    QVERIFY(!QSettings(file, QSettings::IniFormat).childGroups().contains(QStringLiteral("sheet")));

    // Enter keeps the entry too, and the window prints nothing.
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(entry->text(), typed);
    QCOMPARE(window.printer.runs, 0);

    // An arrow steps from the value kept; the line empties once the entry is mended.
    const bool up = before < entry->maximum();
    QTest::keyClick(entry, up ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(entry->value(), up ? before + 1 : before - 1);
    QCOMPARE(entry->text(), QString::number(entry->value()));
    QCOMPARE(statusLine(window), QString());
    typeInto(entry, typed);
    QTest::keyClick(entry, Qt::Key_Tab);
    QCOMPARE(statusLine(window), refusal);
    typeInto(entry, QString::number(before));
    QCOMPARE(statusLine(window), QString());
    QTest::mouseClick(category, Qt::LeftButton);
    QCOMPARE(window.printer.runs, 1);
  }

  // The arrows and the keys step a number within its range, never past it.
  void arrowsStayInRange_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("up at 問題最大分母's top") << "spinedit1" << int(Qt::Key_Up) << kMaxDenSetting.high;
    QTest::newRow("page up in 作成枚数") << "SpinEdit3" << int(Qt::Key_PageUp) << kSheetsSetting.high;
    QTest::newRow("down at 最大整数's bottom") << "SpinEdit4" << int(Qt::Key_Down) << kMaxWholeSetting.low;
    QTest::newRow("page down in 答え最大分母") << "SpinEdit2" << int(Qt::Key_PageDown) << kMaxAnswerDenSetting.low;
  }
  void arrowsStayInRange() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, expected);
    Window window(QString{});
    NumberEntry* entry = window.entry(control);
    entry->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 60; ++i) QTest::keyClick(entry, Qt::Key(key));
    QCOMPARE(entry->value(), expected);
    QCOMPARE(entry->text(), QString::number(expected));
    QCOMPARE(statusLine(window), QString());
  }
};

QTEST_MAIN(TestSettingEntries)
#include "test_setting_entries.moc"
