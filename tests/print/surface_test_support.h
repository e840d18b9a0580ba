#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "print/picture_id.h"

namespace tolvane::print::testing {

// Every picture is solid black over its whole area, except the name picture
// (264 × 106, like the handwritten word), which is black in its top-left
// quarter only, so that a mirrored or rotated draw shows.
inline QString writeTestPictures(const QTemporaryDir& dir) {
  for (int i = 0; i < kPictureCount; ++i) {
    const auto id = static_cast<PictureId>(i);
    const bool name = id == PictureId::Name;
    const QString body =
        name ? QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 264 106\">"
                              "<rect width=\"132\" height=\"53\" fill=\"#000\"/></svg>")
             : QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 101 142\">"
                              "<rect width=\"101\" height=\"142\" fill=\"#000\"/></svg>");
    QFile file(dir.filePath(QString::fromLatin1(pictureName(id).data()) + QStringLiteral(".svg")));
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(body.toUtf8());
  }
  return dir.path() + QLatin1Char('/');
}

struct ToolResult {
  bool ran = false;
  QString output;
};

// Runs a command-line tool (pdfinfo, pdftotext, pdffonts) and returns its standard output.
inline ToolResult runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    return {false, QString::fromUtf8(process.readAllStandardError())};
  return {true, QString::fromUtf8(process.readAllStandardOutput())};
}

// The "Pages:" figure of pdfinfo, or -1.
inline int pdfPageCount(const QString& pdf) {
  const ToolResult info = runTool(QStringLiteral("pdfinfo"), {pdf});
  if (!info.ran) return -1;
  for (const QString& line : info.output.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
  }
  return -1;
}

inline QString pdfText(const QString& pdf) {
  return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                               QStringLiteral("-")})
      .output;
}

}  // namespace tolvane::print::testing
