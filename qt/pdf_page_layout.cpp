// SPDX-License-Identifier: MIT
#include <QPageLayout>
#include <QRect>
#include <QRectF>

#include "qt/pdf_page_layout.h"

namespace tolvane::print {

PdfPageSetup pdfPageSetupFromLayout(const QPageLayout& layout, int dotsPerInch) {
  PdfPageSetup page;
  // The paper size is in points for the whole sheet. The printable area below is in device pixels
  // at dotsPerInch, and its left and top give the margins.
  const QRectF paper = layout.fullRectPoints();
  page.paperWidth = paper.width();
  page.paperHeight = paper.height();
  page.dotsPerInch = dotsPerInch;
  const QRect printable = layout.paintRectPixels(dotsPerInch);
  page.left = printable.left();
  page.top = printable.top();
  page.width = printable.width();
  page.height = printable.height();
  return page;
}

}  // namespace tolvane::print
