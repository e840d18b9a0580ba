// SPDX-License-Identifier: MIT
#pragma once

#include <QRectF>
#include <QString>
#include <array>
#include <memory>

#include "canvas/picture_id.h"

class QPainter;
class QSvgRenderer;

namespace tolvane::forms {

// The resource that holds a picture's SVG file.
QString pictureResourcePath(print::PictureId id);

// The worksheet pictures drawn from their SVG files as shapes, which stay
// smooth at every scale: the preview's pages are shown much smaller (and
// larger) than the device pixels they were drawn in, where the images would
// lose their thin strokes.
class VectorPictures {
 public:
  VectorPictures();
  ~VectorPictures();
  VectorPictures(const VectorPictures&) = delete;
  VectorPictures& operator=(const VectorPictures&) = delete;

  // Draws the whole picture stretched over `rect`, as StretchDraw stretches its image.
  void draw(QPainter& painter, const QRectF& rect, print::PictureId id);

 private:
  std::array<std::unique_ptr<QSvgRenderer>, print::kPictureCount> renderers_;
};

}  // namespace tolvane::forms
