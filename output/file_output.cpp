#include "output/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "canvas/canvas.h"
#include "canvas/text_encoding.h"

namespace tolvane::print {
namespace {

constexpr mode_t kNewFileMode = 0666;

// Why a file operation failed, in words for the user.
std::string causeOfError(int error) {
  switch (error) {
    case ENOSPC:
      return "ディスクの空きがありません";
    case EDQUOT:
      return "ディスクの使用量の上限を超えました";
    case EACCES:
    case EPERM:
      return "書き込む権限がありません";
    case ENOENT:
    case ENOTDIR:
      return "保存先のフォルダがありません";
    case EROFS:
      return "読み取り専用の場所です";
    case EISDIR:
      return "フォルダです";
    case EIO:
      return "装置の入出力エラーです";
    default:
      return "エラー番号 " + std::to_string(error);
  }
}

// A failed step; writeOutputFile turns it into the message for the user.
struct WriteFailure {
  int error = 0;
};

[[noreturn]] void fail(int error) { throw WriteFailure{error}; }

// Returns 0 or the errno of the failed write.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// An open descriptor, closed on destruction unless closed (and checked) before.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }
  // Returns 0 or the errno of close(), which may report a delayed write error.
  int close() {
    const int result = ::close(std::exchange(fd_, -1));
    // On Linux the descriptor is released even when close() is interrupted.
    return result == 0 || errno == EINTR ? 0 : errno;
  }

 private:
  int fd_;
};

// A temporary file beside the target; removed on destruction unless renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string pattern)
      : path_(std::move(pattern)), descriptor_(::mkostemp(path_.data(), O_CLOEXEC)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  // Unlinking before the descriptor closes is fine: the name goes, the open file with it.
  ~TemporaryFile() {
    if (created_ && !renamed_) ::unlink(path_.c_str());
  }

  bool created() const { return created_; }
  Descriptor& descriptor() { return descriptor_; }
  // Returns 0 or the errno of rename().
  int renameTo(const std::string& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
    renamed_ = true;
    return 0;
  }

 private:
  std::string path_;
  Descriptor descriptor_;
  bool created_ = descriptor_.valid();
  bool renamed_ = false;
};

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

void writeInPlace(const std::string& target, std::string_view contents) {
  // No O_CREAT and no O_TRUNC: a device or FIFO is written to as it is.
  Descriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
  if (!file.valid()) fail(errno);
  if (const int error = writeAll(file.get(), contents)) fail(error);
  if (const int error = file.close()) fail(error);
}

void replaceFile(const std::string& target, const struct stat* existing, std::string_view contents) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

  // Replacing a file the user may not write would go round its permissions.
  if (existing != nullptr && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) fail(errno);

  TemporaryFile temporary(folder + '.' + name + ".XXXXXX");
  if (!temporary.created()) fail(errno);
  Descriptor& file = temporary.descriptor();
  if (const int error = writeAll(file.get(), contents)) fail(error);
  // mkstemp creates the file as 0600; give it the mode the target has or a new file would get.
  const mode_t mode = existing != nullptr ? existing->st_mode & 07777 : kNewFileMode & ~currentUmask();
  if (::fchmod(file.get(), mode) != 0) fail(errno);
  if (::fsync(file.get()) != 0) fail(errno);
  if (const int error = file.close()) fail(error);
  if (const int error = temporary.renameTo(target)) fail(error);
}

void writeOutputFileOrFail(const std::string& path, std::string_view contents);

}  // namespace

void writeOutputFile(const std::string& path, std::string_view contents, std::string_view what) {
  try {
    writeOutputFileOrFail(path, contents);
  } catch (const WriteFailure& failure) {
    // A name that is not UTF-8 is shown with replacement characters where its bytes are not.
    throw PrintError(std::string(what) + "「" + toUtf8(toUtf16(path)) + "」を書き込めません（" +
                     causeOfError(failure.error) + "）。");
  }
}

namespace {

void writeOutputFileOrFail(const std::string& path, std::string_view contents) {
  if (path.empty()) fail(ENOENT);

  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) fail(errno);
    replaceFile(path, nullptr, contents);
    return;
  }
  if (S_ISDIR(status.st_mode)) fail(EISDIR);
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

}  // namespace tolvane::print
