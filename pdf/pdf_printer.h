// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "pdf/pdf_canvas.h"
#include "pdf/pdf_font.h"
#include "pdf/pdf_page_setup.h"
#include "pictures/picture_raster.h"

namespace tolvane::print {

class PdfDocument;

// Where PDF documents go: a file, or a print queue. A document's bytes come
// in order through write() as they are made, then finish() completes it, or
// discard() drops it.
class PdfDestination {
 public:
  virtual ~PdfDestination() = default;
  // True when every sheet is a document of its own (a print job); otherwise a
  // whole run is one document (a file).
  virtual bool documentPerSheet() const = 0;
  // Throws PrintError when the bytes cannot be taken.
  virtual void write(std::string_view bytes) = 0;
  // Throws PrintError when the document cannot be completed; it is dropped then.
  virtual void finish(const std::string& title) = 0;
  // The document in progress will not be completed: nothing of it stays.
  virtual void discard() noexcept = 0;
};

// The PDF printer: sheets drawn on a PdfCanvas become pages of PDF documents,
// which go to the destination.
class PdfPrinter final : public Printer, private PdfCanvas::Resources {
 public:
  // With the program's own pictures, as rendered at build time.
  PdfPrinter(const PdfPageSetup& page, std::unique_ptr<PdfDestination> destination, FontFinder& fonts);
  PdfPrinter(const PdfPageSetup& page, std::unique_ptr<PdfDestination> destination, FontFinder& fonts,
             PictureRasterSource& pictures);
  ~PdfPrinter() override;

  const PdfPageSetup& pageSetup() const { return page_; }
  void setPageSetup(const PdfPageSetup& page) { page_ = page; }
  PdfDestination& destination() { return *destination_; }
  // Whether the documents are tagged: each problem and answer a paragraph of
  // the structure tree that reads as its text (on by default).
  void setTagged(bool tagged) { canvas_.setTagged(tagged); }

  int PageHeight() const override { return page_.height; }
  int PageWidth() const override { return page_.width; }

  void beginRun(const std::string& title) override;
  void endRun() override;
  void abortRun() override;
  void BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  Canvas& canvas() override { return canvas_; }

 private:
  struct Document;

  FontRef font(std::string_view requestedName) override;
  void usePicture(PictureId picture) override;
  std::optional<char> usePictureGlyph(PictureId picture, int height, int width) override;

  void startDocument();
  void finishDocument();
  // The fonts, page tree, catalog and cross-reference table, then the destination's finish().
  void writeDocumentEnd();
  void dropDocument();
  void startPage();
  void finishPage();
  void checkFonts();

  PdfPageSetup page_;
  std::unique_ptr<PdfDestination> destination_;
  FontFinder& fontFinder_;
  PictureRasterSource& pictures_;
  PdfCanvas canvas_{*this};
  std::unique_ptr<Document> document_;
  std::string title_;
  bool inRun_ = false;
  bool sheetOpen_ = false;

  // Fonts loaded once per printer, numbered from 1 in load order; their
  // shaping results stay cached with them from one document to the next.
  std::map<std::string, FontRef, std::less<>> fontsByName_;
  struct LoadedFont {
    FontFile file;
    std::unique_ptr<PdfFont> font;
  };
  std::vector<LoadedFont> fonts_;
};

}  // namespace tolvane::print
