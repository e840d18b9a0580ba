// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "canvas/canvas.h"
#include "canvas/paper_sizes.h"
#include "pdf/pdf_page_setup.h"

namespace tolvane::print {

class PdfPrinter;
class PictureRasterSource;
class PrintQueueDestination;
class RecordingPrinter;

// Where a run's sheets go, as the command line names it.
struct PrintDestination {
  enum class Kind { DefaultPrinter, PdfFile, Printer, Trace };
  Kind kind = Kind::DefaultPrinter;
  // The file (in the file system's own bytes) or the queue; empty for the default printer.
  std::string target;
  // The paper of a PDF file or print queue; empty keeps the destination's own.
  std::optional<Paper> paper;
  // A page preset 1–8 lays the sheets out on its fixed page; 0 on the destination's printable area.
  int pagePreset = 0;
};

// The printer for a destination, and its queue or recording where it has one.
struct DestinationPrinter {
  std::unique_ptr<Printer> printer;
  PrintQueueDestination* queue = nullptr;  // a queue's jobs
  RecordingPrinter* trace = nullptr;       // a trace's operations
};

// Throws PrintError when the destination cannot be printed to (no such queue,
// no default printer, no CUPS).
DestinationPrinter makeDestinationPrinter(const PrintDestination& destination);

// Our PDF output to a CUPS queue: every sheet a job, on `page` (the queue's
// default page when empty), with the program's fonts and the given pictures.
// Throws PrintError when the queue does not exist or CUPS is missing.
std::unique_ptr<PdfPrinter> makeQueuePrinter(const std::string& queue, const std::optional<PdfPageSetup>& page,
                                             const std::string& media, PictureRasterSource& pictures,
                                             PrintQueueDestination** destination = nullptr);

// The page a PDF file's sheets are laid out on: `paper` with a file's margins; a
// preset's own paper at the resolution that makes its pixel page fill it; or A4.
PdfPageSetup pdfFilePageFor(std::optional<Paper> paper, int pagePreset);

}  // namespace tolvane::print
