// SPDX-License-Identifier: MIT
#include "pdf/pdf_page_setup.h"

#include <algorithm>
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

PdfPageSetup PdfPageSetup::onPaper(double otherWidth, double otherHeight) const {
  const auto points = [this](int pixels) { return std::round(pixels * kPointsPerInch / dotsPerInch); };
  const double right = points(toPixels(paperWidth, dotsPerInch) - left - width);
  const double bottom = points(toPixels(paperHeight, dotsPerInch) - top - height);
  return fromPaper(otherWidth, otherHeight, points(left), points(top), right, bottom, dotsPerInch);
}

PdfPageSetup defaultPdfFilePage() { return pdfFilePage(paperSize(Paper::A4)); }

PdfPageSetup pdfFilePage(const PaperSize& paper, int dotsPerInch) {
  return PdfPageSetup::fromPaper(paper.width, paper.height, kPdfFileMargin, kPdfFileMargin, kPdfFileMargin,
                                 kPdfFileMargin, dotsPerInch);
}

int fittingDotsPerInch(const PaperSize& paper, int pixelWidth, int pixelHeight) {
  // A lower bound from the printable area in inches; rounding to pixels may let one dot less fit, or need one more.
  const double inchesWide = (paper.width - 2 * kPdfFileMargin) / kPointsPerInch;
  const double inchesHigh = (paper.height - 2 * kPdfFileMargin) / kPointsPerInch;
  int dotsPerInch = std::max(1, int(std::max(pixelWidth / inchesWide, pixelHeight / inchesHigh)) - 1);
  const auto fits = [&](int dpi) {
    const PdfPageSetup page = pdfFilePage(paper, dpi);
    return pixelWidth <= page.width && pixelHeight <= page.height;
  };
  while (!fits(dotsPerInch)) ++dotsPerInch;
  while (dotsPerInch > 1 && fits(dotsPerInch - 1)) --dotsPerInch;
  return dotsPerInch;
}

}  // namespace tolvane::print
