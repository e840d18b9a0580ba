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

void replaceFile(const std::string& target, const struct stat* existing, std::string_view contents) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);

  // Replacing a file the user may not write would go round its permissions.
  if (existing != nullptr && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) fail(errno);

  removeStaleTemporaries(folder);
  TemporaryOutput temporary(folder);
  check(temporary.error());
  check(writeAll(temporary.fd(), contents));
  check(temporary.takeOver(existing));
  throwIfStopped();
  check(temporary.renameTo(target));
}

void writeOutputFileOrFail(const std::string& path, std::string_view contents) {
  if (path.empty()) fail(ENOENT);
  throwIfStopped();
  if (const std::optional<int> fd = ownDescriptor(path)) {
    writeToDescriptor(*fd, contents);
    return;
  }

  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) fail(errno);
    replaceFile(path, nullptr, contents);
    return;
  }
  if (S_ISDIR(status.st_mode)) fail(EISDIR);
  if (S_ISSOCK(status.st_mode)) {
    writeToSocket(path, contents);
    return;
  }
  if (!S_ISREG(status.st_mode)) {
    writeInPlace(path, contents);
    return;
  }
  // A symbolic link to a regular file stays a link: the file it names is replaced.
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  if (resolved == nullptr) fail(errno);
  replaceFile(resolved.get(), &status, contents);
}

}  // namespace

void writeOutputFile(const std::string& path, std::string_view contents, std::string_view what) {
  try {
    writeOutputFileOrFail(path, contents);
  } catch (const WriteFailure& failure) {
    // A name that is not UTF-8 is shown with replacement characters where its bytes are not.
    throw PrintError(std::string(what) + "「" + toUtf8(toUtf16(path)) + "」を書き込めません（" +
                     errorInWords(failure.error) + "）。");
  }
}

bool namesStandardOutput(const std::string& path) { return ownDescriptor(path) == 1; }

}  // namespace tolvane::print
