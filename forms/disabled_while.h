// SPDX-License-Identifier: MIT
#pragma once

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace tolvane::forms {

// Disables a window for the life of the guard and enables it again on every
// way out, exceptions included. Clicks and key presses made while the window
// was busy are dropped, not acted on once it is enabled again; the keyboard
// focus goes back to where it was.
class DisabledWhile {
 public:
  explicit DisabledWhile(QWidget& widget) : widget_(&widget), focus_(widget.focusWidget()) { widget.setEnabled(false); }
  ~DisabledWhile() {
    // The input made meanwhile is still queued (by Qt or the window system): sync() delivers all of it
    // while the window is disabled, so Qt drops it; paint events and timers are handled as usual.
    QGuiApplication::sync();
    if (!widget_) return;
    widget_->setEnabled(true);
    // Disabling took the focus away from the focused control.
    if (focus_ && focus_->isEnabled() && focus_->isVisible()) focus_->setFocus();
  }
  DisabledWhile(const DisabledWhile&) = delete;
  DisabledWhile& operator=(const DisabledWhile&) = delete;

 private:
  QPointer<QWidget> widget_;
  QPointer<QWidget> focus_;
};

}  // namespace tolvane::forms
