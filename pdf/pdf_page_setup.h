// SPDX-License-Identifier: MIT
#pragma once

#include "canvas/paper_sizes.h"

namespace tolvane::print {

// Our PDFs' device resolution: a sheet is laid out in pixels of 1/1200 inch.
inline constexpr int kPdfDotsPerInch = 1200;
inline constexpr double kPointsPerInch = 72.0;
// The unprintable margin on every side of a PDF file's page, in points.
inline constexpr double kPdfFileMargin = 10;

// A PDF page: the paper in points and the printable area in device pixels.
struct PdfPageSetup {
  double paperHeight = 0;
  double paperWidth = 0;
  int dotsPerInch = kPdfDotsPerInch;
  // The printable area: its top-left corner on the paper and its size.
  int left = 0;
  int top = 0;
  int height = 0;
  int width = 0;

  // A paper in points with its unprintable margins, the printable area
  // rounded to device pixels as Qt's page layout rounds it (margins in whole points).
  static PdfPageSetup fromPaper(double paperHeight, double paperWidth, double marginLeft, double marginTop,
                                double marginRight, double marginBottom, int dotsPerInch = kPdfDotsPerInch);

  // Another paper with this page's margins (in whole points) and resolution.
  PdfPageSetup onPaper(double otherHeight, double otherWidth) const;

  friend bool operator==(const PdfPageSetup&, const PdfPageSetup&) = default;
};

// The page a PDF file gets: A4 portrait (842 × 595 points, as Qt states it)
// with 10-point margins, the page Qt's own PDF output used to give.
PdfPageSetup defaultPdfFilePage();
// A PDF file's page on another paper: the same margins, at the given resolution.
PdfPageSetup pdfFilePage(const PaperSize& paper, int dotsPerInch = kPdfDotsPerInch);
// The lowest whole resolution at which a page of pixelHeight × pixelWidth fits
// the printable area of pdfFilePage(paper): the largest the page can be drawn.
int fittingDotsPerInch(const PaperSize& paper, int pixelHeight, int pixelWidth);

}  // namespace tolvane::print
