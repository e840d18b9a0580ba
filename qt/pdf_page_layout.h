// SPDX-License-Identifier: MIT
#pragma once

#include "pdf/pdf_page_setup.h"

class QPageLayout;

namespace tolvane::print {

// The PDF page of a Qt page layout (the print dialog's choice) at the given resolution.
PdfPageSetup pdfPageSetupFromLayout(const QPageLayout& layout, int dotsPerInch);

}  // namespace tolvane::print
