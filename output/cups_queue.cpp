// SPDX-License-Identifier: MIT
#include "output/cups_queue.h"

#include "output/cups_api.h"

#include <cups/cups.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "canvas/canvas.h"
#include "canvas/paper_sizes.h"
#include "output/cups_connection.h"
#include "output/printer_messages.h"
#include "output/stop_signals.h"

namespace tolvane::print {

namespace {

struct DestDeleter {
  void operator()(cups_dest_t* dest) const { cupsApi().cupsFreeDests(1, dest); }
};
struct DestInfoDeleter {
  void operator()(cups_dinfo_t* info) const { cupsApi().cupsFreeDestInfo(info); }
};
struct IppDeleter {
  void operator()(ipp_t* ipp) const { cupsApi().ippDelete(ipp); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;
using DestInfoPtr = std::unique_ptr<cups_dinfo_t, DestInfoDeleter>;
using IppPtr = std::unique_ptr<ipp_t, IppDeleter>;

// cups_size_t measures in hundredths of a millimetre.
constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;

// Used when the queue does not tell its default paper: A4, printable to its edges.
QueuePaper fallbackPaper() {
  const PaperSize& a4 = paperSize(Paper::A4);
  return {std::string(a4.media), a4.height, a4.width};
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

// プリンタ「queue」 followed by the rest of the sentence.
std::string queueMessage(std::string_view queue, std::string_view after) {
  return "プリンタ「" + std::string(queue) + "」" + std::string(after);
}

// CUPS's own text for the last failure, without its closing full stop.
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

// A refusal told in words of our own: its IPP status and, where the status
// alone says too little, CUPS's text for it.
struct RefusalWords {
  ipp_status_t status;
  std::string_view cupsText;  // empty for any
  std::string_view words;
};

constexpr std::string_view kNotAllowedWords = "このプリンタで印刷する権限がありません";
constexpr std::string_view kTooLargeWords = "印刷データが大きすぎてプリンタが受け取れません";

constexpr std::array kRefusalWords{
    RefusalWords{IPP_STATUS_ERROR_NOT_AUTHORIZED, {}, kNotAllowedWords},
    RefusalWords{IPP_STATUS_ERROR_FORBIDDEN, {}, kNotAllowedWords},
    RefusalWords{IPP_STATUS_ERROR_NOT_AUTHENTICATED, {}, kNotAllowedWords},
    RefusalWords{IPP_STATUS_ERROR_NOT_POSSIBLE, "Quota limit reached", "印刷できる量の上限に達しました"},
    RefusalWords{IPP_STATUS_ERROR_REQUEST_ENTITY, {}, kTooLargeWords},
    // libcups's status for an HTTP 413 answer.
    RefusalWords{IPP_STATUS_ERROR_REQUEST_VALUE, {}, kTooLargeWords},
    RefusalWords{IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED, {}, "プリンタが停止しています"},
};

// Why the last call was refused, in parentheses to follow our message: our
// words where we have them, else CUPS's own text marked as the printer's.
std::string refusalReason(ipp_status_t status = cupsApi().cupsLastError()) {
  const std::string text = lastCupsError();
  for (const RefusalWords& row : kRefusalWords)
    if (row.status == status && (row.cupsText.empty() || row.cupsText == text))
      return "（" + std::string(row.words) + "）";
  return "（プリンタからの理由: " + text + "）";
}

// The failure of a job that CUPS refused or that could not be sent, for a run
// that printed nothing and for one that had jobs accepted before.
[[noreturn]] void failJob(const CupsConnection& connection, ipp_status_t status, std::string_view queue) {
  // A server that refuses a document part-way may answer and close before it is sent whole.
  const std::optional<ipp_status_t> refusal = connection.refusalBeforeClose();
  if (refusal) status = *refusal;
  switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      throw QueueError(printerNotAcceptingMessage(queue), queueMessage(queue, "が印刷を受け付けなくなりました"));
    case IPP_STATUS_ERROR_NOT_FOUND:
      throw QueueError(printerNotFoundMessage(queue), queueMessage(queue, "が見つからなくなりました"));
    default: {
      const std::string reason = refusalReason(status);
      const std::string message = queueMessage(queue, "に印刷を送れませんでした" + reason + "。");
      const std::string afterJobs = queueMessage(queue, "に印刷を送れなくなりました" + reason);
      if (!refusal) connection.fail(message, afterJobs);
      throwIfStopped();
      throw QueueError(message, afterJobs);
    }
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

// Percent-escapes what is not a letter, digit or one of "-._~" for a URI's path.
std::string uriEscaped(std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string escaped;
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
        std::string_view("-._~").find(char(c)) != std::string_view::npos) {
      escaped += char(c);
    } else {
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 0xF];
    }
  }
  return escaped;
}

// The queue's URI on the server we are connected to.
std::string queueUri(std::string_view queue) { return "ipp://localhost/printers/" + uriEscaped(queue); }

// What the queue does with a job it is sent.
struct QueueState {
  bool accepting = true;
  // Stopped or paused: jobs wait in the queue instead of printing.
  bool holding = false;
};

bool hasKeyword(ipp_attribute_t* attribute, std::string_view keyword) {
  for (int i = 0; attribute != nullptr && i < cupsApi().ippGetCount(attribute); ++i)
    if (const char* value = cupsApi().ippGetString(attribute, i, nullptr); value != nullptr && value == keyword)
      return true;
  return false;
}

// Asks the server about the queue alone, so that a missing queue is told from
// a server that does not answer (libcups's own lookup would go on to search
// the network for the name, past any time limit, and its status then says
// "not found" for a server gone).
QueueState queueState(const CupsConnection& connection, const std::string& queue) {
  const CupsApi& cups = cupsApi();
  ipp_t* request = cups.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queueUri(queue).c_str());
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.cupsUser());
  constexpr std::array kAsked{"printer-is-accepting-jobs", "printer-state", "printer-state-reasons"};
  cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(kAsked.size()), nullptr,
                     kAsked.data());
  const IppPtr response(cups.cupsDoRequest(connection.get(), request, "/"));
  if (!response)
    connection.fail(queueMessage(queue, "について印刷サーバから答えがありません。"),
                    queueMessage(queue, "について印刷サーバから答えがなくなりました"));
  const ipp_status_t status = cups.ippGetStatusCode(response.get());
  if (status == IPP_STATUS_ERROR_NOT_FOUND || status == IPP_STATUS_ERROR_BAD_REQUEST)
    throw QueueError(printerNotFoundMessage(queue), queueMessage(queue, "が見つからなくなりました"));
  if (!succeeded(status))
    connection.fail(queueMessage(queue, "について印刷サーバに尋ねられませんでした" + refusalReason() + "。"),
                    queueMessage(queue, "について印刷サーバに尋ねられなくなりました"));
  QueueState state;
  ipp_attribute_t* accepting = cups.ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  state.accepting = accepting == nullptr || cups.ippGetBoolean(accepting, 0) != 0;
  ipp_attribute_t* printerState = cups.ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
  ipp_attribute_t* reasons = cups.ippFindAttribute(response.get(), "printer-state-reasons", IPP_TAG_KEYWORD);
  state.holding = (printerState != nullptr && cups.ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED) ||
                  hasKeyword(reasons, "paused") || hasKeyword(reasons, "hold-new-jobs");
  return state;
}

}  // namespace

struct CupsQueue::Impl {
  CupsConnection connection;
  DestPtr dest;
  DestInfoPtr info;

  bool holding = false;

  // Cancels a job whose document was not handed over whole, over a second
  // connection: the first may be stuck in the middle of the document. False
  // when the server does not take the cancellation within the time limit.
  bool cancel(const std::string& queue, int id) const {
    try {
      const CupsConnection second(true);
      const CupsApi& cups = cupsApi();
      ipp_t* request = cups.ippNewRequest(IPP_OP_CANCEL_JOB);
      cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queueUri(queue).c_str());
      cups.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
      cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.cupsUser());
      const IppPtr response(cups.cupsDoRequest(second.get(), request, "/jobs/"));
      return response && succeeded(cups.ippGetStatusCode(response.get()));
    } catch (const PrintError&) {
      return false;
    }
  }
};

std::vector<std::string> CupsQueue::names() {
  const CupsConnection connection;
  cups_dest_t* dests = nullptr;
  const int count = cupsApi().cupsGetDests2(connection.get(), &dests);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    // Instances ("queue/instance") are option sets on the same queue.
    if (dests[i].instance == nullptr) names.emplace_back(dests[i].name);
  }
  cupsApi().cupsFreeDests(count, dests);
  return names;
}

std::string CupsQueue::defaultName() {
  const CupsConnection connection;
  const DestPtr dest(cupsApi().cupsGetNamedDest(connection.get(), nullptr, nullptr));
  if (!dest && connection.serverFailed()) connection.fail({}, {});
  return dest ? std::string(dest->name) : std::string();
}

CupsQueue::CupsQueue(std::string name) : name_(std::move(name)), impl_(std::make_unique<Impl>()) {
  const CupsConnection& connection = impl_->connection;
  impl_->holding = queueState(connection, name_).holding;
  impl_->dest.reset(cupsApi().cupsGetNamedDest(connection.get(), name_.c_str(), nullptr));
  if (!impl_->dest) connection.fail(printerNotFoundMessage(name_), printerNotFoundMessage(name_));
  impl_->info.reset(cupsApi().cupsCopyDestInfo(connection.get(), impl_->dest.get()));
  if (!impl_->info)
    connection.fail(queueMessage(name_, "の設定を読み取れませんでした" + refusalReason() + "。"),
                    queueMessage(name_, "の設定を読み取れなくなりました"));
}

CupsQueue::~CupsQueue() = default;

bool CupsQueue::holdsJobs() const { return impl_->holding; }

QueuePaper CupsQueue::defaultPaper() const {
  http_t* const http = impl_->connection.get();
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
          size.length * kPointsPerHundredthMm,
          size.width * kPointsPerHundredthMm,
          size.left * kPointsPerHundredthMm,
          size.top * kPointsPerHundredthMm,
          size.right * kPointsPerHundredthMm,
          size.bottom * kPointsPerHundredthMm};
}

int CupsQueue::submitPdf(const std::string& title, std::string_view pdf, const Options& options) const {
  CupsConnection& connection = impl_->connection;
  http_t* const http = connection.get();
  cups_dest_t* const dest = impl_->dest.get();
  cups_dinfo_t* const info = impl_->info.get();
  throwIfStopped();

  // The queue as it is now, not as it was when this object was made.
  connection.allow();
  const QueueState state = queueState(connection, name_);
  if (!state.accepting) failJob(connection, IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, name_);
  impl_->holding = state.holding;

  const CupsOptions jobOptions(options);
  int id = 0;
  // The answer is waited for even after a stop signal: a job made without it could not be cancelled.
  connection.allow(true);
  const ipp_status_t created =
      cupsApi().cupsCreateDestJob(http, dest, info, &id, title.c_str(), jobOptions.count(), jobOptions.get());
  if (!succeeded(created) || id <= 0) {
    try {
      failJob(connection, created, name_);
    } catch (const QueueError& error) {
      if (!connection.timedOut()) throw;
      // The server may yet make the job it did not answer for; its number is unknown.
      const std::string note = "（作りかけのジョブが印刷サーバに残っているかもしれません）";
      throw QueueError(error.what() + note, error.afterJobs() + note);
    }
  }
  try {
    // Each step with the full time limit: a job that stalls is cancelled.
    throwIfStopped();
    connection.allow();
    if (cupsApi().cupsStartDestDocument(http, dest, info, id, title.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE)
      failJob(connection, cupsApi().cupsLastError(), name_);
    connection.allow();
    if (cupsApi().cupsWriteRequestData(http, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE)
      failJob(connection, cupsApi().cupsLastError(), name_);
    throwIfStopped();
    connection.allow();
    const ipp_status_t finished = cupsApi().cupsFinishDestDocument(http, dest, info);
    if (!succeeded(finished) || connection.cutOff()) failJob(connection, finished, name_);
  } catch (const QueueError& error) {
    if (impl_->cancel(name_, id)) throw;
    // The job the server holds without its document: the user must know to remove it.
    const std::string note = "（ジョブ " + std::to_string(id) + " は取り消せませんでした）";
    throw QueueError(error.what() + note, error.afterJobs() + note);
  }
  return id;
}

}  // namespace tolvane::print
