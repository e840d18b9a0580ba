// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "canvas/picture_id.h"
#include "support/pdf_tools.h"

namespace tolvane::print::testing {

// Every picture is solid black over its whole area, except the name picture
// (264 × 106, like the handwritten word), which is black in its top-left
// quarter only, so that a mirrored or rotated draw shows.
inline QString writeTestPictures(const QTemporaryDir& dir) {
  for (int i = 0; i < kPictureCount; ++i) {
    const auto id = static_cast<PictureId>(i);
    const bool name = id == PictureId::Name;
    const QString body = name ? QStringLiteral(
                                    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 264 106\">"
                                    "<rect width=\"132\" height=\"53\" fill=\"#000\"/></svg>")
                              : QStringLiteral(
                                    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 101 142\">"
                                    "<rect width=\"101\" height=\"142\" fill=\"#000\"/></svg>");
    QFile file(dir.filePath(QString::fromLatin1(pictureName(id).data()) + QStringLiteral(".svg")));
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(body.toUtf8());
  }
  return dir.path() + QLatin1Char('/');
}

using test_support::pdfPageCount;
using test_support::pdfText;
using test_support::runTool;
using test_support::ToolResult;

}  // namespace tolvane::print::testing
