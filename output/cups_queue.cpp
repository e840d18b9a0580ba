#include "output/cups_queue.h"

#include "output/cups_api.h"

#include <cups/cups.h>

#include <memory>
#include <string>
#include <utility>

#include "canvas/canvas.h"
#include "output/printer_messages.h"

namespace tolvane::print {

namespace {

struct DestDeleter {
  void operator()(cups_dest_t* dest) const { cupsApi().cupsFreeDests(1, dest); }
};
struct DestInfoDeleter {
  void operator()(cups_dinfo_t* info) const { cupsApi().cupsFreeDestInfo(info); }
};
struct HttpDeleter {
  void operator()(http_t* http) const { cupsApi().httpClose(http); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;
using DestInfoPtr = std::unique_ptr<cups_dinfo_t, DestInfoDeleter>;
using HttpPtr = std::unique_ptr<http_t, HttpDeleter>;

// How long to wait for the connection to the queue's scheduler.
constexpr int kConnectTimeoutMs = 30000;

// cups_size_t measures in hundredths of a millimetre.
constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;

// Used when the queue does not tell its default paper: A4, printable to its edges.
QueuePaper fallbackPaper() {
  constexpr double kA4Width = 595.2756;
  constexpr double kA4Height = 841.8898;
  return {"iso_a4_210x297mm", kA4Width, kA4Height};
}

// A paper name as lpoptions or a queue gives it ("iso_a4_210x297mm", "A4",
// "a4") as the PWG name that cupsGetDestMediaByName looks for. A copy: libcups
// builds the names of custom sizes in a buffer that its next call reuses.
std::string pwgName(const char* name) {
  const pwg_media_t* media = cupsApi().pwgMediaForPWG(name);
  if (media == nullptr) media = cupsApi().pwgMediaForPPD(name);
  if (media == nullptr) media = cupsApi().pwgMediaForLegacy(name);
  return media != nullptr ? media->pwg : name;
}

[[noreturn]] void fail(const std::string& message) { throw PrintError(message); }

// プリンタ「queue」 followed by the rest of the sentence.
std::string queueMessage(std::string_view queue, std::string_view after) {
  return "プリンタ「" + std::string(queue) + "」" + std::string(after);
}

// CUPS's own text for the last failure, to go in parentheses after our message
// (without its closing full stop, which ours has).
std::string lastCupsError() {
  const char* text = cupsApi().cupsLastErrorString();
  std::string detail = text != nullptr && *text != '\0' ? text : cupsApi().ippErrorString(cupsApi().cupsLastError());
  constexpr std::string_view kIdeographicFullStop = "。";
  for (;;) {
    if (detail.ends_with('.')) {
      detail.pop_back();
    } else if (detail.ends_with(kIdeographicFullStop)) {
      detail.resize(detail.size() - kIdeographicFullStop.size());
    } else {
      return detail;
    }
  }
}

// The message for a job that CUPS refused or that could not be sent.
std::string refusal(ipp_status_t status, std::string_view queue) {
  switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return printerNotAcceptingMessage(queue);
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED:
      return queueMessage(queue, "は停止しています。");
    case IPP_STATUS_ERROR_NOT_FOUND:
      return printerNotFoundMessage(queue);
    default:
      return queueMessage(queue, "に印刷を送れませんでした（" + lastCupsError() + "）。");
  }
}

// Both "ok" and "ok, but some options were ignored or substituted" mean the job was taken.
bool succeeded(ipp_status_t status) { return status >= IPP_STATUS_OK && status <= IPP_STATUS_OK_CONFLICTING; }

// The job options in the form libcups takes them.
class CupsOptions {
 public:
  explicit CupsOptions(const CupsQueue::Options& options) {
    for (const auto& [name, value] : options)
      count_ = cupsApi().cupsAddOption(name.c_str(), value.c_str(), count_, &options_);
  }
  ~CupsOptions() { cupsApi().cupsFreeOptions(count_, options_); }
  CupsOptions(const CupsOptions&) = delete;
  CupsOptions& operator=(const CupsOptions&) = delete;

  int count() const { return count_; }
  cups_option_t* get() const { return options_; }

 private:
  int count_ = 0;
  cups_option_t* options_ = nullptr;
};

// A job that CUPS has created; cancelled unless it was handed over complete.
class CreatedJob {
 public:
  CreatedJob(http_t* http, cups_dest_t* dest, int id) : http_(http), dest_(dest), id_(id) {}
  ~CreatedJob() {
    if (id_ <= 0) return;
    // A document cut off half-way leaves the connection mid-request.
    cupsApi().httpFlush(http_);
    cupsApi().cupsCancelDestJob(http_, dest_, id_);
  }
  CreatedJob(const CreatedJob&) = delete;
  CreatedJob& operator=(const CreatedJob&) = delete;

  int id() const { return id_; }
  int release() { return std::exchange(id_, 0); }

 private:
  http_t* http_;
  cups_dest_t* dest_;
  int id_;
};

}  // namespace

struct CupsQueue::Impl {
  DestPtr dest;
  HttpPtr http;
  DestInfoPtr info;
};

std::vector<std::string> CupsQueue::names() {
  cups_dest_t* dests = nullptr;
  const int count = cupsApi().cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    // Instances ("queue/instance") are option sets on the same queue.
    if (dests[i].instance == nullptr) names.emplace_back(dests[i].name);
  }
  cupsApi().cupsFreeDests(count, dests);
  return names;
}

std::string CupsQueue::defaultName() {
  const DestPtr dest(cupsApi().cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
  return dest ? std::string(dest->name) : std::string();
}

CupsQueue::CupsQueue(std::string name) : name_(std::move(name)), impl_(std::make_unique<Impl>()) {
  impl_->dest.reset(cupsApi().cupsGetNamedDest(CUPS_HTTP_DEFAULT, name_.c_str(), nullptr));
  if (!impl_->dest) fail(printerNotFoundMessage(name_));
  impl_->http.reset(cupsApi().cupsConnectDest(impl_->dest.get(), CUPS_DEST_FLAGS_NONE, kConnectTimeoutMs, nullptr,
                                              nullptr, 0, nullptr, nullptr));
  if (!impl_->http) fail(queueMessage(name_, "に接続できませんでした（" + lastCupsError() + "）。"));
  impl_->info.reset(cupsApi().cupsCopyDestInfo(impl_->http.get(), impl_->dest.get()));
  if (!impl_->info) fail(queueMessage(name_, "の設定を読み取れませんでした（" + lastCupsError() + "）。"));
}

CupsQueue::~CupsQueue() = default;

QueuePaper CupsQueue::defaultPaper() const {
  http_t* const http = impl_->http.get();
  cups_dest_t* const dest = impl_->dest.get();
  cups_dinfo_t* const info = impl_->info.get();
  // cupsGetDestMediaDefault reads only a "media" option set with lpoptions and
  // otherwise answers US Letter, whatever the queue's own default: ask for the
  // user's choice first, then for the queue's "media-default", by name.
  const char* media = cupsApi().cupsGetOption("media", dest->num_options, dest->options);
  if (media == nullptr) {
    ipp_attribute_t* queueDefault = cupsApi().cupsFindDestDefault(http, dest, info, "media");
    media = queueDefault != nullptr ? cupsApi().ippGetString(queueDefault, 0, nullptr) : nullptr;
  }
  cups_size_t size{};
  if (media == nullptr ||
      !cupsApi().cupsGetDestMediaByName(http, dest, info, pwgName(media).c_str(), CUPS_MEDIA_FLAGS_DEFAULT, &size) ||
      size.width <= 0 || size.length <= 0)
    return fallbackPaper();
  // size.media is the queue's key for the entry, which may carry a suffix such as "_borderless".
  const pwg_media_t* const standard = cupsApi().pwgMediaForSize(size.width, size.length);
  return {standard != nullptr ? standard->pwg : size.media,
          size.width * kPointsPerHundredthMm,
          size.length * kPointsPerHundredthMm,
          size.left * kPointsPerHundredthMm,
          size.top * kPointsPerHundredthMm,
          size.right * kPointsPerHundredthMm,
          size.bottom * kPointsPerHundredthMm};
}

int CupsQueue::submitPdf(const std::string& title, std::string_view pdf, const Options& options) const {
  http_t* const http = impl_->http.get();
  cups_dest_t* const dest = impl_->dest.get();
  cups_dinfo_t* const info = impl_->info.get();

  // The queue as it is now, not as it was when this object was made.
  const DestPtr current(cupsApi().cupsGetNamedDest(http, name_.c_str(), nullptr));
  if (!current) fail(printerNotFoundMessage(name_));
  const char* accepting = cupsApi().cupsGetOption("printer-is-accepting-jobs", current->num_options, current->options);
  if (accepting != nullptr && std::string_view(accepting) == "false") fail(printerNotAcceptingMessage(name_));

  const CupsOptions jobOptions(options);
  int id = 0;
  const ipp_status_t created =
      cupsApi().cupsCreateDestJob(http, dest, info, &id, title.c_str(), jobOptions.count(), jobOptions.get());
  CreatedJob job(http, dest, id);
  if (!succeeded(created) || id <= 0) fail(refusal(created, name_));

  if (cupsApi().cupsStartDestDocument(http, dest, info, job.id(), title.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1) !=
      HTTP_STATUS_CONTINUE)
    fail(refusal(cupsApi().cupsLastError(), name_));
  if (cupsApi().cupsWriteRequestData(http, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE)
    fail(refusal(cupsApi().cupsLastError(), name_));
  const ipp_status_t finished = cupsApi().cupsFinishDestDocument(http, dest, info);
  if (!succeeded(finished)) fail(refusal(finished, name_));
  return job.release();
}

}  // namespace tolvane::print
