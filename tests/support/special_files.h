// SPDX-License-Identifier: MIT
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <array>
#include <cerrno>

// Device nodes and small file systems for tests of output failures, made in a
// test's own temporary folder so that the machine's /dev and disks are never
// touched. Making them needs root (CAP_MKNOD, CAP_SYS_ADMIN); each maker
// returns an errno so that a test can skip with the reason.
namespace test_support {

struct DeviceNumber {
  unsigned major = 0;
  unsigned minor = 0;
};
// Linux's memory devices: /dev/null swallows everything, /dev/full fails every write with ENOSPC.
inline constexpr DeviceNumber kNullDevice{1, 3};
inline constexpr DeviceNumber kFullDevice{1, 7};

// Makes a character device node at path that this process can open for
// writing; returns 0 or the errno of mknod or open (a container may allow the
// node but not its use).
inline int makeCharacterDevice(const QString& path, DeviceNumber device) {
  const QByteArray name = QFile::encodeName(path);
  if (::mknod(name.constData(), S_IFCHR | 0666, makedev(device.major, device.minor)) != 0) return errno;
  const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    ::unlink(name.constData());
    return error;
  }
  ::close(fd);
  return 0;
}

// A tmpfs mounted on an existing empty folder for the object's lifetime.
class TmpfsMount {
 public:
  // options as for mount -o, e.g. "size=64k".
  TmpfsMount(const QString& folder, const QByteArray& options) : folder_(QFile::encodeName(folder)) {
    if (::mount("tmpfs", folder_.constData(), "tmpfs", 0, options.constData()) != 0) error_ = errno;
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;
  ~TmpfsMount() {
    if (error_ != 0) return;
    // A file a failed test left open keeps the mount busy; detach it then.
    if (::umount2(folder_.constData(), 0) != 0) ::umount2(folder_.constData(), MNT_DETACH);
  }

  // 0 when mounted, else the errno of mount (EPERM where mounting is not permitted).
  int error() const { return error_; }

  // Returns 0 or errno.
  int remountReadOnly() const {
    return ::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0 ? 0 : errno;
  }

 private:
  QByteArray folder_;
  int error_ = 0;
};

// Writes a new file at path until its file system has no space left; returns
// 0 once it is full, else the errno that stopped it.
inline int fillFileSystem(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  constexpr std::size_t kChunk = 4096;
  const std::array<char, kChunk> zeros{};
  int error = 0;
  while (error == 0) {
    if (::write(fd, zeros.data(), zeros.size()) < 0 && errno != EINTR) error = errno;
  }
  ::close(fd);
  return error == ENOSPC ? 0 : error;
}

}  // namespace test_support
