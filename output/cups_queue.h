// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvane::print {

// A paper as a print queue offers it, in PostScript points (1/72 inch).
struct QueuePaper {
  std::string media;  // PWG self-describing name, e.g. "iso_a4_210x297mm"
  double height = 0;
  double width = 0;
  // The unprintable margins.
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// A CUPS print queue, talked to through libcups. Every failure throws
// PrintError with a Japanese message that names the queue and the cause.
class CupsQueue {
 public:
  // The queues CUPS knows of.
  static std::vector<std::string> names();
  // The default queue, as lpoptions -d or CUPS's own default sets it; empty when there is none.
  static std::string defaultName();

  // Throws PrintError when CUPS has no such queue.
  explicit CupsQueue(std::string name);
  ~CupsQueue();
  CupsQueue(const CupsQueue&) = delete;
  CupsQueue& operator=(const CupsQueue&) = delete;

  const std::string& name() const { return name_; }
  // True when the queue, as last asked, keeps its jobs instead of printing
  // them (stopped or paused).
  bool holdsJobs() const;

  // The queue's default paper with its printable area: the user's choice
  // (lpoptions -o media=…), else the queue's own default; A4 without margins
  // when CUPS cannot tell.
  QueuePaper defaultPaper() const;

  using Options = std::vector<std::pair<std::string, std::string>>;
  // Submits one PDF document as one job and returns the job id once CUPS has
  // accepted it. `options` are CUPS job options (e.g. {"media", "iso_a4_210x297mm"}).
  int submitPdf(const std::string& title, std::string_view pdf, const Options& options) const;

 private:
  struct Impl;
  std::string name_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tolvane::print
