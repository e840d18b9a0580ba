#include "pdf_page_setup.h"

#include <cmath>

namespace tolvane::print {

namespace {

int toPixels(double points, int dotsPerInch) { return int(std::lround(points * dotsPerInch / kPointsPerInch)); }

}  // namespace

PdfPageSetup PdfPageSetup::fromPaper(double paperWidth, double paperHeight, double marginLeft, double marginTop,
                                     double marginRight, double marginBottom, int dotsPerInch) {
  PdfPageSetup page;
  page.paperWidth = paperWidth;
  page.paperHeight = paperHeight;
  page.dotsPerInch = dotsPerInch;
  page.left = toPixels(marginLeft, dotsPerInch);
  page.top = toPixels(marginTop, dotsPerInch);
  page.width = toPixels(paperWidth - marginLeft - marginRight, dotsPerInch);
  page.height = toPixels(paperHeight - marginTop - marginBottom, dotsPerInch);
  return page;
}

PdfPageSetup defaultPdfFilePage() {
  constexpr double kA4Width = 595;
  constexpr double kA4Height = 842;
  constexpr double kMargin = 10;
  return PdfPageSetup::fromPaper(kA4Width, kA4Height, kMargin, kMargin, kMargin, kMargin);
}

}  // namespace tolvane::print
