// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <cstdlib>

#include "canvas/canvas.h"
#include "pdf/pdf_page_setup.h"
#include "qt/painter_canvas.h"
#include "support/pdf_tools.h"

// Pages of our PDF output against the same pages drawn by the painter onto a
// PDF of Qt's own making, both rendered by the same renderer.
namespace test_support {

// A printer that draws every sheet through the painter canvas onto a PDF of
// Qt's own making, on the same paper with the same margins and resolution.
class QtPdfPrinter final : public tolvane::print::Printer {
 public:
  QtPdfPrinter(const QString& path, const tolvane::print::PdfPageSetup& page) : page_(page), writer_(path) {
    writer_.setResolution(page.dotsPerInch);
    const double margin = tolvane::print::kPdfFileMargin;
    writer_.setPageLayout(QPageLayout(
        QPageSize(QSizeF(page.paperWidth, page.paperHeight), QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(margin, margin, margin, margin), QPageLayout::Point));
  }
  int PageHeight() const override { return page_.height; }
  int PageWidth() const override { return page_.width; }
  void BeginDoc() override {
    painter_.begin(&writer_);
    canvas_.setPainter(&painter_);
  }
  void NewPage() override { writer_.newPage(); }
  void EndDoc() override { painter_.end(); }
  tolvane::print::Canvas& canvas() override { return canvas_; }

 private:
  tolvane::print::PdfPageSetup page_;
  QPdfWriter writer_;
  QPainter painter_;
  tolvane::print::PainterCanvas canvas_{&painter_};
};

enum class Renderer { Poppler, Ghostscript };

constexpr int kCompareDpi = 100;

// Page `page` (from 1) of the PDF in grey at kCompareDpi, as the renderer draws it; null when it fails.
inline QImage renderPage(Renderer renderer, const QString& pdf, const QString& stem, int page = 1) {
  const QString number = QString::number(page);
  const QString png = stem + QStringLiteral(".png");
  const bool ran = renderer == Renderer::Poppler
                       ? runTool(QStringLiteral("pdftoppm"),
                                 {QStringLiteral("-r"), QString::number(kCompareDpi), QStringLiteral("-gray"),
                                  QStringLiteral("-png"), QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                  QStringLiteral("-singlefile"), pdf, stem})
                             .ran
                       : runTool(QStringLiteral("gs"),
                                 {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                  QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=pnggray"),
                                  QStringLiteral("-r%1").arg(kCompareDpi), QStringLiteral("-dTextAlphaBits=4"),
                                  QStringLiteral("-dGraphicsAlphaBits=4"),
                                  // Every image smoothed, as poppler and Qt draw them: Qt's own PDFs do not ask for it.
                                  QStringLiteral("-dDOINTERPOLATE"), QStringLiteral("-dFirstPage=") + number,
                                  QStringLiteral("-dLastPage=") + number, QStringLiteral("-sOutputFile=") + png, pdf})
                             .ran;
  if (!ran) return {};
  return QImage(png).convertToFormat(QImage::Format_Grayscale8);
}

// Pixels of `a` that are dark (or light) where nothing within one pixel of `b`
// is: the drawings differ, not just their anti-aliased edges.
inline int differingPixels(const QImage& a, const QImage& b) {
  constexpr int kTolerance = 96;
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const int value = a.constScanLine(y)[x];
      bool matched = false;
      for (int dy = -1; dy <= 1 && !matched; ++dy) {
        for (int dx = -1; dx <= 1 && !matched; ++dx) {
          const int yy = y + dy;
          const int xx = x + dx;
          if (yy < 0 || xx < 0 || yy >= b.height() || xx >= b.width()) continue;
          matched = std::abs(b.constScanLine(yy)[xx] - value) <= kTolerance;
        }
      }
      if (!matched) ++count;
    }
  }
  return count;
}

}  // namespace test_support
