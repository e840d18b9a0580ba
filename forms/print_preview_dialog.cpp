// SPDX-License-Identifier: MIT
#include "print_preview_dialog.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include "qt/painter_canvas.h"
#include "ui_print_preview_dialog.h"

namespace tolvane::forms {

namespace {

// Each zoom step enlarges or reduces by this factor, as Qt's own preview does.
constexpr qreal kZoomStep = 1.25;

}  // namespace

// run_ is a reference, so the run must outlive the dialog.
PrintPreviewDialog::PrintPreviewDialog(const print::RecordedRun& run, const PreviewPaper& paper, QWidget* parent)
    : QDialog(parent),
      run_(run),
      ui_(std::make_unique<Ui::PrintPreviewDialog>()),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  ui_->setupUi(this);
  setWindowTitle(run.title.empty() ? QStringLiteral("印刷プレビュー")
                                   : QStringLiteral("印刷プレビュー — %1").arg(QString::fromStdString(run.title)));
  // The preview's own printer: the destination's paper and resolution, so that
  // the recorded pixels land where they will print. It never prints.
  printer_->setOutputFormat(QPrinter::PdfFormat);
  // With full page off, the painter's origin is the printable area's corner, inside the layout's
  // margins, as on the real printer.
  printer_->setFullPage(false);
  printer_->setPageLayout(paper.layout);
  printer_->setResolution(paper.dotsPerInch);

  // The widget belongs to the page area. The printer it previews on is owned here.
  view_ = new QPrintPreviewWidget(printer_.get(), ui_->pageArea);
  view_->setObjectName(QStringLiteral("pages"));
  view_->setAccessibleName(QStringLiteral("印刷されるページ"));
  ui_->pageLayout->addWidget(view_);
  // The widget asks for the pages again each time it updates its preview. paintPages then redraws
  // every page from the recording.
  connect(view_, &QPrintPreviewWidget::paintRequested, this, &PrintPreviewDialog::paintPages);
  connect(view_, &QPrintPreviewWidget::previewChanged, this, &PrintPreviewDialog::showPageNumber);

  // Turning a page scrolls to it without telling previewChanged.
  connect(ui_->previousPage, &QToolButton::clicked, this, [this] {
    // The buttons are disabled at the first and last pages, so a step never leaves the run's
    // pages.
    view_->setCurrentPage(view_->currentPage() - 1);
    showPageNumber();
  });
  connect(ui_->nextPage, &QToolButton::clicked, this, [this] {
    view_->setCurrentPage(view_->currentPage() + 1);
    showPageNumber();
  });
  // Zooming in by 1.25 and then out by 1.25 returns to the same scale.
  connect(ui_->zoomIn, &QToolButton::clicked, this, [this] { view_->zoomIn(kZoomStep); });
  connect(ui_->zoomOut, &QToolButton::clicked, this, [this] { view_->zoomOut(kZoomStep); });
  connect(ui_->fitWidth, &QToolButton::clicked, view_, &QPrintPreviewWidget::fitToWidth);
  connect(ui_->fitPage, &QToolButton::clicked, view_, &QPrintPreviewWidget::fitInView);

  // Accepting returns Accepted from exec(), which the controller takes as "print". Closing or
  // Escape rejects.
  QPushButton* print = ui_->buttons->addButton(QStringLiteral("印刷"), QDialogButtonBox::AcceptRole);
  print->setObjectName(QStringLiteral("printButton"));
  QPushButton* close = ui_->buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("closeButton"));
  connect(ui_->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(ui_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  print->setDefault(true);
  print->setFocus();

  // The mode and fit are set before the first updatePreview(), so the first page appears whole at
  // once.
  view_->setViewMode(QPrintPreviewWidget::SinglePageView);
  view_->fitInView();
  view_->updatePreview();
  // This runs once the first paint is done, so the count and button states match the pages.
  showPageNumber();

  // Two thirds of the screen: a whole page readable without zooming.
  if (const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen()) {
    const QSize available = screen->availableSize();
    resize(available.width() * 2 / 3, available.height() * 5 / 6);
  }
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

QPrintPreviewWidget& PrintPreviewDialog::view() { return *view_; }

int PrintPreviewDialog::currentPage() const { return view_->currentPage(); }

// All sheets' pages are painted as one document in run order. Only pages after the first open a
// new page.
void PrintPreviewDialog::paintPages(QPrinter* printer) {
  QPainter painter(printer);
  print::PainterCanvas canvas(&painter);
  canvas.setPictureDrawer(
      [this](QPainter& on, const QRectF& rect, print::PictureId id) { pictures_.draw(on, rect, id); });
  bool first = true;
  for (const print::RecordedRun::Sheet& sheet : run_.sheets) {
    for (const std::vector<print::TraceOp>& page : sheet.pages) {
      if (!first) {
        printer->newPage();
        // A new page resets what the canvas had set on the painter.
        canvas.setPainter(&painter);
      }
      first = false;
      print::drawRecordedPage(canvas, page);
    }
  }
}

// The page number counts from 1. On page 1 of 3, "previous" is disabled and "next" is enabled.
void PrintPreviewDialog::showPageNumber() {
  const int pages = view_->pageCount();
  const int current = view_->currentPage();
  ui_->pageNumber->setText(QStringLiteral("%1 / %2 ページ").arg(current).arg(pages));
  ui_->previousPage->setEnabled(current > 1);
  ui_->nextPage->setEnabled(current < pages);
}

}  // namespace tolvane::forms
