// SPDX-License-Identifier: MIT
#include "focus_ring.h"

#include <QApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace tolvane::forms {

namespace {

// What a control is drawn on: the fill of the nearest of it and its parents that fills its background.
QColor backdropOf(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
    if (w->autoFillBackground() || w->isWindow()) return w->palette().color(w->backgroundRole());
  return Qt::white;
}

// The part of the control's rectangle that shows: less, on the right, a later
// sibling that lies over it from top to bottom (答え's box lies over the end of 名前's).
QRect shownPart(const QRect& rect, const QWidget* widget) {
  QRect shown = rect;
  const QWidget* parent = widget->parentWidget();
  if (parent == nullptr) return shown;
  const QObjectList& siblings = parent->children();
  const QRect place = widget->geometry();
  for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
    const auto* over = qobject_cast<const QWidget*>(siblings[i]);
    if (over == nullptr || !over->isVisible() || !over->autoFillBackground()) continue;
    const QRect cover = over->geometry();
    if (cover.top() <= place.top() && cover.bottom() >= place.bottom() && cover.left() > place.left() &&
        cover.left() <= place.right())
      shown.setRight(std::min(shown.right(), rect.left() + cover.left() - place.left() - 1));
  }
  return shown;
}

// Black or white, whichever stands out more from `pixel` (at least 4.58:1 against any colour).
QRgb standingOut(QRgb pixel) {
  const auto linear = [](int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double luminance =
      0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
  // Contrast with black (L + 0.05) / 0.05 against white 1.05 / (L + 0.05): equal where (L + 0.05)² = 0.0525.
  constexpr double kEvenLuminance = 0.179;
  return luminance < kEvenLuminance ? qRgb(0xFF, 0xFF, 0xFF) : qRgb(0x00, 0x00, 0x00);
}

// Draws the ring over a focused control: each pixel of the band black or white
// against the pixel the unfocused control shows there, drawn by `drawUnfocused`.
template <typename Option, typename Draw>
void drawRing(const Option& option, QPainter& painter, const QWidget* widget, Draw drawUnfocused) {
  const QRect shown = shownPart(option.rect, widget);
  if ((option.state & QStyle::State_HasFocus) == 0 || shown.isEmpty()) return;
  const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  QImage plain((QSizeF(shown.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  plain.setDevicePixelRatio(ratio);
  plain.fill(backdropOf(widget));
  Option unfocused = option;
  unfocused.state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
  {
    QPainter onPlain(&plain);
    onPlain.translate(-shown.topLeft());
    drawUnfocused(unfocused, onPlain);
  }
  const int depth = qRound(kFocusRingWidth * ratio);
  QImage ring(plain.size(), QImage::Format_ARGB32_Premultiplied);
  ring.setDevicePixelRatio(ratio);
  ring.fill(Qt::transparent);
  const int right = ring.width() - 1;
  const int bottom = ring.height() - 1;
  for (int y = 0; y <= bottom; ++y) {
    for (int x = 0; x <= right; ++x) {
      if (x >= depth && right - x >= depth && y >= depth && bottom - y >= depth) continue;
      ring.setPixel(x, y, standingOut(plain.pixel(x, y)));
    }
  }
  painter.drawImage(shown.topLeft(), ring);
}

}  // namespace

FocusRingStyle::FocusRingStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  if (element != CE_PushButton && element != CE_CheckBox && element != CE_RadioButton) return;
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (button == nullptr) return;
  drawRing(*button, *painter, widget, [&](const QStyleOptionButton& unfocused, QPainter& onPlain) {
    QProxyStyle::drawControl(element, &unfocused, &onPlain, widget);
  });
}

void FocusRingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const {
  QProxyStyle::drawComplexControl(control, option, painter, widget);
  if (control != CC_SpinBox) return;
  const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
  if (spin == nullptr) return;
  drawRing(*spin, *painter, widget, [&](const QStyleOptionSpinBox& unfocused, QPainter& onPlain) {
    QProxyStyle::drawComplexControl(control, &unfocused, &onPlain, widget);
  });
}

void useFocusRings(std::span<QWidget* const> controls, QObject& owner) {
  auto* style = new FocusRingStyle;
  style->setParent(&owner);
  for (QWidget* control : controls) control->setStyle(style);
}

}  // namespace tolvane::forms
