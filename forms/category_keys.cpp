// SPDX-License-Identifier: MIT
#include "category_keys.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/categories.h"

namespace tolvane::forms {

namespace {

// The buttons of one frame: arrow keys move among them, Tab stops at one.
class FrameKeys final : public QObject {
 public:
  // The filter is owned by `owner`, not by any one button, and from the start the frame's first
  // button is its only Tab stop.
  FrameKeys(std::vector<QAbstractButton*> buttons, QObject& owner) : QObject(&owner), buttons_(std::move(buttons)) {
    for (QAbstractButton* button : buttons_) button->installEventFilter(this);
    makeTabStop(*buttons_.front());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A button being destroyed is only a QWidget by the time its last events arrive.
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr) return false;
    // Focus that arrives by a click, a Tab or an arrow makes that button the frame's Tab stop, so
    // Tab later comes back to where the user left the frame.
    if (event->type() == QEvent::FocusIn) makeTabStop(*button);
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrows held with Shift, Ctrl or another modifier pass on; keypad arrows carry KeypadModifier
    // and still move.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) return false;
    const std::optional<QPoint> step = stepOf(key->key());
    if (!step) return false;
    if (QAbstractButton* next = neighbour(*button, *step)) next->setFocus(Qt::TabFocusReason);
    return true;  // at the frame's edge the key does nothing
  }

 private:
  static std::optional<QPoint> stepOf(int key) {
    switch (key) {
      case Qt::Key_Left:
        return QPoint(-1, 0);
      case Qt::Key_Right:
        return QPoint(1, 0);
      case Qt::Key_Up:
        return QPoint(0, -1);
      case Qt::Key_Down:
        return QPoint(0, 1);
      default:
        return std::nullopt;
    }
  }

  // The nearest visible button of the frame from `from` along `step`, in its row or column.
  QAbstractButton* neighbour(const QAbstractButton& from, QPoint step) const {
    const QPoint origin = from.geometry().center();
    QAbstractButton* nearest = nullptr;
    int nearestDistance = 0;
    for (QAbstractButton* button : buttons_) {
      if (button == &from || !button->isVisible()) continue;
      // along is the distance in the direction of the step, across the distance at right angles to
      // it: moving right from a 30-high button centred at (100,50), one centred at (160,60) gives
      // along 60 and across 10, within 15, so it counts; one at (140,80) gives across 30 and is
      // skipped.
      const QPoint offset = button->geometry().center() - origin;
      const int along = offset.x() * step.x() + offset.y() * step.y();
      const int across = std::abs(offset.x() * step.y()) + std::abs(offset.y() * step.x());
      // The tolerance is half the starting button's size across the move: its height when moving
      // sideways, its width when moving up or down.
      const int halfAcross = step.x() != 0 ? from.height() / 2 : from.width() / 2;
      if (along <= 0 || across > halfAcross) continue;
      // On a tie the button found first in buttons_ is kept.
      if (nearest == nullptr || along < nearestDistance) {
        nearest = button;
        nearestDistance = along;
      }
    }
    return nearest;
  }

  void makeTabStop(QAbstractButton& stop) {
    // Clicking still focuses every button, but Tab enters each frame only once, at its stop.
    for (QAbstractButton* button : buttons_) button->setFocusPolicy(button == &stop ? Qt::StrongFocus : Qt::ClickFocus);
  }

  std::vector<QAbstractButton*> buttons_;
};

}  // namespace

void moveByFrames(const QButtonGroup& categoryButtons) {
  constexpr std::array kFrames{CategoryFrame::Totals, CategoryFrame::DifferentDen, CategoryFrame::SameDen,
                               CategoryFrame::CommonDen};
  // The filters are owned by the first button's parent widget and live as long as it.
  QObject& owner = *categoryButtons.buttons().front()->parentWidget();
  for (const CategoryFrame frame : kFrames) {
    std::vector<QAbstractButton*> buttons;
    for (const CategoryInfo& category : categories())
      if (frameOf(category.group) == frame) buttons.push_back(categoryButtons.button(category.button));
    new FrameKeys(std::move(buttons), owner);
  }
}

}  // namespace tolvane::forms
