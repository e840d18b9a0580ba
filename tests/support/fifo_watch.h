// SPDX-License-Identifier: MIT
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <thread>

namespace test_support {

// Watches a named pipe for a reader, from a thread of its own, for the
// object's life: a writer's open without blocking succeeds only while a
// reader has the pipe open or waits in open(). Each open found is answered by
// a close, so that a reader that would block gets the end of the file and a
// test of it fails instead of hanging.
class FifoWatch {
 public:
  explicit FifoWatch(const QString& path)
      : path_(QFile::encodeName(path)), thread_([this] {
          while (!stop_) {
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
              opened_ = true;
              ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
          }
        }) {}
  ~FifoWatch() {
    stop_ = true;
    thread_.join();
  }
  FifoWatch(const FifoWatch&) = delete;
  FifoWatch& operator=(const FifoWatch&) = delete;

  // Whether anything opened the pipe for reading so far.
  bool opened() const { return opened_; }

 private:
  static constexpr int kPollMs = 5;
  QByteArray path_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> opened_{false};
  std::thread thread_;
};

}  // namespace test_support
