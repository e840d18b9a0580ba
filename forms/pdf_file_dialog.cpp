// SPDX-License-Identifier: MIT
#include "pdf_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace tolvane::forms {

QString askForPdfFile(QWidget* parent, const QString& suggested) {
  QFileDialog dialog(parent, QStringLiteral("PDFファイルの保存先"), suggested, QStringLiteral("PDFファイル (*.pdf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The name gets its suffix before the dialog checks for an existing file, so a
  // name typed without it is confirmed before an old PDF is replaced too.
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return withPdfSuffix(dialog.selectedFiles().constFirst());
}

QString withPdfSuffix(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  return path + QStringLiteral(".pdf");
}

}  // namespace tolvane::forms
