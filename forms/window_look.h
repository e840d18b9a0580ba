#pragma once

#include <QFont>
#include <QRgb>
#include <QString>

class QWidget;

namespace tolvane::forms {

inline constexpr QRgb kNavy = qRgb(0x00, 0x00, 0x80);
inline constexpr QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);
inline constexpr QRgb kBlack = qRgb(0x00, 0x00, 0x00);
inline constexpr QRgb kSkyBlue = qRgb(0xA6, 0xCA, 0xF0);
inline constexpr QRgb kMaroon = qRgb(0x80, 0x00, 0x00);
inline constexpr QRgb kGreen = qRgb(0x00, 0x80, 0x00);
inline constexpr QRgb kBlue = qRgb(0x00, 0x00, 0xFF);
inline constexpr QRgb kButtonFace = qRgb(0xF0, 0xF0, 0xF0);

// Font names of the windows; installFontSubstitutions maps them to installed fonts.
inline QString proportionalGothic() { return QStringLiteral("ＭＳ Ｐゴシック"); }
inline QString fixedGothic() { return QStringLiteral("ＭＳ ゴシック"); }

// A font whose characters are `pixels` high (the em size).
QFont characterHeightFont(const QString& family, int pixels, bool bold = false);
// A font whose whole character cell, ascent plus descent, is at most `pixels` high.
QFont cellHeightFont(const QString& family, int pixels, bool bold = false);
// The same family and weight with the character cell `pixels` high.
void setCellFontHeight(QWidget& widget, int pixels);

// Paints the widget's own background in `colour`.
void fillBackground(QWidget& widget, QRgb colour);
// Text colour of labels, check boxes, radio buttons and group titles.
void setTextColour(QWidget& widget, QRgb colour);
// Text colour of push buttons.
void setButtonTextColour(QWidget& widget, QRgb colour);

}  // namespace tolvane::forms
