#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tolvane::print {

// Writes a whole output file (a PDF, a trace) so that nothing is lost:
// - a regular file, or a name that does not exist yet, gets the contents by
//   way of a temporary file in the same folder that is renamed over the target
//   once completely written; on failure the old file stays as it was and no
//   temporary file is left behind;
// - anything else that exists (a character device such as /dev/null, a FIFO,
//   a symbolic link to one of them) is written in place and never replaced.
// Every write, flush and close is checked. Throws PrintError with a Japanese
// message naming the file (`what`, e.g. PDFファイル, and its path) and the
// cause (e.g. ディスクの空きがありません).
// The path is in the file system's own bytes, used as they are (a name from
// the command line that is not valid UTF-8 stays that name).
void writeOutputFile(const std::string& path, std::string_view contents, std::string_view what = "ファイル");

// The same, for contents that come in pieces: write() them in order, then
// commit(). Until commit() the target is untouched, and destroying an
// uncommitted OutputFile leaves no trace. The target is opened at the first
// write (or commit); any failure throws PrintError as above.
class OutputFile {
 public:
  OutputFile(std::string path, std::string_view what);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  void write(std::string_view bytes);
  void commit();

 private:
  struct Target;

  void open();
  [[noreturn]] void failWith(int error) const;

  std::string path_;
  std::string what_;
  std::unique_ptr<Target> target_;
};

}  // namespace tolvane::print
