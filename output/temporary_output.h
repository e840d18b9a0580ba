// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>

#include <string>

#include "output/file_descriptor.h"

namespace tolvane::print {

// The new contents of a file, made in the target's folder and renamed over the
// target once complete. Made without a name where the file system allows
// (O_TMPFILE), so that a run killed while writing leaves nothing; it gets a
// short name (".tolvane-XXXXXX", whatever the target's length) only when
// complete, just before the rename. While it has a name this process holds a
// lock on it (flock), which tells a live temporary from one left by a killed
// run. Removed on destruction unless renamed into place.
class TemporaryOutput {
 public:
  // `folder` is empty or ends in '/'.
  explicit TemporaryOutput(std::string folder);
  ~TemporaryOutput();
  TemporaryOutput(const TemporaryOutput&) = delete;
  TemporaryOutput& operator=(const TemporaryOutput&) = delete;

  // 0, or the errno of making the file.
  int error() const { return error_; }
  int fd() const { return file_.get(); }

  // Makes the written file the target's successor: the mode the target has (or
  // a new file would get), its owner and group where this process may set
  // them, on disk (fsync) and named. Returns 0 or errno.
  int takeOver(const struct stat* existing);
  // Returns 0 or the errno of rename().
  int renameTo(const std::string& target);

 private:
  int giveName();

  std::string folder_;
  std::string path_;  // empty while the file has no name
  Descriptor file_;
  bool unnamed_ = false;
  bool renamed_ = false;
  int error_ = 0;
};

// Removes the temporaries in `folder` that runs killed before they could
// (ours by name and owner, locked by no process).
void removeStaleTemporaries(const std::string& folder);

}  // namespace tolvane::print
