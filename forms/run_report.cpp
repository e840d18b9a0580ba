// SPDX-License-Identifier: MIT
#include "run_report.h"

#include <QDir>
#include <QFileInfo>

namespace tolvane::forms {

namespace {

// 12〜14 for consecutive jobs, 12, 15 otherwise.
QString jobList(const std::vector<int>& jobs) {
  // A single job is never consecutive. [12] gives "12", [12, 13, 14] gives "12〜14", and [12, 14]
  // gives "12, 14".
  bool consecutive = jobs.size() > 1;
  for (std::size_t i = 1; i < jobs.size(); ++i) consecutive = consecutive && jobs[i] == jobs[i - 1] + 1;
  if (consecutive) return QStringLiteral("%1〜%2").arg(jobs.front()).arg(jobs.back());
  QStringList numbers;
  for (const int job : jobs) numbers << QString::number(job);
  return numbers.join(QStringLiteral(", "));
}

}  // namespace

RunReport savedReport(int sheets, const QString& pdfPath) {
  const QFileInfo file(pdfPath);
  // The line names only the file; its folder is returned separately, as an absolute path.
  return {QStringLiteral("%1 枚を %2 に保存しました").arg(sheets).arg(file.fileName()), file.absolutePath()};
}

RunReport queuedReport(int sheets, const QString& queue, const std::vector<int>& jobs) {
  QString text = QStringLiteral("%1 に %2 枚送りました").arg(queue).arg(sheets);
  // No job numbers means no parenthesis at all, so an empty list never shows as （ジョブ ）.
  if (!jobs.empty()) text += QStringLiteral("（ジョブ %1）").arg(jobList(jobs));
  return {text, {}};
}

RunReport printedReport(int sheets) { return {QStringLiteral("%1 枚を印刷しました").arg(sheets), {}}; }

QString freePdfPath(const QString& folder, const QString& base) {
  const QDir dir(folder);
  QString path = dir.filePath(base + QStringLiteral(".pdf"));
  // Numbering starts at 2, so the second sheet with the same base becomes base_2.pdf. Only
  // existence is checked, and nothing is created here.
  for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(QStringLiteral("%1_%2.pdf").arg(base).arg(n));
  return path;
}

}  // namespace tolvane::forms
