// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStyleOptionSpinBox>
#include <functional>
#include <span>
#include <string_view>

#include "canvas/font_names.h"

class QAbstractButton;
class QObject;
class QSpinBox;
class QWidget;

namespace tolvane::forms {

inline constexpr QRgb kNavy = qRgb(0x00, 0x00, 0x80);
inline constexpr QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);
inline constexpr QRgb kBlack = qRgb(0x00, 0x00, 0x00);
inline constexpr QRgb kSkyBlue = qRgb(0xA6, 0xCA, 0xF0);
inline constexpr QRgb kMaroon = qRgb(0x80, 0x00, 0x00);
inline constexpr QRgb kBlue = qRgb(0x00, 0x00, 0xFF);
inline constexpr QRgb kButtonFace = qRgb(0xF0, 0xF0, 0xF0);

// The windows' faces: the proportional gothic of captions and the fixed gothic.
inline QString proportionalGothic() {
  return QString::fromUtf8(print::answerLabelFontName().data(), qsizetype(print::answerLabelFontName().size()));
}
inline QString fixedGothic() {
  return QString::fromUtf8(print::fixedGothicFontName().data(), qsizetype(print::fixedGothicFontName().size()));
}

// A font whose characters are `pixels` high (the em size).
QFont characterHeightFont(const QString& family, int pixels, bool bold = false);
// A font whose whole character cell, ascent plus descent, is at most `pixels` high.
QFont cellHeightFont(const QString& family, int pixels, bool bold = false);
// The same family and weight with the character cell `pixels` high.
void setCellFontHeight(QWidget& widget, int pixels);

// A text and the room a control draws it in.
struct Caption {
  QString text;
  QSize room;
};

// Whether each caption's text fits its room on one line.
bool captionsFit(const QFont& font, std::span<const Caption> captions);
// The largest font of `font`'s family and weight whose character cell is at most
// `cellHeight` high and for which `fits` holds; 1 pixel high when none does.
QFont largestFittingFont(const QFont& font, int cellHeight, const std::function<bool(const QFont&)>& fits);
// Room a caption keeps free inside its control, left and right.
inline constexpr int kCaptionMargin = 3;
// The room the style gives a push button's, radio button's or check box's text,
// kCaptionMargin clear of the control's sides.
QSize buttonTextRoom(const QAbstractButton& button);
// The room a spin box's value has in `font` without scrolling: its field, less
// the field's margins, the text cursor and the font's overhangs.
QSize spinValueRoom(const QSpinBox& spin, const QFont& font);

// The style option a spin box is drawn with, both arrows enabled.
QStyleOptionSpinBox spinBoxStyleOption(const QSpinBox& spin);

// Gives the spin boxes up and down buttons a third of their height wide, so
// that the value has the rest of the box, with solid arrows in the text colour
// (half-way to the face where the value cannot step that way); the style
// belongs to `owner`.
void useSlimSpinButtons(std::span<QSpinBox* const> spins, QObject& owner);

// Paints the widget's own background in `colour`.
void fillBackground(QWidget& widget, QRgb colour);
// Text colour of labels, check boxes, radio buttons and group titles.
void setTextColour(QWidget& widget, QRgb colour);
// Text colour of push buttons.
void setButtonTextColour(QWidget& widget, QRgb colour);

}  // namespace tolvane::forms
