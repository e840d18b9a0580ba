#pragma once

#include <QString>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdf/pdf_canvas.h"
#include "pdf/pdf_font.h"
#include "pdf/pdf_page_setup.h"
#include "pictures/picture_raster.h"
#include "canvas/canvas.h"

namespace tolvane::print {

class PdfDocument;

// Where finished PDF documents go: a file, or a print queue.
class PdfDestination {
 public:
  virtual ~PdfDestination() = default;
  // True when every sheet is a document of its own (a print job); otherwise a
  // whole run is one document (a file).
  virtual bool documentPerSheet() const = 0;
  // Takes a complete document. Throws PrintError when it cannot.
  virtual void deliver(const std::string& pdf, const QString& title) = 0;
};

// The PDF printer: sheets drawn on a PdfCanvas become pages of PDF documents,
// which go to the destination.
class PdfPrinter final : public Printer, private PdfCanvas::Resources {
 public:
  // With the application's own pictures, as rendered at build time.
  PdfPrinter(const PdfPageSetup& page, std::unique_ptr<PdfDestination> destination);
  PdfPrinter(const PdfPageSetup& page, std::unique_ptr<PdfDestination> destination, PictureRasterSource& pictures);
  ~PdfPrinter() override;

  const PdfPageSetup& pageSetup() const { return page_; }
  void setPageSetup(const PdfPageSetup& page) { page_ = page; }
  PdfDestination& destination() { return *destination_; }

  int PageHeight() const override { return page_.height; }
  int PageWidth() const override { return page_.width; }

  void beginRun(const QString& title) override;
  void endRun() override;
  void abortRun() override;
  void BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  Canvas& canvas() override { return canvas_; }

 private:
  struct Document;

  FontRef font(const QString& requestedName) override;
  void usePicture(PictureId picture) override;

  void startDocument();
  void finishDocument();
  void startPage();
  void finishPage();
  void checkFonts();

  PdfPageSetup page_;
  std::unique_ptr<PdfDestination> destination_;
  PictureRasterSource& pictures_;
  PdfCanvas canvas_{*this};
  std::unique_ptr<Document> document_;
  QString title_;
  bool inRun_ = false;
  bool sheetOpen_ = false;

  // Fonts loaded once per printer, numbered from 1 in load order; their
  // shaping results stay cached with them from one document to the next.
  std::map<QString, FontRef> fontsByName_;
  struct LoadedFont {
    FontFile file;
    std::unique_ptr<PdfFont> font;
  };
  std::vector<LoadedFont> fonts_;
};

}  // namespace tolvane::print
