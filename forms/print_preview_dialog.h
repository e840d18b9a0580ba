// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QPageLayout>
#include <memory>

#include "run/recorded_run.h"
#include "vector_pictures.h"

class QPrinter;
class QPrintPreviewWidget;

namespace Ui {
class PrintPreviewDialog;
}

namespace tolvane::forms {

// The paper a run will print on, for showing its pages as they will come out.
struct PreviewPaper {
  QPageLayout layout;
  int dotsPerInch = 0;
};

// Shows the pages of a recorded run as they will print, on their paper, with
// page turning and zoom; accepted when the user chooses to print them.
class PrintPreviewDialog final : public QDialog {
  Q_OBJECT

 public:
  PrintPreviewDialog(const print::RecordedRun& run, const PreviewPaper& paper, QWidget* parent = nullptr);
  ~PrintPreviewDialog() override;

  QPrintPreviewWidget& view();
  int currentPage() const;

 private:
  void paintPages(QPrinter* printer);
  void showPageNumber();

  const print::RecordedRun& run_;
  std::unique_ptr<Ui::PrintPreviewDialog> ui_;
  std::unique_ptr<QPrinter> printer_;
  QPrintPreviewWidget* view_ = nullptr;
  VectorPictures pictures_;  // the pictures as shapes: the pages are shown at every zoom
};

}  // namespace tolvane::forms
