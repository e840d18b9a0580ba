// SPDX-License-Identifier: MIT
#include "app/window_program.h"

#include "app/install_paths.h"
#include "output/error_words.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace tolvane::app {

namespace {

// This program's own folder, from the kernel's link to the running file.
std::string ownFolder() {
  // readlink does not end the path with a null and reports only the bytes it wrote; a result that
  // fills the whole 4096-byte buffer may be cut short, so it is treated as a failure and the
  // folder comes back empty.
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || std::size_t(length) >= path.size()) return {};
  path.resize(std::size_t(length));
  // Keeps the trailing slash so that names can be appended directly, e.g. "/usr/bin/tolvane" gives
  // "/usr/bin/".
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

int becomeWindowProgram(char* argv[]) {
  const std::string folder = ownFolder();
  const std::string installed = folder + kWindowProgramFolderFromBin + '/' + kWindowProgramName;
  const std::string beside = folder + kWindowProgramName;
  // The copy beside this program wins when it is executable; otherwise the installed path is tried
  // even if it is absent, and execv's error then names it.
  const std::string program = ::access(beside.c_str(), X_OK) == 0 ? beside : installed;
  ::execv(program.c_str(), argv);
  // Saved at once, before building the message can change errno.
  const int error = errno;
  const std::string cause = error == ENOENT                     ? std::string("見つかりません")
                            : error == EACCES || error == EPERM ? std::string("実行する権限がありません")
                                                                : print::errorInWords(error);
  const std::string message = "画面のプログラム「" + program + "」を起動できません（" + cause + "）。\n";
  std::fputs(message.c_str(), stderr);
  return 1;
}

}  // namespace tolvane::app
