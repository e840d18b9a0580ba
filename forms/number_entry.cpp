// SPDX-License-Identifier: MIT
#include "number_entry.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace tolvane::forms {

std::optional<int> enteredNumber(const QString& text) {
  QString digits = text.trimmed();
  if (digits.isEmpty()) return std::nullopt;
  for (QChar& c : digits) {
    if (c >= QChar(u'０') && c <= QChar(u'９')) c = QChar(u'0' + (c.unicode() - u'０'));
    if (c < QChar(u'0') || c > QChar(u'9')) return std::nullopt;
  }
  bool ok = false;
  const int value = digits.toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

NumberEntry::NumberEntry(QWidget* parent) : QSpinBox(parent) {
  setKeyboardTracking(false);
  // Typing changes the field's text; a new value changes it with the field's signals blocked.
  connect(lineEdit(), &QLineEdit::textChanged, this, &NumberEntry::noteEntry);
  connect(this, &QSpinBox::textChanged, this, &NumberEntry::noteEntry);
}

void NumberEntry::showNumber(int value) {
  // The same value again puts it back in the field without a signal.
  setValue(value);
  noteEntry();
}

bool NumberEntry::entryValid() const {
  const std::optional<int> number = enteredNumber(text());
  return number && *number >= minimum() && *number <= maximum();
}

QValidator::State NumberEntry::validate(QString& input, int&) const {
  // Never Invalid: the line edit would refuse the key, or the spin box would put its value back.
  const std::optional<int> number = enteredNumber(input);
  return number && *number >= minimum() && *number <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

int NumberEntry::valueFromText(const QString& text) const { return enteredNumber(text).value_or(value()); }

void NumberEntry::fixup(QString&) const {
  // An entry is mended by the teacher, never by guessing.
}

void NumberEntry::stepBy(int steps) {
  if (!entryValid()) showNumber(value());
  QSpinBox::stepBy(steps);
}

void NumberEntry::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter || entryValid()) {
    QSpinBox::keyPressEvent(event);
    return;
  }
  // As the spin box does with Enter, but the entry stays: the window's own Enter goes on.
  event->ignore();
  emit editingFinished();
  emit entryRefused();
}

void NumberEntry::focusOutEvent(QFocusEvent* event) {
  if (entryValid()) {
    QSpinBox::focusOutEvent(event);
    return;
  }
  // The spin box would put its value back in the field.
  QCoreApplication::sendEvent(lineEdit(), event);
  QWidget::focusOutEvent(event);  // NOLINT(bugprone-parent-virtual-call): skips the spin box's
  emit editingFinished();
  emit entryRefused();
}

void NumberEntry::hideEvent(QHideEvent* event) {
  if (entryValid()) {
    QSpinBox::hideEvent(event);
    return;
  }
  QWidget::hideEvent(event);  // NOLINT(bugprone-parent-virtual-call): skips the spin box's
}

void NumberEntry::noteEntry() {
  const bool valid = entryValid();
  if (valid == wasValid_) return;
  wasValid_ = valid;
  emit entryValidityChanged(valid);
}

}  // namespace tolvane::forms
