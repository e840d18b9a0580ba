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

std::string folderOf(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  return slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
}

std::string nameOf(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  return slash == std::string::npos ? target : target.substr(slash + 1);
}

}  // namespace

// Where the bytes go: a temporary file renamed over a regular target at the
// end, or, for anything else that exists, the memory until the end, when the
// target is written in place (a device or FIFO must not get half a file).
struct OutputFile::Target {
  std::string path;  // the file replaced or written in place
  bool inPlace = false;
  bool exists = false;
  mode_t mode = 0;
  std::unique_ptr<TemporaryFile> temporary;
  std::string pending;  // in place only
};

OutputFile::OutputFile(std::string path, std::string_view what) : path_(std::move(path)), what_(what) {}

OutputFile::~OutputFile() = default;

void OutputFile::failWith(int error) const {
  // A name that is not UTF-8 is shown with replacement characters where its bytes are not.
  throw PrintError(what_ + "「" + toUtf8(toUtf16(path_)) + "」を書き込めません（" + causeOfError(error) + "）。");
}

void OutputFile::open() {
  if (path_.empty()) failWith(ENOENT);
  auto target = std::make_unique<Target>();
  target->path = path_;
  struct stat status {};
  if (::stat(path_.c_str(), &status) != 0) {
    if (errno != ENOENT) failWith(errno);
  } else if (S_ISDIR(status.st_mode)) {
    failWith(EISDIR);
  } else if (!S_ISREG(status.st_mode)) {
    target->inPlace = true;
  } else {
    // A symbolic link to a regular file stays a link: the file it names is replaced.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path_.c_str(), nullptr), &std::free);
    if (resolved == nullptr) failWith(errno);
    target->path = resolved.get();
    target->exists = true;
    target->mode = status.st_mode & 07777;
    // Replacing a file the user may not write would go round its permissions.
    if (::faccessat(AT_FDCWD, target->path.c_str(), W_OK, AT_EACCESS) != 0) failWith(errno);
  }
  if (!target->inPlace) {
    target->temporary =
        std::make_unique<TemporaryFile>(folderOf(target->path) + '.' + nameOf(target->path) + ".XXXXXX");
    if (!target->temporary->created()) failWith(errno);
  }
  target_ = std::move(target);
}

void OutputFile::write(std::string_view bytes) {
  if (!target_) open();
  if (target_->inPlace) {
    target_->pending += bytes;
    return;
  }
  if (const int error = writeAll(target_->temporary->descriptor().get(), bytes)) failWith(error);
}

void OutputFile::commit() {
  if (!target_) open();
  const std::unique_ptr<Target> target = std::move(target_);
  if (target->inPlace) {
    // No O_CREAT and no O_TRUNC: a device or FIFO is written to as it is.
    Descriptor file(::open(target->path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!file.valid()) failWith(errno);
    if (const int error = writeAll(file.get(), target->pending)) failWith(error);
    if (const int error = file.close()) failWith(error);
    return;
  }
  Descriptor& file = target->temporary->descriptor();
  // mkstemp creates the file as 0600; give it the mode the target has or a new file would get.
  const mode_t mode = target->exists ? target->mode : kNewFileMode & ~currentUmask();
  if (::fchmod(file.get(), mode) != 0) failWith(errno);
  if (::fsync(file.get()) != 0) failWith(errno);
  if (const int error = file.close()) failWith(error);
  if (const int error = target->temporary->renameTo(target->path)) failWith(error);
}

void writeOutputFile(const std::string& path, std::string_view contents, std::string_view what) {
  OutputFile file(path, what);
  file.write(contents);
  file.commit();
}

}  // namespace tolvane::print
