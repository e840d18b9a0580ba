#include "app/display_check.h"

#include <dlfcn.h>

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

// Whether an X server answers on DISPLAY; libxcb is the library Qt's X11 platform connects with.
bool x11DisplayAnswers() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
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
