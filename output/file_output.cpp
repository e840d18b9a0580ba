// SPDX-License-Identifier: MIT
#include "output/file_output.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "canvas/canvas.h"
#include "canvas/text_encoding.h"
#include "output/error_words.h"
#include "output/file_descriptor.h"
#include "output/stop_signals.h"
#include "output/temporary_output.h"

namespace tolvane::print {
namespace {

// A failed step; writeOutputFile turns it into the message for the user.
struct WriteFailure {
  int error = 0;
};

[[noreturn]] void fail(int error) { throw WriteFailure{error}; }

void check(int error) {
  if (error == EINTR) throwIfStopped();
  if (error != 0) fail(error);
}

// The descriptor of this process's own that a name stands for: /dev/stdout,
// /dev/fd/N, /proc/self/fd/N, /proc/<our pid>/fd/N, also behind symbolic links.
std::optional<int> ownDescriptor(std::string path) {
  const std::string ownProcess = "/proc/" + std::to_string(::getpid()) + "/fd/";
  constexpr int kMostLinks = 40;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    if (path == "/dev/stdin") return 0;
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    for (const std::string& prefix :
         {std::string("/dev/fd/"), std::string("/proc/self/fd/"), std::string("/proc/thread-self/fd/"), ownProcess}) {
      if (!path.starts_with(prefix)) continue;
      const std::string number = path.substr(prefix.size());
      if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
      return std::atoi(number.c_str());
    }
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return std::nullopt;
    std::string link(std::size_t(PATH_MAX), '\0');
    const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length <= 0) return std::nullopt;
    link.resize(std::size_t(length));
    if (!link.starts_with('/')) {
      const std::size_t slash = path.rfind('/');
      if (slash != std::string::npos) link.insert(0, path, 0, slash + 1);
    }
    path = std::move(link);
  }
  return std::nullopt;
}

// A stream this process holds open: written where it stands, appending when it
// was opened to append (">> log"), and left open.
void writeToDescriptor(int fd, std::string_view contents) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) fail(errno);
  if (S_ISDIR(status.st_mode)) fail(EISDIR);
  check(writeAll(fd, contents));
}

void writeToSocket(const std::string& target, std::string_view contents) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (target.size() >= sizeof address.sun_path) fail(ENAMETOOLONG);
  std::memcpy(address.sun_path, target.c_str(), target.size() + 1);
  Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.valid()) fail(errno);
  if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) fail(errno);
  check(writeAll(socket.get(), contents));
  check(socket.close());
}

void writeInPlace(const std::string& target, std::string_view contents) {
  // No O_CREAT and no O_TRUNC: a device or FIFO is written to as it is.
  Descriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
  if (!file.valid()) check(errno);
  check(writeAll(file.get(), contents));
  check(file.close());
}

std::string folderOf(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  return slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
}

}  // namespace

// Where the bytes go: a temporary file renamed over a regular target (or a new
// name) at the end; for anything else, the memory until the end, when the
// target is written where it stands (a device, FIFO, socket or stream must
// not get half a file).
struct OutputFile::Target {
  enum class Kind { Replace, OwnStream, Socket, InPlace };
  Kind kind = Kind::Replace;
  std::string path;  // the file replaced or written in place
  int ownFd = -1;    // Kind::OwnStream
  bool exists = false;
  struct stat status {};
  std::unique_ptr<TemporaryOutput> temporary;  // Kind::Replace
  std::string pending;                         // the others
};

OutputFile::OutputFile(std::string path, std::string_view what) : path_(std::move(path)), what_(what) {}

OutputFile::~OutputFile() = default;

template <typename Step>
void OutputFile::translated(Step step) {
  try {
    step();
  } catch (const WriteFailure& failure) {
    target_.reset();
    // A name that is not UTF-8 is shown with replacement characters where its bytes are not.
    throw PrintError(what_ + "「" + toUtf8(toUtf16(path_)) + "」を書き込めません（" + errorInWords(failure.error) +
                     "）。");
  } catch (...) {
    target_.reset();
    throw;
  }
}

void OutputFile::open() {
  if (path_.empty()) fail(ENOENT);
  throwIfStopped();
  auto target = std::make_unique<Target>();
  target->path = path_;
  if (const std::optional<int> fd = ownDescriptor(path_)) {
    target->kind = Target::Kind::OwnStream;
    target->ownFd = *fd;
  } else if (::stat(path_.c_str(), &target->status) != 0) {
    if (errno != ENOENT) fail(errno);
  } else if (S_ISDIR(target->status.st_mode)) {
    fail(EISDIR);
  } else if (S_ISSOCK(target->status.st_mode)) {
    target->kind = Target::Kind::Socket;
  } else if (!S_ISREG(target->status.st_mode)) {
    target->kind = Target::Kind::InPlace;
  } else {
    // A symbolic link to a regular file stays a link: the file it names is replaced.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path_.c_str(), nullptr), &std::free);
    if (resolved == nullptr) fail(errno);
    target->path = resolved.get();
    target->exists = true;
    // Replacing a file the user may not write would go round its permissions.
    if (::faccessat(AT_FDCWD, target->path.c_str(), W_OK, AT_EACCESS) != 0) fail(errno);
  }
  if (target->kind == Target::Kind::Replace) {
    removeStaleTemporaries(folderOf(target->path));
    target->temporary = std::make_unique<TemporaryOutput>(folderOf(target->path));
    check(target->temporary->error());
  }
  target_ = std::move(target);
}

void OutputFile::write(std::string_view bytes) {
  translated([&] {
    if (!target_) open();
    if (target_->kind != Target::Kind::Replace) {
      target_->pending += bytes;
      return;
    }
    check(writeAll(target_->temporary->fd(), bytes));
  });
}

void OutputFile::commit() {
  translated([&] {
    if (!target_) open();
    Target& target = *target_;
    switch (target.kind) {
      case Target::Kind::OwnStream:
        writeToDescriptor(target.ownFd, target.pending);
        break;
      case Target::Kind::Socket:
        writeToSocket(target.path, target.pending);
        break;
      case Target::Kind::InPlace:
        writeInPlace(target.path, target.pending);
        break;
      case Target::Kind::Replace:
        check(target.temporary->takeOver(target.exists ? &target.status : nullptr));
        throwIfStopped();
        check(target.temporary->renameTo(target.path));
        break;
    }
    target_.reset();
  });
}

void writeOutputFile(const std::string& path, std::string_view contents, std::string_view what) {
  OutputFile file(path, what);
  file.write(contents);
  file.commit();
}

bool namesStandardOutput(const std::string& path) { return ownDescriptor(path) == 1; }

}  // namespace tolvane::print
