// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

#include "pictures/picture_codec.h"

namespace tolvane::print {

// Renders an SVG picture `pixelHeight` pixels high into grey levels
// (Format_Grayscale8), dark strokes on white. Throws PrintError naming the
// picture when the file is missing or cannot be read. Qt's: the pictures'
// build tool renders the program's pictures with it, the Qt media other
// pictures (tests).
QImage renderPictureRaster(const QString& svgFile, const QString& name, int pixelHeight);

// The grey levels of a Format_Grayscale8 image.
GreyPicture greyPictureOf(const QImage& grey);

}  // namespace tolvane::print
