// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>
#include <span>

class QObject;
class QWidget;

namespace tolvane::forms {

// The width of the ring drawn round the control that has the focus, in pixels.
inline constexpr int kFocusRingWidth = 2;

// The application's style, which also draws a ring of kFocusRingWidth just
// inside the edge of a focused push button, check box, radio button or spin
// box, in black or white, whichever stands out more from the control's face.
// Nothing else is drawn differently and no size changes.
class FocusRingStyle : public QProxyStyle {
 public:
  // Wraps a new instance of the application's style.
  FocusRingStyle();

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
};

// Draws the focus ring on `controls`; the style belongs to `owner`.
void useFocusRings(std::span<QWidget* const> controls, QObject& owner);

}  // namespace tolvane::forms
