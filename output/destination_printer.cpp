// SPDX-License-Identifier: MIT
#include "output/destination_printer.h"

#include "canvas/recording.h"
#include "output/pdf_destinations.h"
#include "output/system_fonts.h"
#include "pdf/pdf_printer.h"
#include "pictures/picture_raster.h"
#include "sheet/sheet_geometry.h"
#ifdef TOLVANE_HAVE_CUPS
#include "output/cups_queue.h"
#endif

namespace tolvane::print {

namespace {

#ifdef TOLVANE_HAVE_CUPS
// Lists the queues over a new connection, so a server failure here throws instead of returning
// this message. For example, queues a and b are listed as "a, b".
std::string noDefaultPrinterMessage() {
  std::string message = "既定のプリンタがありません。何も印刷しませんでした。\n";
  const std::vector<std::string> queues = CupsQueue::names();
  if (queues.empty()) return message + "プリンタがひとつもありません。--pdf でファイルに書き出せます。";
  std::string names;
  for (const std::string& queue : queues) names += (names.empty() ? "" : ", ") + queue;
  return message + "使えるプリンタ: " + names +
         "\n--printer 名前 でプリンタを選ぶか、lpoptions -d 名前 で既定のプリンタを決めてください。";
}
#else
[[noreturn]] void failWithoutCups() {
  throw PrintError(
      "このプログラムは CUPS なしで作られたため、プリンタに印刷できません。--pdf でファイルに書き出せます。");
}
#endif

// The destination pointer is borrowed from the PrintQueueDestination that the returned printer
// owns. It stays valid only as long as that printer does.
DestinationPrinter queuePrinter(const std::string& queue, std::optional<Paper> paper) {
  DestinationPrinter made;
  PrintQueueDestination* destination = nullptr;
  // No page is given, so the page setup starts from what the queue's destination supplies.
  auto printer = makeQueuePrinter(queue, std::nullopt, {}, BakedPictures::shared(), &destination);
  if (paper) {
    // The paper asked for, with the margins of the queue's default paper.
    const PaperSize& size = paperSize(*paper);
    printer->setPageSetup(printer->pageSetup().onPaper(size.height, size.width));
    // The job's media option asks the queue for the same paper the page was laid out on.
    destination->setMedia(std::string(size.media));
  }
  made.queue = destination;
  made.printer = std::move(printer);
  return made;
}

}  // namespace

// The raw pointer is stored before the destination is moved into the PdfPrinter that takes
// ownership of it. Without a page, the destination's defaultPage() is used.
std::unique_ptr<PdfPrinter> makeQueuePrinter(const std::string& queue, const std::optional<PdfPageSetup>& page,
                                             const std::string& media, PictureRasterSource& pictures,
                                             PrintQueueDestination** destination) {
#ifdef TOLVANE_HAVE_CUPS
  auto jobs = std::make_unique<PrintQueueDestination>(queue);
  jobs->setMedia(media);
  if (destination != nullptr) *destination = jobs.get();
  const PdfPageSetup setup = page ? *page : jobs->defaultPage();
  return std::make_unique<PdfPrinter>(setup, std::move(jobs), systemFonts(), pictures);
#else
  (void)queue, (void)page, (void)media, (void)pictures, (void)destination;
  failWithoutCups();
#endif
}

// An explicit paper wins. Next comes a preset tied to a paper, drawn at the resolution that fits
// the preset's page onto it. Otherwise the default PDF page is used.
PdfPageSetup pdfFilePageFor(std::optional<Paper> paper, int pagePreset) {
  if (paper) return pdfFilePage(paperSize(*paper));
  if (const auto preset = presetPageSize(pagePreset)) {
    if (const auto& presetPaper = PagePresets[std::size_t(pagePreset)].paper) {
      const PaperSize& size = paperSize(*presetPaper);
      return pdfFilePage(size, fittingDotsPerInch(size, preset->height, preset->width));
    }
  }
  return defaultPdfFilePage();
}

DestinationPrinter makeDestinationPrinter(const PrintDestination& destination) {
  using Kind = PrintDestination::Kind;
  switch (destination.kind) {
    case Kind::Trace: {
      // A trace's page is the one its sheets are laid out on.
      const PageSize page = presetPageSize(destination.pagePreset).value_or(kTracePage);
      // The trace pointer lets the caller read the recording that the printer now owns.
      auto recording = std::make_unique<RecordingPrinter>(page.height, page.width);
      DestinationPrinter made;
      made.trace = recording.get();
      made.printer = std::move(recording);
      return made;
    }
    case Kind::PdfFile: {
      DestinationPrinter made;
      made.printer =
          std::make_unique<PdfPrinter>(pdfFilePageFor(destination.paper, destination.pagePreset),
                                       std::make_unique<PdfFileDestination>(destination.target), systemFonts());
      return made;
    }
    case Kind::Printer:
      return queuePrinter(destination.target, destination.paper);
    case Kind::DefaultPrinter: {
#ifdef TOLVANE_HAVE_CUPS
      const std::string queue = CupsQueue::defaultName();
      // An empty name means CUPS has no default queue. The message lists the queues that are
      // available.
      if (queue.empty()) throw PrintError(noDefaultPrinterMessage());
      return queuePrinter(queue, std::nullopt);
#else
      failWithoutCups();
#endif
    }
  }
  // Reached only for a kind value outside the cases above.
  return {};
}

}  // namespace tolvane::print
