// SPDX-License-Identifier: MIT
#include "app/headless_run.h"

#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "canvas/recording.h"
#include "core/categories.h"
#include "core/startup_build.h"
#include "output/destination_printer.h"
#include "output/file_output.h"
#include "output/pdf_destinations.h"
#include "output/printer_messages.h"
#include "output/stop_signals.h"
#include "run/print_run.h"

namespace tolvane::app {
namespace {

// The bytes are written as they are, with no newline or conversion added.
void write(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

void listCategories(std::FILE* out) {
  // Each line holds three tab-separated fields: the button number, the group caption and the
  // category caption.
  for (const CategoryInfo& c : categories())
    write(out,
          std::to_string(c.button) + '\t' + std::string(groupCaption(c.group)) + '\t' + std::string(c.caption) + '\n');
}

print::PrintDestination destinationOf(const PrintRequest& request) {
  using Kind = print::PrintDestination::Kind;
  print::PrintDestination destination;
  // Each request destination has exactly one printer kind; the target, paper and page preset are
  // copied across unchanged.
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
std::string queueReport(const print::PrintQueueDestination& queue) {
  // One job is counted as one sheet, so the job count is the number reported.
  return queue.queueName() + " に " + std::to_string(queue.jobIds().size()) + " 枚（ジョブ " +
         print::jobListText(queue.jobIds()) + "）";
}

// The jobs a queue accepted before a failure, or none.
bool partlyPrinted(const print::DestinationPrinter& run) {
  // This is true only for a print queue destination that has accepted at least one job.
  return run.queue != nullptr && !run.queue->jobIds().empty();
}

int printRequest(const PrintRequest& request, std::FILE* out, std::FILE* err) {
  std::optional<print::DestinationPrinter> run;
  try {
    RunState state;
    // Without a seed the random source keeps its own seeding; with one, the same seed and settings
    // give the same sheets.
    if (request.seed) state.random.setSeedSource(RandomSource::fixedSeeds(*request.seed));
    ProblemBanks banks;
    buildAllBanks(banks, state.random);
    // A stop asked for while the banks were built is dealt with here, before any destination is
    // made.
    print::throwIfStopped();

    const print::PrintDestination destination = destinationOf(request);
    run = print::makeDestinationPrinter(destination);
    // A stop signal ends the run after the sheet in progress: a file gets nothing, a queue keeps its jobs.
    const print::SheetProgress stopWhenAsked = [&run](int, int) {
      if (print::stopSignal() != 0 && partlyPrinted(*run))
        throw print::PrintError(print::partlyPrintedMessage(run->queue->jobIds(), run->queue->jobsHeld(),
                                                            print::StopRequested().afterJobs()));
      print::throwIfStopped();
      return true;
    };
    print::GlyphSelector glyphs;
    const print::PrintOutcome outcome =
        print::printCategory(banks, state, glyphs, request.category, request.settings, *run->printer, stopWhenAsked);
    if (!outcome.ok()) {
      write(err, outcome.message + '\n');
      // A failure with jobs already queued gives exit status 3 and reports those jobs on standard
      // output; otherwise the status is 1.
      if (!partlyPrinted(*run)) return kExitNotPrinted;
      write(out, queueReport(*run->queue) + '\n');
      return kExitPartlyPrinted;
    }
    // Asked for by these settings, so the run goes on: the warning only says why problems repeat.
    if (outcome.distinctProblems < request.settings.grid.rows * request.settings.grid.columns)
      write(err, print::repeatWarning(outcome.distinctProblems) + '\n');
    // For a trace destination, the recording is written to the target file only after every sheet
    // has been drawn.
    if (run->trace != nullptr)
      print::writeOutputFile(destination.target, run->trace->recording().traceText(), "記録ファイル");
    if (run->queue != nullptr) {
      write(out, queueReport(*run->queue) + '\n');
      return kExitPrinted;
    }
    // The file itself on standard output is not followed by the report.
    if (!print::namesStandardOutput(destination.target))
      write(out, std::to_string(outcome.sheetsPrinted) + " 枚印刷しました。\n");
    return kExitPrinted;
  } catch (const print::PrintError& error) {
    // This also catches the error thrown by the per-sheet callback when a stop is asked for.
    write(err, std::string(error.what()) + '\n');
    return kExitNotPrinted;
  } catch (const std::bad_alloc&) {
    // What was built is freed by now; the message itself needs no memory.
    write(err, kOutOfMemoryMessage);
    return kExitNotPrinted;
  }
}

int runPrint(const PrintRequest& request, std::FILE* out, std::FILE* err) {
  // The stop signals are caught before printing starts, so the callback above and the check after
  // the run can both see them.
  print::catchStopSignals();
  const int status = printRequest(request, out, err);
  // The signal is handled only after printRequest has written its own messages.
  if (print::stopSignal() != 0) print::endByStopSignal();
  return status;
}

}  // namespace

int runHeadless(const Command& command, std::FILE* out, std::FILE* err) {
  // The message is given the literal prefix "tolvane: ", and a usage error gives exit status 2.
  if (const auto* error = std::get_if<UsageError>(&command)) {
    write(err, "tolvane: " + error->message + '\n');
    return kExitUsage;
  }
  if (const auto* help = std::get_if<ShowHelp>(&command)) {
    // The help text already ends in a newline, whereas the version text needs one added.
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
  // OpenWindow is not run here, so it falls through to the usage status.
  return kExitUsage;
}

}  // namespace tolvane::app
