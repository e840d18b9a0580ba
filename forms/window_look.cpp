#include "window_look.h"

#include <QFontMetrics>
#include <QPalette>
#include <QWidget>

namespace tolvane::forms {

QFont characterHeightFont(const QString& family, int pixels, bool bold) {
  QFont font(family);
  font.setPixelSize(qMax(1, pixels));
  font.setBold(bold);
  return font;
}

QFont cellHeightFont(const QString& family, int pixels, bool bold) {
  QFont font = characterHeightFont(family, pixels, bold);
  int size = qMax(1, pixels);
  while (size > 1 && QFontMetrics(font).height() > pixels) font.setPixelSize(--size);
  return font;
}

void setCellFontHeight(QWidget& widget, int pixels) {
  const QFont current = widget.font();
  widget.setFont(cellHeightFont(current.family(), pixels, current.bold()));
}

void fillBackground(QWidget& widget, QRgb colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, QColor::fromRgb(colour));
  // Buttons, check boxes among them, fill with the Button colour.
  palette.setColor(widget.backgroundRole(), QColor::fromRgb(colour));
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

void setTextColour(QWidget& widget, QRgb colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgb(colour));
  widget.setPalette(palette);
}

void setButtonTextColour(QWidget& widget, QRgb colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::ButtonText, QColor::fromRgb(colour));
  widget.setPalette(palette);
}

}  // namespace tolvane::forms
