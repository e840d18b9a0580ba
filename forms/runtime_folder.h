// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace tolvane::forms {

// The folder for runtime files that Qt's platform asks for (XDG_RUNTIME_DIR).
// Where the session sets none (su, sudo, a bare X server, cron), Qt would say
// so on standard error and fall back to <temp>/runtime-<user>. This sets the
// variable to that same folder, made private to the user as Qt wants it, or,
// when that folder cannot be (someone else's, not a folder), to a private
// folder of this process's own that goes when the object does. A variable
// the session set is left as it is. Made before the QApplication.
class RuntimeFolder {
 public:
  RuntimeFolder();
  ~RuntimeFolder();
  RuntimeFolder(const RuntimeFolder&) = delete;
  RuntimeFolder& operator=(const RuntimeFolder&) = delete;

  // The folder XDG_RUNTIME_DIR names; empty when it could not be set.
  static QString path();
  // The folder Qt falls back to for this user: <temp>/runtime-<user name>.
  static QString sharedFallback();
  // Whether the folder is this process's own.
  bool isOwn() const { return own_ != nullptr; }

 private:
  std::unique_ptr<QTemporaryDir> own_;
};

}  // namespace tolvane::forms
