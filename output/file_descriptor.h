// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

#include "output/stop_signals.h"

namespace tolvane::print {

// An open descriptor, closed on destruction unless closed (and checked) before.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Returns 0 or the errno of close(), which may report a delayed write error.
  int close() {
    const int result = ::close(std::exchange(fd_, -1));
    // On Linux the descriptor is released even when close() is interrupted.
    return result == 0 || errno == EINTR ? 0 : errno;
  }

 private:
  int fd_;
};

// Returns 0 or the errno of the failed write; EINTR once a stop signal has been
// caught (an interrupted write is otherwise tried again).
inline int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR && stopSignal() == 0) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace tolvane::print
