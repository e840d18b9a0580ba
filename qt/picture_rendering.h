// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>
#include <string>
#include <string_view>

#include "canvas/picture_id.h"

namespace tolvane::print {

// Renders an SVG picture `pixelHeight` pixels high into grey levels, dark
// strokes on white. Throws PrintError naming the picture when the file is
// missing or cannot be read.
QImage renderPictureRaster(const QString& svgFile, const QString& name, int pixelHeight);

// The grey levels of a Format_Grayscale8 image, rows without padding, deflated at `level`.
std::string deflateGreyRows(const QImage& grey, int level);

// Every picture rendered at build time into one block of bytes (the format
// readPictureRasters reads), so that a run neither parses SVG nor compresses images.
QByteArray bakePictureRasters(const std::array<QImage, kPictureCount>& images);

}  // namespace tolvane::print
