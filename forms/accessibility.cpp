// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <utility>
#include <vector>

#include "category_keys.h"
#include "core/categories.h"
#include "focus_ring.h"
#include "setting_controls.h"
#include "ui_main_window.h"

namespace tolvane::forms {

namespace {

// A click on a caption label is a click on the button it names, as a click on
// the button's own text would be.
class CaptionClicks final : public QObject {
 public:
  // Parented to the caption, the filter is destroyed with the label and needs no other owner.
  CaptionClicks(QLabel& caption, QAbstractButton& button) : QObject(&caption), caption_(caption), button_(button) {
    caption.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Events of any other object pass on untouched.
    if (watched != &caption_) return false;
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // Press, double-click and release are handled; moves and every other event pass on.
    if (!press && event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const bool inside = caption_.rect().contains(mouse->position().toPoint());
    if (press) {
      // As on a real button, a press only arms the click: pressing on the caption, dragging off
      // and releasing there clicks nothing.
      pressed_ = inside;
      // Focus follows the press only to a button that accepts focus by click.
      if (inside && (button_.focusPolicy() & Qt::ClickFocus) != 0) button_.setFocus(Qt::MouseFocusReason);
    } else if (std::exchange(pressed_, false) && inside) {
      button_.click();
    }
    // The label itself sees none of the left-button presses and releases.
    return true;
  }

 private:
  QLabel& caption_;
  QAbstractButton& button_;
  bool pressed_ = false;
};

// Enter and Return press a focused push button, as Space does.
class EnterPresses final : public QObject {
 public:
  explicit EnterPresses(QAbstractButton& button) : QObject(&button) { button.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Repeats are consumed without a click, so the button is not clicked again and again.
    if (key->isAutoRepeat()) return true;  // held down, it presses once
    // watched can only be the button the filter was installed on in the constructor.
    static_cast<QAbstractButton*>(watched)->click();
    return true;
  }
};

}  // namespace

void makeAccessible(Ui::MainWindow& ui, const QButtonGroup& categoryButtons) {
  for (const NumberControls& number : numberControls(ui)) {
    number.caption->setBuddy(number.spin);
    // The spin box is announced by the caption's text as it is shown.
    number.spin->setAccessibleName(number.caption->text());
  }
  for (QGroupBox* group : {ui.RadioGroup1, ui.RadioGroup3}) group->setAccessibleName(group->title());
  for (const CaptionedBox& captioned : captionedBoxes(ui)) {
    captioned.caption->setBuddy(captioned.box);
    captioned.box->setAccessibleName(captioned.caption->text());
    // The caption label owns the filter, so this new needs no delete.
    new CaptionClicks(*captioned.caption, *captioned.box);
  }

  // The order built here: spin boxes, the per-sheet choices, the reduction choices, the captioned
  // boxes, the print options, the five buttons, then the category buttons in the categories
  // table's order.
  std::vector<QWidget*> tabOrder;
  for (QWidget* spin : spinBoxes(ui)) tabOrder.push_back(spin);
  for (QWidget* item : perSheetItems(ui)) tabOrder.push_back(item);
  for (QWidget* item : reductionItems(ui)) tabOrder.push_back(item);
  for (const CaptionedBox& captioned : captionedBoxes(ui)) tabOrder.push_back(captioned.box);
  for (const OptionBox& option : printOptions(ui)) tabOrder.push_back(option.box);
  for (QWidget* button : {ui.BitBtn1, ui.OpenFolderButton, ui.UndoResetButton, ui.Button42, ui.ResetSettingsButton})
    tabOrder.push_back(button);
  for (const CategoryInfo& category : categories()) tabOrder.push_back(categoryButtons.button(category.button));
  // Linking each control to the next sets the whole chain; with fewer than two controls nothing is
  // linked.
  for (std::size_t i = 1; i < tabOrder.size(); ++i) QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
  std::vector<QWidget*> ringed;
  for (QWidget* control : tabOrder) {
    // Each push button owns its own Enter filter.
    if (auto* button = qobject_cast<QPushButton*>(control)) new EnterPresses(*button);
    // The spin boxes' own style draws their ring.
    if (qobject_cast<QAbstractSpinBox*>(control) == nullptr) ringed.push_back(control);
  }
  useFocusRings(ringed, *ui.BitBtn1->parentWidget());
  // This comes after the tab chain is set, because FrameKeys then lets only one button of each
  // frame take Tab focus.
  moveByFrames(categoryButtons);
}

}  // namespace tolvane::forms
