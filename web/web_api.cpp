// SPDX-License-Identifier: MIT
// The functions the page's worker calls (exported by the WebAssembly build):
// plain C, numbers and UTF-8 strings (a run's settings one JSON object), one session a module.
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "web/web_run.h"
#include "web/web_settings.h"

namespace {

std::unique_ptr<tolvane::web::WebSession> session;
std::string message;  // for the user, after a call that returned 1
std::string result;   // the last run's PDF or trace

int fail(std::string text) {
  message = std::move(text);
  return 1;
}

}  // namespace

extern "C" {

// Builds the banks. `seed` is a decimal number as --seed takes it, or empty
// for a run of its own. Returns 0, or 1 for a seed that is not a number.
int tolvaneStart(const char* seed) {
  std::optional<std::uint64_t> fixed;
  if (const std::size_t length = std::strlen(seed); length > 0) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(seed, seed + length, value);
    if (error != std::errc() || end != seed + length) return fail("seed には 0 以上の整数を指定してください。");
    fixed = value;
  }
  session = std::make_unique<tolvane::web::WebSession>(fixed);
  return 0;
}

// The font that stands in for the sheet font name `name`.
void tolvaneAddFont(const char* name, const char* family, const char* bytes, int size) {
  if (session) session->fonts().add(name, family, std::string_view(bytes, std::size_t(size)));
}

// Starts a run of the category with `settings`, the JSON object of the
// page's settings (web/web_settings.h); `paperOrPreset` is the paper (an index
// of kPaperSizes) for a PDF, the page preset (0 the trace's own page) for a
// trace. Returns 0, or 1 when nothing can be made.
int tolvaneBeginRun(int category, const char* settings, int trace, int paperOrPreset) {
  using tolvane::web::RunOutput;
  if (!session) return fail("準備ができていません。");
  auto read = tolvane::web::settingsFromJson(settings);
  if (auto* problem = std::get_if<std::string>(&read)) return fail(std::move(*problem));
  RunOutput output;
  if (trace != 0) {
    output.kind = RunOutput::Kind::Trace;
    output.pagePreset = paperOrPreset;
  } else {
    if (paperOrPreset < 0 || paperOrPreset >= int(tolvane::print::kPaperSizes.size()))
      return fail(tolvane::valueMessage(tolvane::kPaperSetting));
    output.paper = tolvane::print::kPaperSizes[std::size_t(paperOrPreset)].paper;
  }
  std::string problem = session->beginRun(category, std::get<tolvane::print::SheetSettings>(read), output);
  return problem.empty() ? 0 : fail(std::move(problem));
}

// Prints the next sheet: 0, or 1 when it failed and the run is over.
int tolvanePrintSheet() {
  if (!session) return fail("準備ができていません。");
  std::string problem = session->printNextSheet();
  return problem.empty() ? 0 : fail(std::move(problem));
}

int tolvaneSheetsDone() { return session ? session->sheetsDone() : 0; }

// Ends the run; its bytes are then at tolvaneResult(), this many; -1 when it
// could not be finished (the message says why).
int tolvaneFinishRun() {
  tolvane::web::RunResult finished = session ? session->finishRun() : tolvane::web::RunResult{};
  result = std::move(finished.made);
  if (!finished.problem.empty()) {
    fail(std::move(finished.problem));
    return -1;
  }
  return int(result.size());
}

const char* tolvaneResult() { return result.data(); }

const char* tolvaneMessage() { return message.c_str(); }
}
