// SPDX-License-Identifier: MIT
#include "runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>

#include "user_account.h"

namespace tolvane::forms {

namespace {

constexpr const char* kVariable = "XDG_RUNTIME_DIR";
constexpr mode_t kPrivateMode = 0700;

// The user's login name, as Qt names its fallback folder; the number where there is none.
QString userName() {
  if (const std::optional<UserAccount> account = userAccount()) return account->name;
  return QString::number(::geteuid());
}

// Whether the folder at `path` is, or now has been made, a folder that only
// this user can enter, read and write: the XDG base directory rules for it.
bool makePrivateFolder(const QByteArray& path) {
  if (::mkdir(path.constData(), kPrivateMode) == 0) return true;
  if (errno != EEXIST) return false;
  struct stat info {};
  // lstat: a symbolic link, even to a folder of ours, is not the folder.
  if (::lstat(path.constData(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return false;
  return (info.st_mode & 07777) == kPrivateMode || ::chmod(path.constData(), kPrivateMode) == 0;
}

}  // namespace

RuntimeFolder::RuntimeFolder() {
  if (!qEnvironmentVariableIsEmpty(kVariable)) return;
  const QByteArray shared = QFile::encodeName(sharedFallback());
  if (makePrivateFolder(shared)) {
    qputenv(kVariable, shared);
    return;
  }
  // QTemporaryDir makes its folder with mode 0700.
  own_ = std::make_unique<QTemporaryDir>(sharedFallback() + QStringLiteral("-XXXXXX"));
  if (!own_->isValid()) {
    own_.reset();
    return;
  }
  qputenv(kVariable, QFile::encodeName(own_->path()));
}

RuntimeFolder::~RuntimeFolder() {
  if (own_) qunsetenv(kVariable);
}

QString RuntimeFolder::path() { return qEnvironmentVariable(kVariable); }

QString RuntimeFolder::sharedFallback() { return QDir::tempPath() + QStringLiteral("/runtime-") + userName(); }

}  // namespace tolvane::forms
