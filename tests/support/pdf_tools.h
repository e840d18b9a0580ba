// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Running the command-line PDF tools (poppler-utils, qpdf) on files a test made.
namespace test_support {

struct ToolResult {
  bool ran = false;  // started, ended normally with status 0
  QString output;    // standard output, or standard error when it did not run
};

inline ToolResult runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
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

// The text of the PDF (or of pages first…last), as pdftotext reads it.
inline QString pdfText(const QString& pdf, int first = 0, int last = 0) {
  QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
  if (first > 0) arguments << QStringLiteral("-f") << QString::number(first);
  if (last > 0) arguments << QStringLiteral("-l") << QString::number(last);
  return runTool(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-")).output;
}

}  // namespace test_support
