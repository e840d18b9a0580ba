#include "app/headless_run.h"

#include <string>
#include <string_view>

#include "canvas/recording.h"
#include "core/categories.h"
#include "core/startup_build.h"
#include "output/destination_printer.h"
#include "output/file_output.h"
#include "output/pdf_destinations.h"
#include "run/print_run.h"

namespace tolvane::app {
namespace {

void write(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

void listCategories(std::FILE* out) {
  for (const CategoryInfo& c : categories())
    write(out,
          std::to_string(c.button) + '\t' + std::string(groupCaption(c.group)) + '\t' + std::string(c.caption) + '\n');
}

print::PrintDestination destinationOf(const PrintRequest& request) {
  using Kind = print::PrintDestination::Kind;
  print::PrintDestination destination;
  switch (request.destination) {
    case Destination::DefaultPrinter:
      destination.kind = Kind::DefaultPrinter;
      break;
    case Destination::Pdf:
      destination.kind = Kind::PdfFile;
      break;
    case Destination::Printer:
      destination.kind = Kind::Printer;
      break;
    case Destination::Trace:
      destination.kind = Kind::Trace;
      break;
  }
  destination.target = request.target;
  destination.paper = request.paper;
  destination.pagePreset = request.settings.pagePreset;
  return destination;
}

// "tolvane-pdf に 2 枚（ジョブ 12, 13）"
std::string queueReport(const print::PrintQueueDestination& queue, int sheets) {
  std::string jobs;
  for (const int job : queue.jobIds()) jobs += (jobs.empty() ? "" : ", ") + std::to_string(job);
  return queue.queueName() + " に " + std::to_string(sheets) + " 枚（ジョブ " + jobs + "）";
}

int runPrint(const PrintRequest& request, std::FILE* out, std::FILE* err) {
  RunState state;
  if (request.seed) state.random.setSeedSource(RandomSource::fixedSeeds(*request.seed));
  ProblemBanks banks;
  buildAllBanks(banks, state.reg, state.random);

  try {
    const print::PrintDestination destination = destinationOf(request);
    const print::DestinationPrinter run = print::makeDestinationPrinter(destination);
    print::GlyphSelector glyphs;
    const print::PrintOutcome outcome =
        print::printCategory(banks, state, glyphs, request.category, request.settings, *run.printer);
    if (!outcome.ok()) {
      write(err, outcome.message + '\n');
      return kExitNotPrinted;
    }
    // Asked for by these settings, so the run goes on: the warning only says why problems repeat.
    if (outcome.distinctProblems < request.settings.grid.rows * request.settings.grid.columns)
      write(err, print::repeatWarning(outcome.distinctProblems) + '\n');
    if (run.trace != nullptr)
      print::writeOutputFile(destination.target, run.trace->recording().traceText(), "記録ファイル");
    if (run.queue != nullptr) {
      write(out, queueReport(*run.queue, outcome.sheetsPrinted) + '\n');
      return kExitPrinted;
    }
    write(out, std::to_string(outcome.sheetsPrinted) + " 枚印刷しました。\n");
    return kExitPrinted;
  } catch (const print::PrintError& error) {
    write(err, std::string(error.what()) + '\n');
    return kExitNotPrinted;
  }
}

}  // namespace

int runHeadless(const Command& command, std::FILE* out, std::FILE* err) {
  if (const auto* error = std::get_if<UsageError>(&command)) {
    write(err, "tolvane: " + error->message + '\n');
    return kExitUsage;
  }
  if (const auto* help = std::get_if<ShowHelp>(&command)) {
    write(out, help->text);
    return kExitPrinted;
  }
  if (const auto* version = std::get_if<ShowVersion>(&command)) {
    write(out, version->text + '\n');
    return kExitPrinted;
  }
  if (std::holds_alternative<ListCategories>(command)) {
    listCategories(out);
    return kExitPrinted;
  }
  if (const auto* request = std::get_if<PrintRequest>(&command)) return runPrint(*request, out, err);
  return kExitUsage;
}

}  // namespace tolvane::app
