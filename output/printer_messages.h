// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "canvas/canvas.h"

namespace tolvane::print {

// What the user is told about a print queue, one sentence per cause, whichever
// way the sheets go to it (UTF-8).
inline std::string printerNotFoundMessage(std::string_view queue) {
  return "プリンタ「" + std::string(queue) + "」が見つかりません。";
}
inline std::string printerNotAcceptingMessage(std::string_view queue) {
  return "プリンタ「" + std::string(queue) + "」が印刷を受け付けていません。";
}

// A queue's failure: the sentence for a run that printed nothing (what()), and
// the clause for one that failed after some of its jobs were accepted
// ("プリンタ「…」が印刷を受け付けなくなりました").
class QueueError : public PrintError {
 public:
  QueueError(const std::string& message, std::string afterJobs)
      : PrintError(message), afterJobs_(std::move(afterJobs)) {}
  const std::string& afterJobs() const { return afterJobs_; }

 private:
  std::string afterJobs_;
};

// "31, 32, 33"
inline std::string jobListText(const std::vector<int>& jobs) {
  std::string text;
  for (const int job : jobs) {
    if (!text.empty()) text += ", ";
    text += std::to_string(job);
  }
  return text;
}

// 「12 枚印刷したあと、プリンタ「…」が印刷を受け付けなくなりました（ジョブ 31, 32, …, 42）。」:
// a queue run that failed after `jobs` (one a sheet) were accepted. Jobs a
// stopped or paused queue `holds` were sent, not printed: 「12 枚をプリンタに送ったあと、…」.
inline std::string partlyPrintedMessage(const std::vector<int>& jobs, bool held, std::string_view afterJobs) {
  return std::to_string(jobs.size()) + (held ? " 枚をプリンタに送ったあと、" : " 枚印刷したあと、") +
         std::string(afterJobs) + "（ジョブ " + jobListText(jobs) + "）。";
}

}  // namespace tolvane::print
