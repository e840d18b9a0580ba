// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tolvane::print {

// Writes a whole output file (a PDF, a trace) so that nothing is lost:
// - a regular file, or a name that does not exist yet, gets the contents by
//   way of a temporary file in the same folder (temporary_output.h) that is
//   renamed over the target once completely written, with the old file's mode
//   and, where allowed, owner and group; on failure or a stop signal the old
//   file stays as it was and no temporary file is left behind;
// - a stream of this process's own (/dev/stdout, /proc/self/fd/N) is written
//   where it stands, appending where it appends, and left open;
// - a socket is connected to and written; anything else that exists (a
//   terminal or other device such as /dev/null, a FIFO, a symbolic link to one
//   of them) is written in place and never replaced.
// Every write, flush and close is checked. Throws PrintError with a Japanese
// message naming the file (`what`, e.g. PDFファイル, and its path) and the
// cause in words (e.g. ディスクの空きがありません), or StopRequested.
// The path is in the file system's own bytes, used as they are (a name from
// the command line that is not valid UTF-8 stays that name).
void writeOutputFile(const std::string& path, std::string_view contents, std::string_view what = "ファイル");

// The same, for contents that come in pieces: write() them in order, then
// commit(). Until commit() the target is untouched, and destroying an
// uncommitted OutputFile (a run that failed or stopped part-way) leaves no
// trace. A regular file's pieces go to its temporary file as they come; every
// other kind of target gets the whole contents at commit(). The target is
// opened at the first write (or commit); failures throw as above.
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
  // Runs a step; a failure drops the file and becomes the PrintError for the user.
  template <typename Step>
  void translated(Step step);

  std::string path_;
  std::string what_;
  std::unique_ptr<Target> target_;
};

// True when the path names this process's standard output (/dev/stdout,
// /proc/self/fd/1, a link to one of them), which then carries the file alone.
bool namesStandardOutput(const std::string& path);

}  // namespace tolvane::print
