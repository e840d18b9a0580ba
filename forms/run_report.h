// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <vector>

namespace tolvane::forms {

// What the window says once a run has printed: one line, and the folder of the
// PDF file written, empty when the run went to a print queue.
struct RunReport {
  QString text;
  QString folder;
};

// 「3 枚を 真分数足し算総合_2026-12-17.pdf に保存しました」
RunReport savedReport(int sheets, const QString& pdfPath);
// 「tolvane-pdf に 3 枚送りました（ジョブ 12〜14）」; without the jobs when CUPS named none.
RunReport queuedReport(int sheets, const QString& queue, const std::vector<int>& jobs);
// 「3 枚を印刷しました」, for a printer that is neither.
RunReport printedReport(int sheets);

// `folder`/`base`.pdf, or the first of `base`_2.pdf, `base`_3.pdf … that does not exist yet.
QString freePdfPath(const QString& folder, const QString& base);

}  // namespace tolvane::forms
