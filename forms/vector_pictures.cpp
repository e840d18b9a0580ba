// SPDX-License-Identifier: MIT
#include "vector_pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tolvane::forms {

QString pictureResourcePath(print::PictureId id) {
  const std::string_view name = print::pictureName(id);
  return QStringLiteral(":/pictures/%1.svg").arg(QLatin1StringView(name.data(), qsizetype(name.size())));
}

VectorPictures::VectorPictures() = default;
VectorPictures::~VectorPictures() = default;

void VectorPictures::draw(QPainter& painter, const QRectF& rect, print::PictureId id) {
  std::unique_ptr<QSvgRenderer>& renderer = renderers_[static_cast<std::size_t>(id)];
  if (!renderer) renderer = std::make_unique<QSvgRenderer>(pictureResourcePath(id));
  painter.save();
  // Smoothed edges keep a thin stroke as a grey line when the page is shown small. Only the
  // pictures: lines without smoothing stay a whole pixel dark however thin they are shown.
  painter.setRenderHint(QPainter::Antialiasing);
  renderer->render(&painter, rect);
  painter.restore();
}

}  // namespace tolvane::forms
