// SPDX-License-Identifier: MIT
#include "output/pdf_destinations.h"

#include "output/file_output.h"
#ifdef TOLVANE_HAVE_CUPS
#include "output/cups_queue.h"
#include "output/printer_messages.h"
#endif

namespace tolvane::print {

PdfFileDestination::PdfFileDestination(std::string path) : path_(std::move(path)) {}

PdfFileDestination::~PdfFileDestination() = default;

// The OutputFile is created lazily, and finish or discard resets it. A later write therefore
// starts a new OutputFile for the same path. OutputFile opens its target only at its own first
// write or commit.
OutputFile& PdfFileDestination::file() {
  if (!file_) file_ = std::make_unique<OutputFile>(path_, "PDFファイル");
  return *file_;
}

void PdfFileDestination::write(std::string_view bytes) { file().write(bytes); }

// The title is not used, because the file holds one document for the whole run. Commit puts the
// complete file in place of the target.
void PdfFileDestination::finish(const std::string&) {
  file().commit();
  file_.reset();
}

// Dropping an uncommitted OutputFile leaves the target untouched and removes the temporary file.
void PdfFileDestination::discard() noexcept { file_.reset(); }

#ifdef TOLVANE_HAVE_CUPS

PrintQueueDestination::PrintQueueDestination(std::string queue)
    : queue_(std::make_unique<CupsQueue>(std::move(queue))) {
  // The sheet is laid out on the printable area already: the filters must not scale it again.
  options_ = {{"media", queue_->defaultPaper().media}, {"print-scaling", "none"}};
}

PrintQueueDestination::~PrintQueueDestination() = default;

const std::string& PrintQueueDestination::queueName() const { return queue_->name(); }

bool PrintQueueDestination::jobsHeld() const { return queue_->holdsJobs(); }

// An option with the same name is replaced where it stands, so overriding media or print-scaling
// never sends the option twice. Other names are appended.
void PrintQueueDestination::setOption(const std::string& name, const std::string& value) {
  for (auto& option : options_) {
    if (option.first == name) {
      option.second = value;
      return;
    }
  }
  options_.emplace_back(name, value);
}

// An empty media keeps the queue's default media set by the constructor.
void PrintQueueDestination::setMedia(const std::string& media) {
  if (!media.empty()) setOption("media", media);
}

PdfPageSetup PrintQueueDestination::defaultPage() const {
  const QueuePaper paper = queue_->defaultPaper();
  return PdfPageSetup::fromPaper(paper.height, paper.width, paper.left, paper.top, paper.right, paper.bottom);
}

void PrintQueueDestination::finish(const std::string& title) {
  // The bytes are moved out and cleared before submitting, so a failed job does not carry this
  // sheet into the next one.
  const std::string document = std::move(document_);
  document_.clear();
  try {
    jobIds_.push_back(queue_->submitPdf(title, document, options_));
  } catch (const QueueError& error) {
    if (jobIds_.empty()) throw;
    // The sheets already accepted are printed or wait in the queue: the message says which.
    throw PrintError(partlyPrintedMessage(jobIds_, jobsHeld(), error.afterJobs()));
  }
}

#endif

}  // namespace tolvane::print
