// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOption>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "canvas/recording.h"
#include "core/categories.h"
#include "forms/application.h"
#include "forms/window_look.h"
#include "qt/font_mapping.h"
#include "support/colour_contrast.h"

using namespace tolvane;
using namespace tolvane::forms;
using namespace tolvane::test;

namespace {

// QLineEdit draws its text this far in from either side.
constexpr int kLineEditTextMargin = 2;

// Makes the window the active one; the hint window, shown after it, may have taken that.
bool activated(QWidget& window) {
  QCoreApplication::processEvents();
  window.activateWindow();
  return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}

// The main window laid out for one screen, as after the first tick of its timer.
struct ReadyWindow {
  explicit ReadyWindow(QSize screen) {
    MainWindow::Options options;
    options.printer = &printer;
    options.screenSize = screen;
    options.startTimer = false;
    options.showMessage = [this](const QString& message) { messages << message; };
    windows = std::make_unique<ApplicationWindows>(std::move(options));
    form1().show();
    form1().Timer1Timer();
  }

  MainWindow& form1() { return windows->form1; }
  bool activate() { return activated(form1()); }
  template <typename T = QWidget>
  T* control(const QString& name) {
    T* found = form1().findChild<T*>(name);
    if (found == nullptr) qFatal("no control %s", qPrintable(name));
    return found;
  }
  // The visible controls of the main window itself (not of the hint window, its child).
  template <typename T>
  std::vector<T*> shown() {
    std::vector<T*> controls;
    for (T* control : form1().findChildren<T*>())
      if (control->isVisible() && control->window() == &form1()) controls.push_back(control);
    return controls;
  }

  print::RecordingPrinter printer{6697, 4798};
  // Told here rather than in a message box, which would wait for a click.
  QStringList messages;
  std::unique_ptr<ApplicationWindows> windows;
};

void addScreenRows() {
  QTest::addColumn<QSize>("screen");
  for (const QSize screen : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080), QSize(2560, 1440)})
    QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()))) << screen;
}

// The colour behind a control's text: a push button's face, else the fill of
// the nearest of the control and its parents that fills its background.
QColor colourBehind(const QWidget& control) {
  if (qobject_cast<const QPushButton*>(&control) != nullptr) return control.palette().color(QPalette::Button);
  for (const QWidget* widget = &control; widget != nullptr; widget = widget->parentWidget())
    if (widget->autoFillBackground() || widget->isWindow()) return widget->palette().color(widget->backgroundRole());
  return {};
}

QString describe(const QWidget& control, const QString& text) {
  return QStringLiteral("%1 「%2」").arg(control.objectName(), text);
}

// A push button's, radio button's or check box's text: its text and the style's room for it.
QRect buttonContents(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QRadioButton*>(&button) != nullptr) contents = QStyle::SE_RadioButtonContents;
  if (qobject_cast<const QCheckBox*>(&button) != nullptr) contents = QStyle::SE_CheckBoxContents;
  return button.style()->subElementRect(contents, &option, &button);
}

QRect groupTitleRect(const QGroupBox& group) {
  QStyleOptionGroupBox option;
  option.initFrom(&group);
  option.text = group.title();
  option.textAlignment = group.alignment();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  option.lineWidth = 1;
  return group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
}

QRect spinBoxPart(const QSpinBox& spin, QStyle::SubControl part) {
  const QStyleOptionSpinBox option = forms::spinBoxStyleOption(spin);
  return spin.style()->subControlRect(QStyle::CC_SpinBox, &option, part, &spin);
}

QRect checkBoxIndicator(const QCheckBox& box) {
  QStyleOptionButton option;
  option.initFrom(&box);
  return box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
}

// Where a label draws its text, in the label's coordinates.
QRect labelText(const QLabel& label) {
  const QFontMetrics metrics(label.font());
  QRect text = label.contentsRect().adjusted(qMax(0, label.indent()), 0, 0, 0);
  return QStyle::alignedRect(label.layoutDirection(), label.alignment(),
                             QSize(metrics.horizontalAdvance(label.text()), metrics.height()), text);
}

// The control that has the focus: the focus widget or the control it is part of;
// for an item of a radio group, the group.
QString focusedControl(const QWidget& window) {
  const QWidget* widget = QApplication::focusWidget();
  if (qobject_cast<const QRadioButton*>(widget) != nullptr) widget = widget->parentWidget();
  for (; widget != nullptr && widget != &window; widget = widget->parentWidget())
    if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QStringLiteral("qt_")))
      return widget->objectName();
  return {};
}

}  // namespace

class TestMainWindowReadable : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { print::installFontSubstitutions(); }
  void everyCaptionFits_data() { addScreenRows(); }
  void everyCaptionFits();
  void spinValuesShowWhole_data() { addScreenRows(); }
  void spinValuesShowWhole();
  void captionsInProportionalFace();
  void captionsContrastWithBackground_data() { addScreenRows(); }
  void captionsContrastWithBackground();
  void captionClickTogglesItsBox_data();
  void captionClickTogglesItsBox();
  void tabGoesThroughSettingsThenCategories();
  void keysRightAfterStartPrintNothing();
  void controlsHaveAccessibleNames();
};

void TestMainWindowReadable::everyCaptionFits() {
  QFETCH(QSize, screen);
  ReadyWindow ready(screen);
  int checked = 0;

  for (const QAbstractButton* button : ready.shown<QAbstractButton>()) {
    if (button->text().isEmpty()) continue;
    const QFontMetrics metrics(button->font());
    const QRect room = buttonContents(*button);
    const QString what = describe(*button, button->text());
    QVERIFY2(metrics.horizontalAdvance(button->text()) <= room.width(), qPrintable(what));
    QVERIFY2(metrics.height() <= room.height(), qPrintable(what));
    // The text, centred on a push button and after the tick of a box, keeps a margin inside the control.
    const int advance = metrics.horizontalAdvance(button->text());
    const bool centred = qobject_cast<const QPushButton*>(button) != nullptr;
    const int textLeft = centred ? room.left() + (room.width() - advance) / 2 : room.left();
    QVERIFY2(textLeft >= kCaptionMargin && button->width() - (textLeft + advance) >= kCaptionMargin,
             qPrintable(what +
                        QStringLiteral(": %1 to %2 of %3").arg(textLeft).arg(textLeft + advance).arg(button->width())));
    // A radio item is not cut off by its group.
    if (const QWidget* group = button->parentWidget(); group != &ready.form1())
      QVERIFY2(group->contentsRect().contains(button->geometry()), qPrintable(what));
    ++checked;
  }

  for (const QGroupBox* group : ready.shown<QGroupBox>()) {
    // The title is drawn from the left of its rectangle, as wide as its text.
    const QRect title = groupTitleRect(*group);
    const QString what = describe(*group, group->title());
    QVERIFY2(title.left() + QFontMetrics(group->font()).horizontalAdvance(group->title()) <= group->width(),
             qPrintable(what));
    QVERIFY2(group->rect().contains(title), qPrintable(what));
    ++checked;
  }

  for (const QLabel* label : ready.shown<QLabel>()) {
    if (label->text().isEmpty()) continue;
    const QString what = describe(*label, label->text());
    const QRect text = labelText(*label);
    QVERIFY2(label->contentsRect().contains(text), qPrintable(what));
    // Nothing lies over the text; an opaque label may lie over what is under it.
    const QRect textInWindow = text.translated(label->pos());
    const QObjectList& stack = ready.form1().children();
    for (const QWidget* other : ready.shown<QWidget>()) {
      if (other == label || other->parentWidget() != &ready.form1()) continue;
      if (!other->geometry().intersects(textInWindow)) continue;
      const bool below = stack.indexOf(other) < stack.indexOf(label);
      QVERIFY2(label->autoFillBackground() && below,
               qPrintable(what + QStringLiteral(" under ") + other->objectName()));
    }
    // Nor does the label hide a tick box.
    const QRegion painted = (label->mask().isEmpty() ? QRegion(label->rect()) : label->mask()).translated(label->pos());
    for (const QCheckBox* box : ready.shown<QCheckBox>())
      QVERIFY2(!painted.intersects(checkBoxIndicator(*box).translated(box->pos())),
               qPrintable(what + QStringLiteral(" over the tick box of ") + box->objectName()));
    ++checked;
  }
  // 31 buttons (with 情報 and 設定を初期値に戻す), 8 radio items, 2 print options, 2 groups, 6 labels.
  QCOMPARE(checked, 49);
}

void TestMainWindowReadable::spinValuesShowWhole() {
  QFETCH(QSize, screen);
  ReadyWindow ready(screen);
  const std::vector<QSpinBox*> spins = ready.shown<QSpinBox>();
  QCOMPARE(int(spins.size()), 4);
  for (QSpinBox* spin : spins) {
    spin->setValue(spin->maximum());
    const auto* field = spin->findChild<QLineEdit*>();
    const QFontMetrics metrics(spin->font());
    const int overhang = qMax(0, -metrics.minLeftBearing()) + qMax(0, -metrics.minRightBearing());
    const int cursor = spin->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, field);
    const int room = field->width() - 2 * kLineEditTextMargin - cursor - overhang;
    const QString what = describe(*spin, field->text());
    QCOMPARE(field->text(), QString::number(spin->maximum()));
    QVERIFY2(metrics.horizontalAdvance(field->text()) <= room, qPrintable(what));
    QVERIFY2(metrics.height() <= field->height(), qPrintable(what));
    // The field lies in the box, clear of the arrows.
    QVERIFY2(spin->rect().contains(field->geometry()), qPrintable(what));
    QVERIFY2(!field->geometry().intersects(spinBoxPart(*spin, QStyle::SC_SpinBoxUp)), qPrintable(what));
    QVERIFY2(!field->geometry().intersects(spinBoxPart(*spin, QStyle::SC_SpinBoxDown)), qPrintable(what));
  }
}

void TestMainWindowReadable::captionsInProportionalFace() {
  ReadyWindow ready(QSize(1024, 768));
  const QString proportional = print::mappedFontFamily(proportionalGothic());
  QCOMPARE(proportional, QStringLiteral("BIZ UDPGothic"));
  std::vector<QWidget*> captioned;
  for (QAbstractButton* button : ready.shown<QAbstractButton>())
    if (!button->text().isEmpty()) captioned.push_back(button);
  for (QLabel* label : ready.shown<QLabel>()) captioned.push_back(label);
  for (QGroupBox* group : ready.shown<QGroupBox>()) captioned.push_back(group);
  for (const QWidget* control : captioned)
    QVERIFY2(QFontInfo(control->font()).family() == proportional, qPrintable(control->objectName()));
  // The values of the spin boxes are in the fixed face: half-width digits.
  const QString fixed = print::mappedFontFamily(fixedGothic());
  QCOMPARE(fixed, QStringLiteral("BIZ UDGothic"));
  for (const QSpinBox* spin : ready.shown<QSpinBox>())
    QVERIFY2(QFontInfo(spin->font()).family() == fixed, qPrintable(spin->objectName()));
}

void TestMainWindowReadable::captionsContrastWithBackground() {
  QFETCH(QSize, screen);
  ReadyWindow ready(screen);
  std::vector<std::pair<QWidget*, QString>> captions;
  for (QAbstractButton* button : ready.shown<QAbstractButton>())
    if (!button->text().isEmpty()) captions.emplace_back(button, button->text());
  for (QLabel* label : ready.shown<QLabel>()) captions.emplace_back(label, label->text());
  for (QGroupBox* group : ready.shown<QGroupBox>()) captions.emplace_back(group, group->title());
  QCOMPARE(int(captions.size()), 49);
  for (const auto& [control, text] : captions) {
    const QColor ink = control->palette().color(control->foregroundRole());
    const QColor behind = colourBehind(*control);
    const double ratio = contrast(ink, behind);
    QVERIFY2(ratio >= kTextContrast,
             qPrintable(describe(*control, text) +
                        QStringLiteral(": %1 on %2, %3:1").arg(ink.name(), behind.name()).arg(ratio, 0, 'f', 1)));
  }
  // 名前 and 答え paint their own background in the window's navy.
  for (const char* caption : {"Label5", "Label6"}) {
    QVERIFY(ready.control(caption)->autoFillBackground());
    QCOMPARE(colourBehind(*ready.control(caption)).rgb(), kNavy);
  }
}

void TestMainWindowReadable::captionClickTogglesItsBox_data() {
  QTest::addColumn<QSize>("screen");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("box");
  for (const QSize screen : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080), QSize(2560, 1440)}) {
    const QString size = QStringLiteral("%1x%2 ").arg(screen.width()).arg(screen.height());
    QTest::newRow(qPrintable(size + QStringLiteral("名前"))) << screen << "Label6"
                                                             << "name";
    QTest::newRow(qPrintable(size + QStringLiteral("答え"))) << screen << "Label5"
                                                             << "CheckBox1";
  }
}

void TestMainWindowReadable::captionClickTogglesItsBox() {
  QFETCH(QSize, screen);
  QFETCH(QString, caption);
  QFETCH(QString, box);
  ReadyWindow ready(screen);
  MainWindow& w = ready.form1();
  QVERIFY(ready.activate());
  auto* label = ready.control<QLabel>(caption);
  auto* checkBox = ready.control<QCheckBox>(box);
  QCOMPARE(checkBox->accessibleName(), label->text());
  QVERIFY(checkBox->isChecked());
  const QPoint word = labelText(*label).center();

  QTest::mouseClick(label, Qt::LeftButton, {}, word);
  QVERIFY(!checkBox->isChecked());
  QCOMPARE(w.currentSettings().nameLine, ready.control<QCheckBox>("name")->isChecked());
  QCOMPARE(w.currentSettings().answers, ready.control<QCheckBox>("CheckBox1")->isChecked());
  QCOMPARE(QApplication::focusWidget(), checkBox);
  // Through the window, which finds the control under the pointer: the word, then the tick box.
  QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, label->mapTo(&w, word));
  QVERIFY(checkBox->isChecked());
  QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, checkBox->mapTo(&w, checkBoxIndicator(*checkBox).center()));
  QVERIFY(!checkBox->isChecked());
  // A press that leaves the word before the release is no click.
  QTest::mousePress(label, Qt::LeftButton, {}, word);
  QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() + 5, word.y()));
  QVERIFY(!checkBox->isChecked());
}

void TestMainWindowReadable::tabGoesThroughSettingsThenCategories() {
  ReadyWindow ready(QSize(1920, 1080));
  MainWindow& w = ready.form1();
  QVERIFY(ready.activate());

  // A radio group is one stop; the arrow keys move within it.
  QStringList expected{"spinedit1",   "SpinEdit2", "SpinEdit3",          "SpinEdit4",       "RadioGroup1",
                       "RadioGroup3", "name",      "CheckBox1",          "PreviewCheckBox", "AnswerKeyCheckBox",
                       "BitBtn1",     "Button42",  "ResetSettingsButton"};
  // One stop in each category frame, on its first button.
  expected << "Button10"
           << "Button15"
           << "Button25"
           << "Button35"
           << "spinedit1";

  QStringList seen{focusedControl(w)};
  while (seen.size() < expected.size()) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    seen << focusedControl(w);
  }
  QCOMPARE(seen, expected);
}

void TestMainWindowReadable::keysRightAfterStartPrintNothing() {
  // As the program starts: the start-up window is shown and active, then the timer prepares the window.
  print::RecordingPrinter printer(6697, 4798);
  MainWindow::Options options;
  options.printer = &printer;
  options.screenSize = QSize(1366, 768);
  options.startTimer = false;
  ApplicationWindows windows(std::move(options));
  MainWindow& w = windows.form1;
  w.show();
  QVERIFY(activated(w));
  w.Timer1Timer();
  QVERIFY(activated(w));

  QCOMPARE(focusedControl(w), QStringLiteral("spinedit1"));
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
    QTest::keyClick(QApplication::focusWidget(), key);
  QCOMPARE(printer.beginDocCalls(), 0);
  QCOMPARE(w.currentSettings().maxDen, 25);
}

void TestMainWindowReadable::controlsHaveAccessibleNames() {
  ReadyWindow ready(QSize(1920, 1080));
  const auto spokenName = [](QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
  };
  for (const auto& [label, spin] : {std::pair{"Label1", "spinedit1"}, std::pair{"Label2", "SpinEdit2"},
                                    std::pair{"Label3", "SpinEdit3"}, std::pair{"Label4", "SpinEdit4"}}) {
    const QString caption = ready.control<QLabel>(label)->text();
    QCOMPARE(ready.control(spin)->accessibleName(), caption);
    QCOMPARE(spokenName(ready.control(spin)), caption);
  }
  QCOMPARE(spokenName(ready.control("name")), QStringLiteral("名前"));
  QCOMPARE(spokenName(ready.control("CheckBox1")), QStringLiteral("答え"));
  QCOMPARE(spokenName(ready.control("PreviewCheckBox")), QStringLiteral("印刷前にプレビュー"));
  QCOMPARE(spokenName(ready.control("AnswerKeyCheckBox")), QStringLiteral("解答を別紙に"));
  for (QGroupBox* group : ready.shown<QGroupBox>()) {
    QCOMPARE(group->accessibleName(), group->title());
    QCOMPARE(spokenName(group), group->title());
  }
  // Reachable by Tab or, within a category frame, by the arrow keys.
  int reachable = 0;
  for (QWidget* control : ready.shown<QWidget>()) {
    if (control->focusPolicy() == Qt::NoFocus || control->focusProxy() != nullptr) continue;
    if (control->objectName().startsWith(QStringLiteral("qt_"))) control = control->parentWidget();
    QVERIFY2(!spokenName(control).isEmpty(), qPrintable(control->objectName()));
    ++reachable;
  }
  // 4 spin boxes, 8 radio items, 4 check boxes, the printer set-up, 情報, 設定を初期値に戻す and 28 categories.
  QCOMPARE(reachable, 47);
}

QTEST_MAIN(TestMainWindowReadable)
#include "test_main_window_readable.moc"
