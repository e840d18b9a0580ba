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
  // As Qt's page layout does: margins in whole points, each rounded to pixels
  // on its own and taken off the rounded paper.
  const auto marginPixels = [dotsPerInch](double margin) { return toPixels(std::round(margin), dotsPerInch); };
  page.left = marginPixels(marginLeft);
  page.top = marginPixels(marginTop);
  page.width = toPixels(paperWidth, dotsPerInch) - page.left - marginPixels(marginRight);
  page.height = toPixels(paperHeight, dotsPerInch) - page.top - marginPixels(marginBottom);
  return page;
}

PdfPageSetup defaultPdfFilePage() {
  constexpr double kA4Width = 595;
  constexpr double kA4Height = 842;
  constexpr double kMargin = 10;
  return PdfPageSetup::fromPaper(kA4Width, kA4Height, kMargin, kMargin, kMargin, kMargin);
}

}  // namespace tolvane::print
