// SPDX-License-Identifier: MIT
#include "hint_window.h"

#include <QFontMetrics>
#include <QLabel>

#include "window_look.h"

namespace tolvane::forms {

namespace {

// One sentence, broken between its phrases, never inside a word.
constexpr std::array<const char16_t*, kHintLineCount> kLines{
    u"はじめに",       u"プリンタセットアップ", u"ボタンをクリックして", u"使うプリンタの種類と",
    u"用紙の大きさを", u"決めてください",
};
// The top of each line at start-up, 24 pixels apart, with every label 18 pixels high, so no line
// overlaps the next.
constexpr std::array<int, kHintLineCount> kStartTops{8, 32, 56, 80, 104, 128};
constexpr int kStartFontHeight = 12;

}  // namespace

// A frameless tool window that never takes the focus; WA_ShowWithoutActivating keeps the main
// window active while the hint appears over it.
HintWindow::HintWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Form2"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setGeometry(508, 140, 133, 159);
  fillBackground(*this, kNavy);
  setTextColour(*this, kWhite);
  setFont(characterHeightFont(fixedGothic(), kStartFontHeight));
  // Each line is its own label, kept in lines_ so that applyPlacement can later refit and move
  // them.
  for (int k = 0; k < kHintLineCount; ++k) {
    auto* label = new QLabel(QString::fromUtf16(kLines[static_cast<std::size_t>(k)]), this);
    label->setObjectName(QStringLiteral("Label%1").arg(k + 1));
    label->setFont(characterHeightFont(fixedGothic(), kStartFontHeight));
    setTextColour(*label, kWhite);
    label->setGeometry(0, kStartTops[static_cast<std::size_t>(k)], 128, 18);
    lines_[static_cast<std::size_t>(k)] = label;
  }
  FormCreate();
}

void HintWindow::applyPlacement(const HintWindowPlacement& placement) {
  move(placement.left, placement.top);
  resize(placement.width, placement.height);
  setCellFontHeight(*this, placement.fontHeight);

  // The eight characters of a line must fit the window's width.
  QFont font = cellHeightFont(fixedGothic(), placement.labelFontHeight);
  // Tries cell heights from labelFontHeight downwards, one step at a time, until the widest line
  // fits the window's width; for example, 14 failing and 13 fitting gives 13. If no height down to
  // 2 fits, the font of height 2 is kept.
  for (int height = placement.labelFontHeight; height > 1; --height) {
    font = cellHeightFont(fixedGothic(), height);
    const QFontMetrics metrics(font);
    bool fits = true;
    for (const QLabel* label : lines_) fits = fits && metrics.horizontalAdvance(label->text()) <= placement.width;
    if (fits) break;
  }
  for (int k = 0; k < kHintLineCount; ++k) {
    QLabel* label = lines_[static_cast<std::size_t>(k)];
    label->setFont(font);
    // Resizes the label to its text in the new font; only the top comes from the placement.
    label->adjustSize();
    label->move(0, placement.labelTops[static_cast<std::size_t>(k)]);
  }
}

void HintWindow::showOverMainWindow() {
  // Once dismissed_ is set it is never cleared, so later calls leave the window hidden.
  if (dismissed_) return;
  show();
  raise();
}

void HintWindow::dismiss() {
  dismissed_ = true;
  hide();
}

}  // namespace tolvane::forms
