// SPDX-License-Identifier: MIT
#include "window_look.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

#include "focus_ring.h"

namespace tolvane::forms {

namespace {

// Room a line edit keeps free left and right of its text (Qt's QLineEdit draws the text 2 px in).
constexpr int kLineEditTextMargin = 2;
// How far inside a spin box its edit field starts, clear of the frame the style draws.
constexpr int kSpinFrameX = 2;
constexpr int kSpinFrameY = 3;
constexpr int kSpinButtonMinWidth = 8;
constexpr int kSpinButtonMaxWidth = 14;

// Arrows at most this many pixels tall: the base twice as wide.
constexpr int kSpinArrowMaxHeight = 6;

// A solid arrow in the middle of a spin box's button, clear of the button's
// outline: rows of whole pixels, each two wider than the one before.
void drawSpinArrow(QPainter& painter, const QRect& button, bool up, const QColor& colour) {
  const QRect inside = button.adjusted(1, 1, -1, -1);
  const int height = std::min({inside.width() / 2, inside.height() / 2, kSpinArrowMaxHeight});
  if (height < 1) return;
  const int left = inside.left() + (inside.width() - 2 * height) / 2;
  const int top = inside.top() + (inside.height() - height) / 2;
  for (int row = 0; row < height; ++row) {
    const int half = up ? row + 1 : height - row;
    painter.fillRect(left + height - half, top + row, 2 * half, 1, colour);
  }
}

// The application's style, with focus rings, with the up and down buttons of spin boxes a third of the box's height
// wide and their arrows solid: the base style's are half transparent, and fainter still where the value is at its end.
class SlimSpinButtonStyle final : public FocusRingStyle {
 public:
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (control != CC_SpinBox || spin == nullptr || spin->buttonSymbols != QAbstractSpinBox::UpDownArrows) {
      FocusRingStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    // The base style draws its arrows in the text colour: in the face's colour they vanish.
    QStyleOptionSpinBox plain = *spin;
    const QColor face = spin->palette.color(QPalette::Button);
    const QColor text = spin->palette.color(QPalette::WindowText);
    plain.palette.setColor(QPalette::WindowText, face);
    FocusRingStyle::drawComplexControl(control, &plain, painter, widget);
    // An arrow that cannot step is half-way to the face: lighter, and still 3:1 against it.
    const QColor off((text.red() + face.red()) / 2, (text.green() + face.green()) / 2, (text.blue() + face.blue()) / 2);
    const bool enabled = (spin->state & State_Enabled) != 0;
    const auto colourFor = [&](QAbstractSpinBox::StepEnabledFlag step) {
      return enabled && (spin->stepEnabled & step) != 0 ? text : off;
    };
    drawSpinArrow(*painter, subControlRect(control, spin, SC_SpinBoxUp, widget), true,
                  colourFor(QAbstractSpinBox::StepUpEnabled));
    drawSpinArrow(*painter, subControlRect(control, spin, SC_SpinBoxDown, widget), false,
                  colourFor(QAbstractSpinBox::StepDownEnabled));
  }

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (control != CC_SpinBox || spin == nullptr || spin->buttonSymbols == QAbstractSpinBox::NoButtons)
      return FocusRingStyle::subControlRect(control, option, part, widget);
    const QRect box = spin->rect;
    const int buttonWidth = std::clamp(box.height() / 3, kSpinButtonMinWidth, kSpinButtonMaxWidth);
    const int buttonLeft = box.right() - buttonWidth;
    const int middle = box.top() + box.height() / 2;
    switch (part) {
      case SC_SpinBoxUp:
        return {buttonLeft, box.top() + 1, buttonWidth, middle - box.top() - 1};
      case SC_SpinBoxDown:
        return {buttonLeft, middle, buttonWidth, box.bottom() - middle};
      case SC_SpinBoxEditField:
        return {box.left() + kSpinFrameX, box.top() + kSpinFrameY, buttonLeft - box.left() - kSpinFrameX,
                box.height() - 2 * kSpinFrameY};
      default:
        return FocusRingStyle::subControlRect(control, option, part, widget);
    }
  }
};

}  // namespace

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

bool captionsFit(const QFont& font, std::span<const Caption> captions) {
  const QFontMetrics metrics(font);
  return std::all_of(captions.begin(), captions.end(), [&metrics](const Caption& caption) {
    return metrics.horizontalAdvance(caption.text) <= caption.room.width() && metrics.height() <= caption.room.height();
  });
}

QFont largestFittingFont(const QFont& font, int cellHeight, const std::function<bool(const QFont&)>& fits) {
  for (int pixels = qMax(1, cellHeight); pixels > 1; --pixels) {
    QFont candidate = cellHeightFont(font.family(), pixels, font.bold());
    if (fits(candidate)) return candidate;
  }
  return cellHeightFont(font.family(), 1, font.bold());
}

QSize buttonTextRoom(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QRadioButton*>(&button) != nullptr) {
    contents = QStyle::SE_RadioButtonContents;
  } else if (qobject_cast<const QCheckBox*>(&button) != nullptr) {
    contents = QStyle::SE_CheckBoxContents;
  } else if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
    if (push->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    if (push->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  }
  // The text keeps kCaptionMargin from the control's sides, clear of the focus ring.
  const QRect room = button.style()->subElementRect(contents, &option, &button);
  return room.intersected(button.rect().adjusted(kCaptionMargin, 0, -kCaptionMargin, 0)).size();
}

QStyleOptionSpinBox spinBoxStyleOption(const QSpinBox& spin) {
  QStyleOptionSpinBox option;
  option.initFrom(&spin);
  option.buttonSymbols = spin.buttonSymbols();
  option.frame = spin.hasFrame();
  option.subControls =
      QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  return option;
}

QSize spinValueRoom(const QSpinBox& spin, const QFont& font) {
  const QStyleOptionSpinBox option = spinBoxStyleOption(spin);
  const QRect field = spin.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, &spin);
  const QFontMetrics metrics(font);
  const int overhang = qMax(0, -metrics.minLeftBearing()) + qMax(0, -metrics.minRightBearing());
  const int cursor = spin.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &spin);
  return {field.width() - 2 * kLineEditTextMargin - cursor - overhang, field.height()};
}

void useSlimSpinButtons(std::span<QSpinBox* const> spins, QObject& owner) {
  auto* style = new SlimSpinButtonStyle;
  style->setParent(&owner);
  for (QSpinBox* spin : spins) spin->setStyle(style);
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
