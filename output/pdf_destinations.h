// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/pdf_printer.h"

namespace tolvane::print {

class OutputFile;

// A run's sheets as the pages of one PDF file, written as they are made
// beside the target and put in its place when the run is complete.
class PdfFileDestination final : public PdfDestination {
 public:
  // A name in the file system's own bytes, used as they are.
  explicit PdfFileDestination(std::string path);
  ~PdfFileDestination() override;
  bool documentPerSheet() const override { return false; }
  void write(std::string_view bytes) override;
  void finish(const std::string& title) override;
  void discard() noexcept override;

 private:
  OutputFile& file();

  std::string path_;
  std::unique_ptr<OutputFile> file_;  // the document in progress
};

#ifdef TOLVANE_HAVE_CUPS
class CupsQueue;

// Every sheet as a print job of its own on a CUPS queue.
class PrintQueueDestination final : public PdfDestination {
 public:
  // Throws PrintError when CUPS has no such queue.
  explicit PrintQueueDestination(std::string queue);
  ~PrintQueueDestination() override;

  const std::string& queueName() const;
  // The job options besides the paper (media) and no scaling, which are always set.
  void setOption(const std::string& name, const std::string& value);
  void setMedia(const std::string& media);
  // The ids of the jobs CUPS accepted, in order.
  const std::vector<int>& jobIds() const { return jobIds_; }
  // True when the queue keeps the jobs instead of printing them (stopped or paused).
  bool jobsHeld() const;
  // The queue's own default paper and printable area.
  PdfPageSetup defaultPage() const;

  bool documentPerSheet() const override { return true; }
  void write(std::string_view bytes) override { document_ += bytes; }
  void finish(const std::string& title) override;
  void discard() noexcept override { document_.clear(); }

 private:
  std::string document_;  // a sheet's document, sent whole as one job
  std::unique_ptr<CupsQueue> queue_;
  std::vector<std::pair<std::string, std::string>> options_;
  std::vector<int> jobIds_;
};
#endif

}  // namespace tolvane::print
