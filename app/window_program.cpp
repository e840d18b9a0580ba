#include "window_program.h"

#include "app/install_paths.h"

#include <unistd.h>

#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace tolvane::app {

namespace {

// This program's own folder, from the kernel's link to the running file.
std::string ownFolder() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || std::size_t(length) >= path.size()) return {};
  path.resize(std::size_t(length));
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

int becomeWindowProgram(char* argv[]) {
  const std::string folder = ownFolder();
  const std::string installed = folder + kWindowProgramFolderFromBin + '/' + kWindowProgramName;
  const std::string beside = folder + kWindowProgramName;
  const std::string program = ::access(beside.c_str(), X_OK) == 0 ? beside : installed;
  ::execv(program.c_str(), argv);
  const int error = errno;
  const QString message = QStringLiteral("画面のプログラム「%1」を起動できません（エラー番号 %2）。\n")
                              .arg(QString::fromLocal8Bit(program.c_str()))
                              .arg(error);
  std::fputs(message.toLocal8Bit().constData(), stderr);
  return 1;
}

}  // namespace tolvane::app
