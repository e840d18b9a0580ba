// SPDX-License-Identifier: MIT
#include "app/display_check.h"

#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>

namespace tolvane::app {

namespace {

// The platform Qt will start: the first one QT_QPA_PLATFORM names, otherwise
// Wayland in a Wayland session and X11 elsewhere.
QByteArray chosenPlatform() {
  QByteArray asked = qgetenv("QT_QPA_PLATFORM").split(';').first().split(':').first().trimmed();
  if (!asked.isEmpty()) return asked;
  return qgetenv("XDG_SESSION_TYPE") == "wayland" && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "wayland"
                                                                                                     : "xcb";
}

// How long an X server may take to answer the connection: one that accepts it
// and never answers would otherwise hold the window's start for ever.
constexpr std::chrono::seconds kDisplayAnswerTime{5};
constexpr std::chrono::milliseconds kDisplayPollStep{20};

// Whether an X server answers on DISPLAY; libxcb is the library Qt's X11 platform connects with.
bool x11DisplayAnswersNow() {
  void* xcb = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (xcb == nullptr) return true;  // Qt's own attempt will tell
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);
  const auto connect = reinterpret_cast<Connect>(::dlsym(xcb, "xcb_connect"));
  const auto hasError = reinterpret_cast<HasError>(::dlsym(xcb, "xcb_connection_has_error"));
  const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(xcb, "xcb_disconnect"));
  bool answers = true;
  if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
    void* connection = connect(nullptr, nullptr);
    answers = connection != nullptr && hasError(connection) == 0;
    if (connection != nullptr) disconnect(connection);
  }
  ::dlclose(xcb);
  return answers;
}

// The connection is tried in a child process, which is ended when the server
// does not answer in time.
bool x11DisplayAnswers() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
  const pid_t child = ::fork();
  if (child < 0) return x11DisplayAnswersNow();
  if (child == 0) ::_exit(x11DisplayAnswersNow() ? 0 : 1);
  const auto deadline = std::chrono::steady_clock::now() + kDisplayAnswerTime;
  int status = 0;
  for (;;) {
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ended < 0 && errno != EINTR) return true;  // Qt's own attempt will tell
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(kDisplayPollStep);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return false;
}

bool waylandDisplayExists() {
  QByteArray name = qgetenv("WAYLAND_DISPLAY");
  if (name.isEmpty()) name = "wayland-0";
  if (name.startsWith('/')) return QFileInfo::exists(QString::fromLocal8Bit(name));
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo::exists(QString::fromLocal8Bit(runtime + '/' + name));
}

}  // namespace

QString missingDisplayMessage() {
  const QByteArray platform = chosenPlatform();
  bool reachable = true;
  if (platform == "xcb")
    reachable = x11DisplayAnswers();
  else if (platform.startsWith("wayland"))
    reachable = waylandDisplayExists();
  if (reachable) return {};
  return QStringLiteral(
      "画面（ディスプレイ）に接続できないため、ウィンドウを開けません。\n"
      "デスクトップの中で起動してください。ウィンドウなしで印刷するには --category と "
      "--pdf, --printer などを使います（--help で一覧）。");
}

}  // namespace tolvane::app
