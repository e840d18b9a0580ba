// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace tolvane::forms {

// Qt's save dialog for a PDF file, opening on `suggested`; empty when the user
// cancelled. A name chosen without a suffix comes back with ".pdf".
QString askForPdfFile(QWidget* parent, const QString& suggested);

// `path` with ".pdf" added when it has no suffix; empty stays empty.
QString withPdfSuffix(const QString& path);

}  // namespace tolvane::forms
