// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

#include "canvas/picture_id.h"

class QLabel;

namespace tolvane::forms {

// Form4: the window that holds the worksheet pictures. Never shown.
class PictureStore final : public QWidget {
  Q_OBJECT

 public:
  explicit PictureStore(QWidget* parent = nullptr);

  // "Image17" for the digit 7, "Image31" for =, "Image41" for the word 名前 …
  static QString imageName(print::PictureId id);

  QLabel* image(print::PictureId id) const { return images_.at(static_cast<std::size_t>(id)); }
  QPixmap picture(print::PictureId id) const;

 private:
  std::array<QLabel*, print::kPictureCount> images_{};
};

}  // namespace tolvane::forms
