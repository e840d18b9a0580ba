// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QList>
#include <QPageSize>
#include <QString>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvane::print {
class QtPrinter;
}

namespace tolvane::forms {

// The printer set-up: which print queue, or which PDF file, the worksheets go
// to, and on what paper. It only chooses; nothing prints until a category
// button is clicked, so it has no copies, no page range and no button that
// reads 印刷. The printer changes only when the user confirms with OK.
class PrinterSetupDialog final : public QDialog {
  Q_OBJECT

 public:
  // Opens with the printer's current choice, or the system's default queue.
  explicit PrinterSetupDialog(print::QtPrinter& printer, QWidget* parent = nullptr);

  // Sets the printer to the choice and closes; stays open, saying why, when the choice cannot be used.
  void accept() override;

  // The choice in the controls; for a PDF file, queue() is empty.
  bool pdfChosen() const;
  QString queue() const;
  QString pdfFile() const;
  QPageSize paper() const;

  // The papers offered for a PDF file, in the order listed.
  static QList<QPageSize> pdfPapers();
  // How a paper is listed: its usual Japanese name and its size in millimetres.
  static QString paperLabel(const QPageSize& paper);

 private:
  void listDestinations();
  void destinationChanged();
  void listPapers(const QPageSize& wanted);
  void browseForPdfFile();
  // Why the choice cannot be used; empty when it can.
  QString problemWithChoice() const;
  void showProblem(const QString& problem);

  print::QtPrinter& printer_;
  QComboBox* destination_;
  QLineEdit* fileName_;
  QPushButton* browse_;
  QComboBox* paper_;
  QLabel* problem_;
  QDialogButtonBox* buttons_;
  QList<QPageSize> papers_;  // the papers in paper_, in its order
};

// Runs the dialog modally over `parent`; true when the user confirmed a choice.
bool runPrinterSetupDialog(print::QtPrinter& printer, QWidget* parent);

}  // namespace tolvane::forms
