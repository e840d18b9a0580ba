// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <algorithm>

// Running a program whose arguments are raw bytes, such as file names that are
// not valid UTF-8. QProcess takes QString arguments and hands them on through
// QFile::encodeName; bytes that do not survive QFile::decodeName (an invalid
// UTF-8 sequence comes back as U+FFFD) are passed through /bin/sh instead.
namespace test_support {

struct ProcessRun {
  bool finished = false;  // started and ended within the time allowed
  QProcess::ExitStatus exitStatus = QProcess::CrashExit;
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// Whether QProcess hands `argument` to the program unchanged.
inline bool survivesQString(const QByteArray& argument) {
  return QFile::encodeName(QFile::decodeName(argument)) == argument;
}

// `bytes` with the backslash and every byte outside printable ASCII written as
// \0ooo, the octal escape of printf's %b; the result is plain ASCII.
inline QByteArray escapedForPrintf(const QByteArray& bytes) {
  constexpr unsigned char kFirstPrintable = 0x20;
  constexpr unsigned char kDelete = 0x7f;
  QByteArray escaped;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= kFirstPrintable && byte < kDelete && c != '\\') {
      escaped.append(c);
    } else {
      escaped.append("\\0").append(QByteArray::number(byte, 8).rightJustified(3, '0'));
    }
  }
  return escaped;
}

// Gets the program and its arguments escaped as above, decodes each with
// printf %b (the x keeps trailing newlines that $(...) would drop) and becomes
// the program, which so sees exactly the original bytes, and whose exit
// status or signal is the run's own.
inline constexpr char kDecodeAndExec[] = R"sh(n=$#
while [ "$n" -gt 0 ]; do
  decoded=$(printf '%bx' "$1")
  set -- "$@" "${decoded%x}"
  shift
  n=$((n - 1))
done
exec "$@")sh";

// Runs `program` with `arguments` byte for byte; a run that does not end
// within `timeoutMs` is killed and reported as not finished.
inline ProcessRun runWithRawArguments(const QString& program, const QByteArrayList& arguments,
                                      const QProcessEnvironment& environment, int timeoutMs = 120000) {
  QProcess process;
  process.setProcessEnvironment(environment);
  if (std::all_of(arguments.cbegin(), arguments.cend(), survivesQString)) {
    QStringList decoded;
    for (const QByteArray& argument : arguments) decoded << QFile::decodeName(argument);
    process.start(program, decoded);
  } else {
    QStringList shellArguments{QStringLiteral("-c"), QString::fromLatin1(kDecodeAndExec), QStringLiteral("sh"),
                               QString::fromLatin1(escapedForPrintf(QFile::encodeName(program)))};
    for (const QByteArray& argument : arguments) shellArguments << QString::fromLatin1(escapedForPrintf(argument));
    process.start(QStringLiteral("/bin/sh"), shellArguments);
  }
  if (!process.waitForFinished(timeoutMs)) return {};  // QProcess's destructor kills what still runs
  return {true, process.exitStatus(), process.exitCode(), process.readAllStandardOutput(),
          process.readAllStandardError()};
}

}  // namespace test_support
