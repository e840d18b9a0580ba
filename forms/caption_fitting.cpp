// SPDX-License-Identifier: MIT
#include "caption_fitting.h"

#include <QButtonGroup>
#include <QStyleOption>
#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "setting_controls.h"
#include "ui_main_window.h"
#include "window_look.h"

namespace tolvane::forms {

namespace {

// Room kept free between a caption and the control to its right.
constexpr int kCaptionGap = 2;

// Gives the controls the largest font, at most `cellHeight` high, in which every caption fits its room.
void giveFittingFont(std::span<QWidget* const> controls, std::span<const Caption> captions, int cellHeight) {
  const QFont font = largestFittingFont(controls.front()->font(), cellHeight, [captions](const QFont& candidate) {
    return captionsFit(candidate, captions);
  });
  for (QWidget* control : controls) control->setFont(font);
}

// The category buttons and the printer set-up button, all of one size, share one font.
void fitButtonCaptions(const Ui::MainWindow& ui, const QButtonGroup& categoryButtons, int cellHeight) {
  std::vector<QWidget*> buttons;
  std::vector<Caption> captions;
  const auto add = [&](QAbstractButton* button) {
    buttons.push_back(button);
    captions.push_back({button->text(), buttonTextRoom(*button)});
  };
  for (QAbstractButton* button : categoryButtons.buttons()) add(button);
  for (QAbstractButton* button :
       {ui.BitBtn1, ui.OpenFolderButton, ui.UndoResetButton, ui.Button42, ui.ResetSettingsButton})
    add(button);
  giveFittingFont(buttons, captions, cellHeight);
}

// The labels of the spin boxes end where their spin boxes begin.
void fitSettingCaptions(const Ui::MainWindow& ui, int cellHeight) {
  std::vector<QWidget*> labels;
  std::vector<Caption> captions;
  for (const auto& [label, spin, setting] : numberControls(ui)) {
    labels.push_back(label);
    captions.push_back({label->text(), QSize(spin->x() - label->x() - kCaptionGap, spin->height())});
  }
  giveFittingFont(labels, captions, cellHeight);
  for (QWidget* label : labels) label->adjustSize();
}

// 名前 and 答え lie over their check boxes; each keeps clear of its box's tick
// box, which shows through it, and ends where `roomRight` says.
void fitCheckBoxCaptions(const Ui::MainWindow& ui, int cellHeight) {
  struct OverBox {
    QLabel* caption;
    QCheckBox* box;
    int roomRight;
  };
  // 名前 ends where the box of 答え begins, 答え where its own box ends.
  const std::array<CaptionedBox, 2> boxes = captionedBoxes(ui);
  const std::array<OverBox, 2> captionsOverBoxes{{
      {boxes[0].caption, boxes[0].box, boxes[1].box->x()},
      {boxes[1].caption, boxes[1].box, boxes[1].box->geometry().right() + 1},
  }};
  const auto indicatorOf = [](const QCheckBox& box) {
    QStyleOptionButton option;
    option.initFrom(&box);
    return box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box).translated(box.pos());
  };
  std::vector<QWidget*> labels;
  std::vector<Caption> captions;
  for (const OverBox& over : captionsOverBoxes) {
    const QRect indicator = indicatorOf(*over.box);
    const int covered = indicator.right() + 1 + kCaptionGap - over.caption->x();
    over.caption->setIndent(covered > 0 && indicator.bottom() >= over.caption->y() ? covered : 0);
    labels.push_back(over.caption);
    const int textLeft = over.caption->x() + over.caption->indent();
    captions.push_back({over.caption->text(), QSize(over.roomRight - kCaptionGap - textLeft,
                                                    over.box->geometry().bottom() + 1 - over.caption->y())});
  }
  giveFittingFont(labels, captions, cellHeight);
  for (const OverBox& over : captionsOverBoxes) {
    over.caption->adjustSize();
    const QRect indicator = indicatorOf(*over.box).translated(-over.caption->pos());
    if (indicator.intersects(over.caption->rect())) {
      over.caption->setMask(QRegion(over.caption->rect()).subtracted(QRegion(indicator)));
    } else {
      over.caption->clearMask();
    }
  }
}

// The two print options below the frames share one font.
void fitPrintOptionCaptions(const Ui::MainWindow& ui, int cellHeight) {
  std::vector<QWidget*> boxes;
  std::vector<Caption> captions;
  for (const auto& [box, setting] : printOptions(ui)) {
    boxes.push_back(box);
    captions.push_back({box->text(), buttonTextRoom(*box)});
  }
  giveFittingFont(boxes, captions, cellHeight);
}

// Whether a radio group's title and items fit it in its font.
bool radioGroupFits(QGroupBox& group) {
  group.layout()->activate();
  const QFontMetrics metrics(group.font());
  std::vector<Caption> captions{{group.title(), QSize(group.contentsRect().width(), metrics.height())}};
  for (const QRadioButton* item : group.findChildren<QRadioButton*>()) {
    if (item->geometry().bottom() > group.contentsRect().bottom()) return false;
    captions.push_back({item->text(), buttonTextRoom(*item)});
  }
  return captionsFit(group.font(), captions);
}

// The two radio groups side by side share one font for their titles and items.
void fitRadioGroups(const Ui::MainWindow& ui, int cellHeight) {
  const std::array<QGroupBox*, 2> groups{ui.RadioGroup1, ui.RadioGroup3};
  const auto fits = [&groups](const QFont& font) {
    return std::all_of(groups.begin(), groups.end(), [&font](QGroupBox* group) {
      group->setFont(font);
      return radioGroupFits(*group);
    });
  };
  const QFont font = largestFittingFont(groups.front()->font(), cellHeight, fits);
  for (QGroupBox* group : groups) {
    group->setFont(font);
    group->layout()->activate();
  }
}

// The spin boxes keep the height of the layout's font; their values take a font
// in which the smallest and the largest value show whole.
void fitSpinValues(const Ui::MainWindow& ui, int cellHeight) {
  const std::array<QSpinBox*, 4> spins = spinBoxes(ui);
  const auto fits = [&spins](const QFont& font) {
    return std::all_of(spins.begin(), spins.end(), [&font](const QSpinBox* spin) {
      const QSize room = spinValueRoom(*spin, font);
      const std::array<Caption, 2> values{{
          {spin->prefix() + QString::number(spin->minimum()) + spin->suffix(), room},
          {spin->prefix() + QString::number(spin->maximum()) + spin->suffix(), room},
      }};
      return captionsFit(font, values);
    });
  };
  const QFont font = largestFittingFont(spins.front()->font(), cellHeight, fits);
  for (QSpinBox* spin : spins) spin->setFont(font);
}

}  // namespace

void fitCaptions(Ui::MainWindow& ui, const QButtonGroup& categoryButtons, int cellHeight) {
  fitButtonCaptions(ui, categoryButtons, cellHeight);
  fitSettingCaptions(ui, cellHeight);
  fitCheckBoxCaptions(ui, cellHeight);
  fitRadioGroups(ui, cellHeight);
  fitSpinValues(ui, cellHeight);
  fitPrintOptionCaptions(ui, cellHeight);
}

}  // namespace tolvane::forms
