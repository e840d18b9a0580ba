// SPDX-License-Identifier: MIT
#include "settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <optional>

#include "user_account.h"

namespace tolvane::forms {

namespace {

constexpr qint64 kBytesPerKiB = 1024;

// The variable's value when it is an absolute path; the XDG rules ignore a relative one.
QString absolutePathIn(const char* variable) {
  const QString value = qEnvironmentVariable(variable);
  return QDir::isAbsolutePath(value) ? value : QString();
}

QString homeFolder() {
  if (QString home = absolutePathIn("HOME"); !home.isEmpty()) return home;
  // Without HOME (a service, `env -i`) the password database still knows the user's home.
  const std::optional<UserAccount> account = userAccount();
  return account && QDir::isAbsolutePath(account->home) ? account->home : QString();
}

// What a file of this type is called, for the teacher.
QString kindName(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("フォルダ");
  if (S_ISFIFO(mode)) return QStringLiteral("名前付きパイプ");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("デバイスファイル");
  if (S_ISSOCK(mode)) return QStringLiteral("ソケット");
  return QStringLiteral("特殊なファイル");
}

QString keptForSession() {
  return QStringLiteral("変えた設定はこのウィンドウを閉じるまで覚えていますが、次に開いたときには残っていません。");
}

QString notRegularNotice(const QString& path, mode_t mode) {
  return QStringLiteral("設定ファイル「%1」はふつうのファイルではなく%2なので、設定をそこに残せません。")
             .arg(QDir::toNativeSeparators(path), kindName(mode)) +
         keptForSession();
}

QString tooLargeNotice(const QString& path) {
  return QStringLiteral(
             "設定ファイル「%1」は大きすぎる（%2 KB を超える）ので、はじめの %2 KB だけを読み、"
             "このファイルには書き込みません。")
             .arg(QDir::toNativeSeparators(path))
             .arg(kSettingsFileLimit / kBytesPerKiB) +
         keptForSession() + QStringLiteral("このファイルを消すと、次からはまた設定が残ります。");
}

// Reads the beginning of the file at `fd`, up to the limit and then back to its last whole line.
QByteArray headOf(int fd) {
  QByteArray head(qsizetype(kSettingsFileLimit), Qt::Uninitialized);
  qsizetype filled = 0;
  while (filled < head.size()) {
    const ssize_t got = ::read(fd, head.data() + filled, std::size_t(head.size() - filled));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    filled += got;
  }
  head.truncate(filled);
  head.truncate(head.lastIndexOf('\n') + 1);
  return head;
}

}  // namespace

QString userConfigFolder() {
  if (QString config = absolutePathIn("XDG_CONFIG_HOME"); !config.isEmpty()) return QDir::cleanPath(config);
  const QString home = homeFolder();
  return home.isEmpty() ? QString() : QDir::cleanPath(home + QStringLiteral("/.config"));
}

SettingsFileCheck checkSettingsFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  // Nothing there yet, or a folder on the way that cannot be entered: QSettings passes over what it cannot write.
  if (::stat(name.constData(), &info) != 0) return {};
  if (!S_ISREG(info.st_mode)) return {false, {}, notRegularNotice(path, info.st_mode)};
  if (info.st_size <= kSettingsFileLimit) return {};
  // Without O_NONBLOCK a named pipe put there since the look above would hold the window.
  SettingsFileCheck check{false, {}, tooLargeNotice(path)};
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return check;
  if (::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode))
    check.notice = notRegularNotice(path, info.st_mode);
  else
    check.head = headOf(fd);
  ::close(fd);
  return check;
}

}  // namespace tolvane::forms
