// SPDX-License-Identifier: MIT
#include "output/temporary_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string_view>

namespace tolvane::print {

namespace {

constexpr std::string_view kPrefix = ".tolvane-";
constexpr std::size_t kRandomLetters = 6;
constexpr mode_t kNewFileMode = 0666;
constexpr int kNameTries = 100;

// ".tolvane-" and six random letters or digits.
std::string temporaryName() {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::string name(kPrefix);
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  for (std::size_t i = 0; i < kRandomLetters; ++i) name += kLetters[pick(random)];
  return name;
}

bool isTemporaryName(std::string_view name) {
  return name.size() == kPrefix.size() + kRandomLetters && name.starts_with(kPrefix);
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The process's umask, read without changing it (umask() would, for every thread).
mode_t currentUmask() {
  std::string contents;
  if (Descriptor status(::open("/proc/self/status", O_RDONLY | O_CLOEXEC)); status.valid()) {
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(status.get(), buffer, sizeof buffer)) > 0) contents.append(buffer, std::size_t(got));
  }
  constexpr std::string_view kKey = "\nUmask:";
  if (const std::size_t at = contents.find(kKey); at != std::string::npos) {
    char* end = nullptr;
    const char* field = contents.c_str() + at + kKey.size();
    const unsigned long mask = std::strtoul(field, &end, 8);
    if (end != field && (*end == '\n' || *end == '\0')) return static_cast<mode_t>(mask);
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

TemporaryOutput::TemporaryOutput(std::string folder) : folder_(std::move(folder)) {
  const std::string where = folder_.empty() ? std::string(".") : folder_;
  // An unnamed file is named through /proc (linkat); without it, a named one from the start.
  if (::access("/proc/self/fd", X_OK) == 0) {
    file_.reset(::open(where.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (file_.valid()) {
      unnamed_ = true;
      ::flock(file_.get(), LOCK_EX);
      return;
    }
    // File systems without unnamed files (and kernels that read O_TMPFILE as O_DIRECTORY).
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      error_ = errno;
      return;
    }
  }
  error_ = giveName();
}

TemporaryOutput::~TemporaryOutput() {
  // Unlinking before the descriptor closes is fine: the name goes, the open file with it.
  if (!path_.empty() && !renamed_) ::unlink(path_.c_str());
}

int TemporaryOutput::giveName() {
  for (int tries = 0; tries < kNameTries; ++tries) {
    std::string path = folder_ + temporaryName();
    if (unnamed_) {
      const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        path_ = std::move(path);
        return 0;
      }
      if (errno != EEXIST) return errno;
      continue;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    file_.reset(fd);
    ::flock(fd, LOCK_EX);
    // Between open and flock another run may have taken it for a stale one and removed it.
    struct stat named {};
    struct stat opened {};
    if (::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &opened) == 0 && sameFile(named, opened)) {
      path_ = std::move(path);
      return 0;
    }
  }
  return EEXIST;
}

int TemporaryOutput::takeOver(const struct stat* existing) {
  const int fd = file_.get();
  // As root the replaced file's owner and group; otherwise its group where the
  // user is a member of it. Neither is an error where it is not allowed.
  if (existing != nullptr && ::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
    [[maybe_unused]] const int groupStatus = ::fchown(fd, uid_t(-1), existing->st_gid);
  }
  // After chown, which clears set-user-ID bits.
  const mode_t mode = existing != nullptr ? existing->st_mode & 07777 : kNewFileMode & ~currentUmask();
  if (::fchmod(fd, mode) != 0) return errno;
  if (::fsync(fd) != 0) return errno;
  return unnamed_ ? giveName() : 0;
}

int TemporaryOutput::renameTo(const std::string& target) {
  if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
  renamed_ = true;
  return 0;
}

void removeStaleTemporaries(const std::string& folder) {
  const std::string where = folder.empty() ? std::string(".") : folder;
  DIR* directory = ::opendir(where.c_str());
  if (directory == nullptr) return;
  while (const dirent* entry = ::readdir(directory)) {
    if (!isTemporaryName(entry->d_name)) continue;
    const std::string path = folder + entry->d_name;
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    struct stat named {};
    if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_uid != ::geteuid() || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
      continue;
    // Still the file that was locked: a live run's file is locked from before it has a name.
    if (::lstat(path.c_str(), &named) == 0 && sameFile(named, opened)) ::unlink(path.c_str());
  }
  ::closedir(directory);
}

}  // namespace tolvane::print
