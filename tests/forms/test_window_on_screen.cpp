// SPDX-License-Identifier: MIT
// The ready main window as an X server shows it (on_x_server.sh): what lies
// on the screen is grabbed from the screen and clicks go through the pointer.
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <map>
#include <vector>

#include "core/settings_table.h"
#include "forms/hint_window.h"
#include "forms/window_look.h"
#include "qt/font_mapping.h"
#include "support/colour_contrast.h"
#include "support/main_window_fixture.h"
#include "support/x_pointer.h"

using namespace tolvane;
using namespace tolvane::forms;
using namespace tolvane::test;

namespace {

void addScreenRows() {
  QTest::addColumn<QSize>("screen");
  for (const QSize screen : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080), QSize(2560, 1440)})
    QTest::addRow("%dx%d", screen.width(), screen.height()) << screen;
}

// The main window laid out for `screen` and shown with its hint, both drawn on the X screen.
bool shownOnScreen(Fixture& f) {
  f.prepare();
  return QTest::qWaitForWindowExposed(&f.form1()) &&
         (!f.windows->form2.isVisible() || QTest::qWaitForWindowExposed(&f.windows->form2));
}

QRect onScreen(const QWidget& widget) { return {widget.mapToGlobal(QPoint(0, 0)), widget.size()}; }

// The visible controls of the main window, each with the controls inside it.
QList<QWidget*> visibleControls(MainWindow& w) {
  QList<QWidget*> controls;
  for (QWidget* child : w.findChildren<QWidget*>())
    if (child->isVisible() && child->window() == &w) controls << child;
  return controls;
}

// What the X screen shows of a widget's rectangle, whatever window lies there.
QImage screenPixels(const QWidget& widget) {
  const QRect rect = onScreen(widget);
  return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

struct ArrowOnFace {
  QColor arrow;
  QColor face;
};

// A spin box's arrow inside its button, clear of the button's outline: its
// darkest pixel, against the face, the middle one of the button's pixels by
// luminance (the arrow covers less than half the button; the face shades from
// top to bottom).
ArrowOnFace arrowOnFace(const QImage& image, const QRect& button) {
  const QRect inside = button.adjusted(1, 1, -1, -1);
  std::vector<QColor> pixels;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) pixels.push_back(image.pixelColor(x, y));
  const auto darker = [](const QColor& a, const QColor& b) { return luminance(a) < luminance(b); };
  std::sort(pixels.begin(), pixels.end(), darker);
  return {pixels.front(), pixels[pixels.size() / 2]};
}

QRect spinBoxPart(const QSpinBox& spin, QStyle::SubControl part) {
  const QStyleOptionSpinBox option = spinBoxStyleOption(spin);
  return spin.style()->subControlRect(QStyle::CC_SpinBox, &option, part, &spin);
}

// Every setting and print option of the window as the teacher chose them.
QList<int> choices(Fixture& f) {
  const print::SheetSettings s = f.form1().currentSettings();
  return {s.maxDen,
          s.maxAnswerDen,
          s.sheets,
          s.maxWhole,
          s.reductionFilter,
          s.grid.rows,
          s.grid.columns,
          s.nameLine,
          s.answers,
          s.answerKey,
          f.control<QCheckBox>("PreviewCheckBox")->isChecked()};
}

// Every choice away from the first start's.
void chooseAwayFromDefaults(Fixture& f) {
  f.control<QSpinBox>("spinedit1")->setValue(12);
  f.control<QSpinBox>("SpinEdit2")->setValue(30);
  f.control<QSpinBox>("SpinEdit3")->setValue(3);
  f.control<QSpinBox>("SpinEdit4")->setValue(9);
  f.control<QRadioButton>("RadioGroup1Item3")->click();
  f.control<QRadioButton>("RadioGroup3Item2")->click();
  f.control<QCheckBox>("name")->setChecked(false);
  f.control<QCheckBox>("CheckBox1")->setChecked(false);
  f.control<QCheckBox>("PreviewCheckBox")->setChecked(true);
  f.control<QCheckBox>("AnswerKeyCheckBox")->setChecked(true);
}

}  // namespace

class TestWindowOnScreen : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    print::installFontSubstitutions();
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"), "run through on_x_server.sh");
  }

  // The hint at the first start covers no control of the window (情報 and
  // 設定を初期値に戻す among them), nor the window at all, where controls may
  // come; it stands on the screen.
  void hintCoversNoControl_data() { addScreenRows(); }
  void hintCoversNoControl() {
    QFETCH(QSize, screen);
    print::RecordingPrinter printer(6697, 4798);
    Fixture f(&printer, false, {}, screen);
    QVERIFY(shownOnScreen(f));
    const HintWindow& hint = f.windows->form2;
    QVERIFY(hint.isVisible());
    const QRect hintRect = hint.frameGeometry();
    QVERIFY(QRect(QPoint(0, 0), screen).contains(hintRect));
    const QList<QWidget*> controls = visibleControls(f.form1());
    for (const char* name : {"Button42", "ResetSettingsButton", "BitBtn1"})
      QVERIFY2(controls.contains(f.control(name)), name);
    for (const QWidget* control : controls)
      QVERIFY2(!hintRect.intersects(onScreen(*control)), qPrintable(control->objectName()));
    QVERIFY(!hintRect.intersects(f.form1().frameGeometry()));
  }

  // The arrows as X shows them at the first start stand out from their
  // button's face (3:1, as WCAG asks of marks), those that can step and those
  // at the end of their range (答え最大分母 at 60, 作成枚数 at 1) alike; the
  // latter are lighter, so that the teacher sees which way the value can go.
  void spinArrowsStandOut_data() { addScreenRows(); }
  void spinArrowsStandOut() {
    QFETCH(QSize, screen);
    print::RecordingPrinter printer(6697, 4798);
    Fixture f(&printer, false, {}, screen);
    QVERIFY(shownOnScreen(f));
    int atEnd = 0;
    for (const char* name : {"spinedit1", "SpinEdit2", "SpinEdit3", "SpinEdit4"}) {
      auto* spin = f.control<QSpinBox>(name);
      const QImage image = screenPixels(*spin);
      std::map<QStyle::SubControl, ArrowOnFace> arrows;
      for (const QStyle::SubControl part : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
        const ArrowOnFace arrow = arrowOnFace(image, spinBoxPart(*spin, part));
        const QString what = QStringLiteral("%1 %2: %3 on %4")
                                 .arg(spin->objectName(), part == QStyle::SC_SpinBoxUp ? "up" : "down",
                                      arrow.arrow.name(), arrow.face.name());
        QVERIFY2(luminance(arrow.face) > 0.5, qPrintable(what));
        QVERIFY2(contrast(arrow.arrow, arrow.face) >= kMarkContrast, qPrintable(what));
        arrows[part] = arrow;
      }
      const bool upAtEnd = spin->value() == spin->maximum();
      const bool downAtEnd = spin->value() == spin->minimum();
      if (upAtEnd || downAtEnd) {
        ++atEnd;
        const double up = luminance(arrows[QStyle::SC_SpinBoxUp].arrow);
        const double down = luminance(arrows[QStyle::SC_SpinBoxDown].arrow);
        QVERIFY2(upAtEnd ? up > down : down > up, name);
      }
    }
    QCOMPARE(atEnd, 2);
  }

  // 設定を初期値に戻す, then 元に戻す, clicked with the pointer: every choice is
  // back, in the window and in the settings file. A choice made in between is
  // the last change: 元に戻す is no longer offered and that choice stays.
  void resetThenUndo_data() {
    QTest::addColumn<bool>("changedBetween");
    QTest::newRow("元に戻す right away") << false;
    QTest::newRow("a choice made first") << true;
  }
  void resetThenUndo() {
    QFETCH(bool, changedBetween);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("tolvane.conf"));
    print::RecordingPrinter printer(6697, 4798);
    QList<int> expected;
    {
      Fixture f(&printer, false, file, QSize(1366, 768));
      QVERIFY(shownOnScreen(f));
      chooseAwayFromDefaults(f);
      const QList<int> chosen = choices(f);
      auto* undo = f.control<QPushButton>("UndoResetButton");
      QVERIFY(!undo->isVisible());

      QVERIFY(clickThroughX(*f.control("ResetSettingsButton")));
      QTRY_COMPARE(f.form1().statusText(), QStringLiteral("設定を初期値に戻しました"));
      QCOMPARE(f.control<QSpinBox>("SpinEdit3")->value(), kSheetsSetting.defaultValue);
      QVERIFY(choices(f) != chosen);
      QVERIFY(undo->isVisible());
      QCOMPARE(undo->text(), QStringLiteral("元に戻す"));

      if (changedBetween) {
        auto* item = f.control<QRadioButton>("RadioGroup3Item1");
        QVERIFY(clickThroughX(*item, QPoint(6, item->height() / 2)));
        QTRY_VERIFY(item->isChecked());
        QVERIFY(!undo->isVisible());
        QCOMPARE(f.form1().currentSettings().reductionFilter, 1);
        QCOMPARE(f.form1().currentSettings().sheets, kSheetsSetting.defaultValue);
        expected = choices(f);
      } else {
        QVERIFY(clickThroughX(*undo));
        QTRY_COMPARE(f.form1().statusText(), QStringLiteral("設定を元に戻しました"));
        QCOMPARE(choices(f), chosen);
        QVERIFY(!undo->isVisible());
        // With the key on its own page 答え decides nothing, as before.
        QVERIFY(!f.control("CheckBox1")->isEnabled());
        expected = chosen;
      }
    }
    Fixture again(&printer, false, file, QSize(1366, 768));
    again.prepare();
    QCOMPARE(choices(again), expected);
  }
};

QTEST_MAIN(TestWindowOnScreen)
#include "test_window_on_screen.moc"
