// SPDX-License-Identifier: MIT
#include "picture_store.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

#include "vector_pictures.h"
#include "window_look.h"

namespace tolvane::forms {

namespace {

using print::PictureId;

// Digit0 is caught first and gets 20. Other ids up to Digit9 get 10 plus their enum index. Ids up
// to Divide count on from 31 at Equals, and any later id counts on from 41 at Name. So the order
// of PictureId decides every label's name.
int imageNumber(PictureId id) {
  const int index = static_cast<int>(id);
  if (id == PictureId::Digit0) return 20;
  if (index <= static_cast<int>(PictureId::Digit9)) return 10 + index;
  if (index <= static_cast<int>(PictureId::Divide)) return 31 + index - static_cast<int>(PictureId::Equals);
  return 41 + index - static_cast<int>(PictureId::Name);
}

// If the resource does not parse, this returns a null pixmap. Otherwise it returns one at the
// drawing's own size, filled white first so that transparent parts show white.
QPixmap renderPicture(PictureId id) {
  QSvgRenderer renderer(pictureResourcePath(id));
  if (!renderer.isValid()) return {};
  QPixmap pixmap(renderer.defaultSize());
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

}  // namespace

PictureStore::PictureStore(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QStringLiteral("Form4"));
  setGeometry(192, 107, 696, 480);
  fillBackground(*this, kButtonFace);
  setFont(characterHeightFont(proportionalGothic(), 12));
  int left = 8;
  int top = 8;
  for (int i = 0; i < print::kPictureCount; ++i) {
    const auto id = static_cast<PictureId>(i);
    auto* label = new QLabel(this);
    label->setObjectName(imageName(id));
    label->setPixmap(renderPicture(id));
    label->adjustSize();
    // Labels wrap at the form's width. For example, with left at 600, a 120-pixel label would end
    // at 720, past 696, so it starts a new row at 8. Rows are always 150 pixels apart, whatever
    // the labels' heights.
    if (left + label->width() > width()) {
      left = 8;
      top += 150;
    }
    label->move(left, top);
    left += label->width() + 8;
    images_[static_cast<std::size_t>(i)] = label;
  }
}

QString PictureStore::imageName(PictureId id) { return QStringLiteral("Image%1").arg(imageNumber(id)); }

// image() uses std::array::at, so an id outside the array throws instead of reading past it.
QPixmap PictureStore::picture(PictureId id) const { return image(id)->pixmap(); }

}  // namespace tolvane::forms
