// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QImage>
#include <QTest>
#include <vector>

#include "core/categories.h"
#include "forms/focus_ring.h"
#include "support/colour_contrast.h"
#include "support/main_window_fixture.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

// The main window laid out and shown, and the active window.
struct ActiveWindow {
  ActiveWindow() : fixture(&printer) {
    fixture.prepare();
    window().activateWindow();
  }
  bool active() {
    return QTest::qWaitFor([this] { return QApplication::activeWindow() == &window(); });
  }
  MainWindow& window() { return fixture.form1(); }
  // The name of the focused control; for a spin box's field, the spin box.
  static QString focused() {
    const QWidget* widget = QApplication::focusWidget();
    if (widget != nullptr && widget->objectName().startsWith(QStringLiteral("qt_"))) widget = widget->parentWidget();
    return widget != nullptr ? widget->objectName() : QString();
  }

  WatchingPrinter printer;
  Fixture fixture;
};

// The window as the screen shows it, with `control` focused from the keyboard.
QImage windowWithFocusOn(MainWindow& window, QWidget& control) {
  control.setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  return window.grab().toImage();
}

// Where a control shows in the window: 名前's box ends under 答え's, which lies over it.
QRect shownPart(const QWidget& control) {
  QRect shown(control.mapTo(control.window(), QPoint(0, 0)), control.size());
  if (control.objectName() == QStringLiteral("name"))
    shown.setRight(control.parentWidget()->findChild<QWidget*>(QStringLiteral("CheckBox1"))->x() - 1);
  return shown;
}

// The band `depth` pixels wide just inside a rectangle.
std::vector<QPoint> band(const QRect& rect, int depth) {
  std::vector<QPoint> points;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (x - rect.left() < depth || rect.right() - x < depth || y - rect.top() < depth || rect.bottom() - y < depth)
        points.emplace_back(x, y);
  return points;
}

}  // namespace

class TestMainWindowKeyboard : public QObject {
  Q_OBJECT

 private slots:
  void focusRingStandsOut_data();
  void focusRingStandsOut();
  void arrowsMoveWithinAFrame_data();
  void arrowsMoveWithinAFrame();
  void tabStopsOncePerFrame();
};

void TestMainWindowKeyboard::focusRingStandsOut_data() {
  QTest::addColumn<QString>("control");
  // A category button in each frame, the totals' two groups among them, and a
  // control on each other background: navy, sky blue (a radio item, 名前, 答え), a spin box's field.
  std::vector<CategoryGroup> groupsSeen;
  for (const CategoryInfo& category : categories()) {
    if (std::find(groupsSeen.begin(), groupsSeen.end(), category.group) != groupsSeen.end()) continue;
    groupsSeen.push_back(category.group);
    const QString button = QStringLiteral("Button%1").arg(category.button);
    QTest::newRow(qPrintable(button)) << button;
  }
  for (const char* control :
       {"spinedit1", "RadioGroup1Item1", "name", "CheckBox1", "PreviewCheckBox", "BitBtn1", "Button42"})
    QTest::newRow(control) << QString::fromLatin1(control);
}

void TestMainWindowKeyboard::focusRingStandsOut() {
  QFETCH(QString, control);
  ActiveWindow active;
  QVERIFY(active.active());
  MainWindow& window = active.window();
  Fixture& fixture = active.fixture;
  auto* focused = fixture.control(qPrintable(control));
  // Elsewhere, far from the control: the 設定を初期値に戻す button, or 情報 for that one's row.
  auto* elsewhere = fixture.control(control == QStringLiteral("BitBtn1") ? "Button42" : "BitBtn1");

  const QImage ringed = windowWithFocusOn(window, *focused);
  QVERIFY(focused->hasFocus());
  const QImage plain = windowWithFocusOn(window, *elsewhere);
  const QRect place = shownPart(*focused);
  double weakest = 1e9;
  QPoint weakestAt;
  for (const QPoint& at : band(place, forms::kFocusRingWidth)) {
    const double ratio = contrast(ringed.pixelColor(at), plain.pixelColor(at));
    if (ratio < weakest) {
      weakest = ratio;
      weakestAt = at;
    }
  }
  // Every pixel of a band two pixels wide round the whole control changes with the focus, plainly.
  QVERIFY2(weakest >= kMarkContrast,
           qPrintable(QStringLiteral("%1: %2 over %3 at (%4, %5), %6:1")
                          .arg(control, ringed.pixelColor(weakestAt).name(), plain.pixelColor(weakestAt).name())
                          .arg(weakestAt.x() - place.x())
                          .arg(weakestAt.y() - place.y())
                          .arg(weakest, 0, 'f', 2)));
  // The ring stays inside the control: around it nothing changes.
  for (const QPoint& at : band(place.adjusted(-3, -3, 3, 3), 3))
    QVERIFY2(ringed.pixel(at) == plain.pixel(at), qPrintable(control));
}

void TestMainWindowKeyboard::arrowsMoveWithinAFrame_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<QList<Qt::Key>>("keys");
  QTest::addColumn<QStringList>("path");
  // 異分母: Button15–19 down the first column, Button20–24 down the second.
  QTest::newRow("down a column, stopping at its foot")
      << "Button15" << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}
      << QStringList{"Button16", "Button17", "Button18", "Button19", "Button19"};
  QTest::newRow("across a row, stopping at the frame's side")
      << "Button17" << QList<Qt::Key>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}
      << QStringList{"Button22", "Button22", "Button17", "Button17"};
  QTest::newRow("up at the frame's top stays in the frame")
      << "Button20" << QList<Qt::Key>{Qt::Key_Up, Qt::Key_Down} << QStringList{"Button20", "Button21"};
  // 総合: Button10 and Button11 over Button13 and Button14.
  QTest::newRow("round the totals") << "Button10"
                                    << QList<Qt::Key>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}
                                    << QStringList{"Button11", "Button14", "Button13", "Button10"};
  // 通分: one column, Button35 at the top; 異分母's second column lies to its left.
  QTest::newRow("one column") << "Button35"
                              << QList<Qt::Key>{Qt::Key_Left, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}
                              << QStringList{"Button35", "Button36", "Button37", "Button38", "Button38"};
  // 同分母's last column is the window's last.
  QTest::newRow("at the window's right") << "Button29" << QList<Qt::Key>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Up}
                                         << QStringList{"Button34", "Button34", "Button33"};
}

void TestMainWindowKeyboard::arrowsMoveWithinAFrame() {
  QFETCH(QString, start);
  QFETCH(QList<Qt::Key>, keys);
  QFETCH(QStringList, path);
  ActiveWindow active;
  QVERIFY(active.active());
  active.fixture.control(qPrintable(start))->setFocus(Qt::TabFocusReason);
  QStringList seen;
  for (const Qt::Key key : keys) {
    QTest::keyClick(QApplication::focusWidget(), key);
    seen << ActiveWindow::focused();
  }
  QCOMPARE(seen, path);
  // The arrows only move: the buttons still print with Space and Enter, and nothing printed before.
  QCOMPARE(active.printer.inner.beginDocCalls(), 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QCOMPARE(active.printer.inner.beginDocCalls(), 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
  QCOMPARE(active.printer.inner.beginDocCalls(), 2);
}

void TestMainWindowKeyboard::tabStopsOncePerFrame() {
  ActiveWindow active;
  QVERIFY(active.active());
  const auto tab = [](Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    return ActiveWindow::focused();
  };
  QCOMPARE(ActiveWindow::focused(), QStringLiteral("spinedit1"));
  int tabs = 0;
  while (ActiveWindow::focused() != QStringLiteral("Button35") && tabs < 100) {
    tab();
    ++tabs;
  }
  QCOMPARE(tabs, 16);
  // Before the settings and side buttons (12 Tabs), one stop in each of the four frames.
  QCOMPARE(tab(Qt::ShiftModifier), QStringLiteral("Button25"));
  QCOMPARE(tab(Qt::ShiftModifier), QStringLiteral("Button15"));
  QCOMPARE(tab(), QStringLiteral("Button25"));
  // A frame's stop is the button last focused in it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QCOMPARE(ActiveWindow::focused(), QStringLiteral("Button31"));
  QCOMPARE(tab(), QStringLiteral("Button35"));
  QCOMPARE(tab(Qt::ShiftModifier), QStringLiteral("Button31"));
  QCOMPARE(tab(Qt::ShiftModifier), QStringLiteral("Button15"));
  QCOMPARE(tab(), QStringLiteral("Button31"));
}

QTEST_MAIN(TestMainWindowKeyboard)
#include "test_main_window_keyboard.moc"
