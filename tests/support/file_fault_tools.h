// SPDX-License-Identifier: MIT
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <algorithm>

// Small tools of the fault tests that run the real program on real files.
namespace test_support {

// The names in a folder, sorted, without "." and "..".
inline QByteArrayList folderNames(const QByteArray& folder) {
  QByteArrayList names;
  DIR* directory = ::opendir(folder.constData());
  if (directory == nullptr) return {QByteArrayLiteral("(cannot read the folder)")};
  while (const dirent* entry = ::readdir(directory)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") names << name;
  }
  ::closedir(directory);
  std::sort(names.begin(), names.end());
  return names;
}

inline QByteArray fileContents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFileContents(const QString& path, const QByteArray& contents) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

// The "Pages:" figure of pdfinfo, or -1.
inline int pdfPageCount(const QString& path) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {path});
  if (!info.waitForFinished(30000) || info.exitCode() != 0) return -1;
  for (const QByteArray& line : info.readAllStandardOutput().split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

struct ShellRun {
  bool finished = false;
  bool bySignal = false;
  int status = -1;  // the exit status, or the signal's number
  QString out;
  QString err;
};

// Runs `program` with `arguments` by way of bash: `before` (e.g. "ulimit -f 20;") comes first
// and `redirect` (e.g. ">> log") after the program, which is exec'ed, so that its end is the run's.
inline ShellRun runThroughShell(const QString& program, const QStringList& arguments, const QString& before,
                                const QString& redirect, const QProcessEnvironment& environment,
                                int timeoutMs = 120000) {
  QProcess process;
  process.setProcessEnvironment(environment);
  const QString script = before + QStringLiteral(" exec \"$0\" \"$@\" ") + redirect;
  process.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), script, program} + arguments);
  if (!process.waitForFinished(timeoutMs)) return {};
  return {true, process.exitStatus() == QProcess::CrashExit, process.exitCode(),
          QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace test_support
