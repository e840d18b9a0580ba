// SPDX-License-Identifier: MIT
#pragma once

#include <QSpinBox>
#include <optional>

namespace tolvane::forms {

// The whole number `text` states in ASCII or full-width digits (spaces round it
// aside), whatever its range; nothing for anything else.
std::optional<int> enteredNumber(const QString& text);

// A spin box whose entry is never turned into another number. A whole number
// within the range becomes the value when the entry is taken (the field left,
// Enter, an arrow, interpretText()), never a part of it on the way (「5」 of
// 「50」); anything else (too large, too small, not a number, nothing) stays in
// the field as typed, and the value stays the last valid one until the entry is
// mended. An arrow steps from that value. Full-width digits count as digits.
class NumberEntry final : public QSpinBox {
  Q_OBJECT

 public:
  explicit NumberEntry(QWidget* parent = nullptr);

  // Whether the field holds a whole number within the range, which value() then is.
  bool entryValid() const;
  // The value given, in the field too, whatever was typed there.
  void showNumber(int value);

 signals:
  // The field was left, or Enter pressed, with an entry that is not valid.
  void entryRefused();
  // The entry became valid or stopped being so.
  void entryValidityChanged(bool valid);

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  int valueFromText(const QString& text) const override;
  void fixup(QString& input) const override;
  void stepBy(int steps) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void noteEntry();

  bool wasValid_ = true;
};

}  // namespace tolvane::forms
