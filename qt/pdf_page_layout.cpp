#include <QPageLayout>
#include <QRect>
#include <QRectF>

#include "pdf/pdf_page_setup.h"

namespace tolvane::print {

// Kept apart from the rest of the page set-up: it is the only part that needs Qt Gui.
PdfPageSetup PdfPageSetup::fromLayout(const QPageLayout& layout, int dotsPerInch) {
  PdfPageSetup page;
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
