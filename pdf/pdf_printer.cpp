// SPDX-License-Identifier: MIT
#include "pdf/pdf_printer.h"

#include "canvas/font_names.h"
#include "core/version.h"
#include "pdf/deflate.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_font.h"
#include "pdf/picture_font.h"
#include "pdf/structure_tree.h"

namespace tolvane::print {

namespace {

// Marked noreturn so callers need no value after it; the detail goes inside the message's
// parentheses, followed by the Debian font packages to install.
[[noreturn]] void failForFonts(std::string_view detail) {
  throw PrintError(
      "ワークシートの文字を描ける日本語フォントがありません（" + std::string(detail) +
      "）。何も印刷しませんでした。\nDebian では次のパッケージを入れてください: " + std::string(kFontPackages));
}

}  // namespace

// The document in progress: its objects so far and what its pages use.
struct PdfPrinter::Document {
  // The PdfDocument's sink forwards each batch of bytes straight to the destination, so a long
  // document is written out as its pages finish and is not held whole.
  explicit Document(PdfDestination& destination)
      : pdf([&destination](std::string_view bytes) { destination.write(bytes); }) {}

  PdfDocument pdf;
  // Members start in declaration order after pdf, and a fresh PdfDocument numbers from 1, so these
  // four fixed objects get 1 to 4; writeDocumentEnd adds each of them before finish().
  int catalogId = pdf.reserveObject();
  int pagesId = pdf.reserveObject();
  int resourcesId = pdf.reserveObject();
  int infoId = pdf.reserveObject();
  std::vector<int> pageIds;
  std::string mediaBox;                         // the first page's, which the page tree states
  std::array<int, kPictureCount> pictureIds{};  // 0 while unused
  PictureFont pictureFont;
  // Ids stay 0 until writeDocumentEnd reserves them; the map keeps the /Font entries in
  // font-number order.
  std::map<int, int> fontIds;  // font number → object
  // Declared after pdf because it is built from it; moving it above pdf would hand it an
  // unconstructed document.
  StructureTree structure{pdf};
};

PdfPrinter::PdfPrinter(const PdfPageSetup& page, std::unique_ptr<PdfDestination> destination, FontFinder& fonts)
    : PdfPrinter(page, std::move(destination), fonts, BakedPictures::shared()) {}

PdfPrinter::PdfPrinter(const PdfPageSetup& page, std::unique_ptr<PdfDestination> destination, FontFinder& fonts,
                       PictureRasterSource& pictures)
    : page_(page), destination_(std::move(destination)), fontFinder_(fonts), pictures_(pictures) {}

PdfPrinter::~PdfPrinter() { dropDocument(); }

// A cached name still records its font number in the open document, with a placeholder id, so only
// fonts this document uses are written; try_emplace keeps an id already set.
PdfCanvas::Resources::FontRef PdfPrinter::font(std::string_view requestedName) {
  if (const auto found = fontsByName_.find(requestedName); found != fontsByName_.end()) {
    if (document_) document_->fontIds.try_emplace(found->second.number, 0);
    return found->second;
  }
  const std::optional<FontFile> file = fontFinder_.find(requestedName);
  if (!file) failForFonts(requestedName);
  FontRef ref;
  // Names that find the same face (same path, same data buffer, same index) share one PdfFont and
  // number, so their glyphs go into one subset. Numbers are 1-based positions in fonts_.
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    const FontFile& loaded = fonts_[i].file;
    if (loaded.path == file->path && loaded.data.data() == file->data.data() && loaded.index == file->index) {
      ref = {fonts_[i].font.get(), int(i) + 1};
      break;
    }
  }
  if (ref.font == nullptr) {
    // PdfFont's constructor throws PrintError on an unreadable file, so fonts_ gains an entry only
    // for a font that loaded.
    fonts_.push_back({*file, std::make_unique<PdfFont>(*file)});
    ref = {fonts_.back().font.get(), int(fonts_.size())};
  }
  fontsByName_.emplace(std::string(requestedName), ref);
  if (document_) document_->fontIds.try_emplace(ref.number, 0);
  return ref;
}

// Needs an open document. The image stream is written at the picture's first use only; later calls
// find its id and return.
void PdfPrinter::usePicture(PictureId picture) {
  int& id = document_->pictureIds[std::size_t(picture)];
  if (id != 0) return;
  id = document_->pdf.reserveObject();
  const PictureRaster& raster = pictures_.raster(picture);
  std::string entries = "/Type /XObject /Subtype /Image /Width ";
  pdf::appendInt(entries, raster.width);
  entries += " /Height ";
  pdf::appendInt(entries, raster.height);
  entries += " /ColorSpace /DeviceGray /BitsPerComponent 8 /Interpolate true";
  document_->pdf.addDeflatedStream(id, entries, raster.deflated);
}

// When the picture font gives no code, the picture is not registered and no image is written.
std::optional<char> PdfPrinter::usePictureGlyph(PictureId picture, int height, int width) {
  const std::optional<char> code = document_->pictureFont.code(picture, height, width);
  if (code) usePicture(picture);
  return code;
}

// Loading through font() fills the name cache before any page, so later lookups during drawing do
// not fail midway.
void PdfPrinter::checkFonts() {
  // Every font the sheets use must draw every character they will print, before any page is made.
  // A file that cannot be read or parsed is named in the same message.
  for (const auto& [name, characters] : sheetFontCharacters()) {
    FontRef ref;
    try {
      ref = font(name);
    } catch (const PrintError& error) {
      std::string_view detail = error.what();
      // Drops the trailing 。 so the message fits inside failForFonts' parentheses; e.g.
      // "…を読み込めません（path）。" loses only its final 。.
      if (detail.ends_with("。")) detail.remove_suffix(std::string_view("。").size());
      failForFonts(detail);
    }
    if (!ref.font->canDraw(characters) || !ref.font->drawsOutlines(characters))
      failForFonts("フォント「" + ref.font->family() + "」に描けない文字があります（" + ref.font->path() + "）");
  }
}

void PdfPrinter::startDocument() { document_ = std::make_unique<Document>(*destination_); }

// If the end cannot be written, the destination is told to discard the partial file before the
// error is passed on.
void PdfPrinter::finishDocument() {
  try {
    writeDocumentEnd();
  } catch (...) {
    dropDocument();
    throw;
  }
  // Reset directly: dropDocument would call discard on the file just finished.
  document_.reset();
}

void PdfPrinter::writeDocumentEnd() {
  Document* document = document_.get();
  PdfDocument& pdf = document->pdf;

  std::string resources = "<< /ProcSet [/PDF /Text /ImageB]";
  resources += " /Font <<";
  int pictureFontId = 0;
  if (!document->pictureFont.empty()) {
    pictureFontId = pdf.reserveObject();
    resources += " /D ";
    pdf::appendReference(resources, pictureFontId);
  }
  // Font objects are reserved only now, after every page, so fonts first used on the last page are
  // still listed; the ids written back here are the ones each font is written under.
  for (auto& [number, id] : document->fontIds) {
    id = pdf.reserveObject();
    pdf::appendNamedReference(resources, "F", number, id);
  }
  resources += " >> /XObject <<";
  for (int i = 0; i < kPictureCount; ++i) {
    if (const int id = document->pictureIds[std::size_t(i)]; id != 0) pdf::appendNamedReference(resources, "P", i, id);
  }
  resources += " >> >>";
  pdf.addObject(document->resourcesId, resources);
  // Font numbers are 1-based, hence number - 1.
  for (const auto& [number, id] : document->fontIds) fonts_[std::size_t(number - 1)].font->write(pdf, id);
  if (pictureFontId != 0) document->pictureFont.write(pdf, pictureFontId, document->pictureIds);

  // Pages share the page tree's resources and its MediaBox, which is the first page's; finishPage
  // gives a page of another size its own.
  std::string pages = "<< /Type /Pages /Count ";
  pdf::appendInt(pages, static_cast<std::int64_t>(document->pageIds.size()));
  pages += " /Kids [";
  for (const int id : document->pageIds) {
    pdf::appendReference(pages, id);
    pages += ' ';
  }
  pages += "] /MediaBox ";
  pages += document->mediaBox;
  pages += " /Resources ";
  pdf::appendReference(pages, document->resourcesId);
  pages += " >>";
  pdf.addObject(document->pagesId, pages);

  std::string catalog = "<< /Type /Catalog /Pages ";
  pdf::appendReference(catalog, document->pagesId);
  catalog += " /Lang (ja)";
  // A structure root id of 0 means nothing was tagged, and the catalog then claims no marked
  // content.
  if (const int structureRootId = document->structure.finish(); structureRootId != 0) {
    catalog += " /MarkInfo << /Marked true >> /StructTreeRoot ";
    pdf::appendReference(catalog, structureRootId);
    catalog += " /ViewerPreferences << /DisplayDocTitle true >>";
  }
  catalog += " >>";
  pdf.addObject(document->catalogId, catalog);

  std::string info = "<< /Title ";
  pdf::appendTextString(info, title_.empty() ? std::string("Tolvane") : title_);
  const std::string maker = "Tolvane " + std::string(kVersion);
  info += " /Creator ";
  pdf::appendTextString(info, maker);
  info += " /Producer ";
  pdf::appendTextString(info, maker);
  info += " >>";
  pdf.addObject(document->infoId, info);

  // finish() returns the bytes the sink has not received yet plus the cross-reference stream; the
  // destination is finished only after they are written.
  destination_->write(pdf.finish(document->catalogId, document->infoId));
  destination_->finish(title_);
}

// Fonts are checked once for the whole run; BeginDoc checks them again only outside a run.
void PdfPrinter::beginRun(const std::string& title) {
  dropDocument();
  title_ = title;
  inRun_ = true;
  sheetOpen_ = false;
  checkFonts();
}

void PdfPrinter::endRun() {
  inRun_ = false;
  sheetOpen_ = false;
  if (document_) finishDocument();
}

void PdfPrinter::abortRun() {
  inRun_ = false;
  sheetOpen_ = false;
  dropDocument();
}

// Only a started document is discarded; the destructor also ends here, abandoning an unfinished
// file.
void PdfPrinter::dropDocument() {
  if (document_) destination_->discard();
  document_.reset();
}

void PdfPrinter::BeginDoc() {
  if (!inRun_) checkFonts();
  // Within a run one document collects every sheet until endRun, unless the destination wants a
  // document per sheet.
  if (!document_) startDocument();
  startPage();
  sheetOpen_ = true;
}

void PdfPrinter::NewPage() {
  if (!sheetOpen_) return;
  finishPage();
  startPage();
}

void PdfPrinter::EndDoc() {
  if (!sheetOpen_) return;
  sheetOpen_ = false;
  finishPage();
  // Outside a run each sheet is its own document.
  if (!inRun_ || destination_->documentPerSheet()) finishDocument();
}

void PdfPrinter::startPage() {
  // Nine decimals: four would put the far corner of a page at, say, 592 dpi a point off.
  constexpr int kMatrixDecimals = 9;
  // Maps device pixels (y down from the printable area's corner) to points (y up from the paper's
  // bottom). At 1200 dpi, scale = 0.06; left 167 px gives 10.02, and top 167 px on 842-point paper
  // gives 842 − 10.02 = 831.98.
  const double scale = kPointsPerInch / page_.dotsPerInch;
  std::string matrix;
  pdf::appendReal(matrix, scale, kMatrixDecimals);
  matrix += " 0 0 ";
  pdf::appendReal(matrix, -scale, kMatrixDecimals);
  matrix += ' ';
  pdf::appendReal(matrix, page_.left * scale, kMatrixDecimals);
  matrix += ' ';
  pdf::appendReal(matrix, page_.paperHeight - page_.top * scale, kMatrixDecimals);
  matrix += " cm\n";
  canvas_.beginPage(matrix);
}

void PdfPrinter::finishPage() {
  PdfDocument& pdf = document_->pdf;
  // The contents stream is written at once, and the page object is reserved after it.
  const int contentsId = pdf.reserveObject();
  pdf.addStream(contentsId, {}, canvas_.takeContent());
  const int pageId = pdf.reserveObject();
  std::string page = "<< /Type /Page /Parent ";
  pdf::appendReference(page, document_->pagesId);
  // The size and the resources come from the page tree; a page of another size states its own.
  std::string mediaBox = "[0 0 ";
  pdf::appendReal(mediaBox, page_.paperWidth);
  mediaBox += ' ';
  pdf::appendReal(mediaBox, page_.paperHeight);
  mediaBox += ']';
  if (document_->mediaBox.empty()) document_->mediaBox = mediaBox;
  if (mediaBox != document_->mediaBox) page += " /MediaBox " + mediaBox;
  page += " /Contents ";
  pdf::appendReference(page, contentsId);
  // A negative key means the page has no marked content and gets no /StructParents.
  if (const int key = document_->structure.addPage(pageId, canvas_.markedRoles()); key >= 0) {
    page += " /StructParents ";
    pdf::appendInt(page, key);
  }
  page += " >>";
  pdf.addObject(pageId, page);
  document_->pageIds.push_back(pageId);
}

}  // namespace tolvane::print
