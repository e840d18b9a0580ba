#pragma once

#include <QPointer>
#include <QWidget>

namespace tolvane::forms {

// Disables a window for the life of the guard and enables it again on every
// way out, exceptions included.
class DisabledWhile {
 public:
  explicit DisabledWhile(QWidget& widget) : widget_(&widget) { widget.setEnabled(false); }
  ~DisabledWhile() {
    if (widget_) widget_->setEnabled(true);
  }
  DisabledWhile(const DisabledWhile&) = delete;
  DisabledWhile& operator=(const DisabledWhile&) = delete;

 private:
  QPointer<QWidget> widget_;
};

}  // namespace tolvane::forms
