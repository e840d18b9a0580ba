// SPDX-License-Identifier: MIT
#pragma once

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "qt/painter_canvas.h"

namespace tolvane::print {

class PictureCache;
class PdfPrinter;

// The printer the user chooses in the printer set-up: a print queue with its
// paper, or a PDF file. On a print queue every BeginDoc/EndDoc pair is a job of
// one page; when the destination is a PDF file, every sheet of a run becomes a
// page of the one file, which endRun finishes. The pages are made by our own
// PDF output; the QPrinter only holds the choice (where libcups is missing at
// build time, print queues are printed through the QPrinter itself). Every
// failure throws PrintError with a message for the user.
class QtPrinter final : public Printer {
 public:
  struct PdfFile {
    QString path;
  };
  struct PrintQueue {
    QString name;
  };

  // The system's default printer; with no printer installed, BeginDoc throws.
  QtPrinter();
  explicit QtPrinter(PictureCache& pictures);
  explicit QtPrinter(const PdfFile& file);
  QtPrinter(const PdfFile& file, PictureCache& pictures);
  // Throws PrintError when the queue does not exist.
  explicit QtPrinter(const PrintQueue& queue);
  QtPrinter(const PrintQueue& queue, PictureCache& pictures);
  ~QtPrinter() override;

  QtPrinter(const QtPrinter&) = delete;
  QtPrinter& operator=(const QtPrinter&) = delete;

  // For the printer set-up; changes take effect from the next BeginDoc.
  QPrinter& qprinter() { return printer_; }
  void setPdfFile(const QString& path);
  void setPrintQueue(const QString& name);
  void setPageSize(const QPageSize& size);
  void setResolution(int dotsPerInch);
  // A CUPS job option for the jobs sent to a print queue, such as
  // ("pdftops-renderer", "pdftocairo"); a PDF file ignores it.
  void setQueueOption(const QString& name, const QString& value);

  // Printable area in device pixels, the painter's coordinates on the page.
  int PageHeight() const override;
  int PageWidth() const override;

  void beginRun(const std::string& title) override;
  void endRun() override;
  // Discards the job in progress; a PDF file left half-written is removed.
  void abortRun() override;
  void BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  Canvas& canvas() override;

  bool isPrinting() const { return painter_.isActive() || (pdf_ != nullptr && sheetOpen_); }
  bool writesPdfFile() const { return printer_.outputFormat() == QPrinter::PdfFormat; }
  // The jobs the print queue accepted in the last finished run, in order; empty for a PDF file.
  const std::vector<int>& lastJobIds() const { return lastJobIds_; }

  // Whether the system knows of any print queue, and their names.
  static bool printerAvailable();
  static QStringList printerNames();

 private:
  void init();
  // Whether the pages go through our own PDF output rather than a QPainter on the QPrinter.
  bool printsThroughPdf() const;
  std::unique_ptr<PdfPrinter> makePdfPrinter() const;
  void checkDestination() const;
  void beginPainting();
  void endPainting();

  QPrinter printer_{QPrinter::HighResolution};
  QPainter painter_;
  PainterCanvas canvas_;
  PictureCache& pictures_;
  std::unique_ptr<PdfPrinter> pdf_;  // the run in progress on our PDF output
  std::string title_;
  bool inRun_ = false;
  bool sheetOpen_ = false;
  std::vector<int> lastJobIds_;
};

}  // namespace tolvane::print
