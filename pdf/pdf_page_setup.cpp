// SPDX-License-Identifier: MIT
#include "pdf/pdf_page_setup.h"

#include <algorithm>
#include <cmath>

namespace tolvane::print {

namespace {

int toPixels(double points, int dotsPerInch) { return int(std::lround(points * dotsPerInch / kPointsPerInch)); }

}  // namespace

PdfPageSetup PdfPageSetup::fromPaper(double paperHeight, double paperWidth, double marginLeft, double marginTop,
                                     double marginRight, double marginBottom, int dotsPerInch) {
  PdfPageSetup page;
  page.paperHeight = paperHeight;
  page.paperWidth = paperWidth;
  page.dotsPerInch = dotsPerInch;
  // As Qt's page layout does: margins in whole points, each rounded to pixels
  // on its own and taken off the rounded paper.
  const auto marginPixels = [dotsPerInch](double margin) { return toPixels(std::round(margin), dotsPerInch); };
  page.left = marginPixels(marginLeft);
  page.top = marginPixels(marginTop);
  page.height = toPixels(paperHeight, dotsPerInch) - page.top - marginPixels(marginBottom);
  page.width = toPixels(paperWidth, dotsPerInch) - page.left - marginPixels(marginRight);
  return page;
}

PdfPageSetup PdfPageSetup::onPaper(double otherHeight, double otherWidth) const {
  const auto points = [this](int pixels) { return std::round(pixels * kPointsPerInch / dotsPerInch); };
  const double right = points(toPixels(paperWidth, dotsPerInch) - left - width);
  const double bottom = points(toPixels(paperHeight, dotsPerInch) - top - height);
  return fromPaper(otherHeight, otherWidth, points(left), points(top), right, bottom, dotsPerInch);
}

PdfPageSetup defaultPdfFilePage() { return pdfFilePage(paperSize(Paper::A4)); }

PdfPageSetup pdfFilePage(const PaperSize& paper, int dotsPerInch) {
  return PdfPageSetup::fromPaper(paper.height, paper.width, kPdfFileMargin, kPdfFileMargin, kPdfFileMargin,
                                 kPdfFileMargin, dotsPerInch);
}

int fittingDotsPerInch(const PaperSize& paper, int pixelHeight, int pixelWidth) {
  // A lower bound from the printable area in inches; rounding to pixels may let one dot less fit, or need one more.
  const double inchesHigh = (paper.height - 2 * kPdfFileMargin) / kPointsPerInch;
  const double inchesWide = (paper.width - 2 * kPdfFileMargin) / kPointsPerInch;
  int dotsPerInch = std::max(1, int(std::max(pixelWidth / inchesWide, pixelHeight / inchesHigh)) - 1);
  const auto fits = [&](int dpi) {
    const PdfPageSetup page = pdfFilePage(paper, dpi);
    return pixelHeight <= page.height && pixelWidth <= page.width;
  };
  while (!fits(dotsPerInch)) ++dotsPerInch;
  while (dotsPerInch > 1 && fits(dotsPerInch - 1)) --dotsPerInch;
  return dotsPerInch;
}

}  // namespace tolvane::print
