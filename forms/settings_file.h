// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace tolvane::forms {

// The most of a settings file that is read; the window's own file holds a few hundred bytes.
inline constexpr qint64 kSettingsFileLimit = qint64{64} * 1024;

// The folder of the user's settings files by the XDG base directory rules:
// $XDG_CONFIG_HOME when it is an absolute path (a relative one is ignored),
// else .config in the home folder, which is $HOME when that is an absolute
// path and the password database's otherwise. Empty when there is no home.
QString userConfigFolder();

// What stands at a settings file's path, looked at before anything opens it.
struct SettingsFileCheck {
  // Whether QSettings may read and write the path itself: a regular file
  // (links followed) within the limit, or nothing there yet.
  bool usable = true;
  // What of an unusable file is taken for this session: the beginning of a
  // file over the limit, up to its last whole line; empty for anything else.
  QByteArray head;
  // Why the settings cannot be kept at the path, in a sentence for the
  // teacher naming the file; empty when they can.
  QString notice;
};

// Follows links and opens nothing but a regular file, without blocking and
// reading at most the limit: a folder, a named pipe, a device node or a
// socket is neither read nor written, nor is a file over the limit written.
SettingsFileCheck checkSettingsFile(const QString& path);

}  // namespace tolvane::forms
