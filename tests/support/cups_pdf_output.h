// SPDX-License-Identifier: MIT
#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

// Finding the PDFs that a cups-pdf queue (see scripts/cups-test-queue.sh) writes.
namespace test_support {

// The PDFs in `dir` that cups-pdf wrote for jobs titled `title`: it names each
// file after the job's title and ends it with "-job_<job number>.pdf".
inline QStringList pdfsTitled(const QDir& dir, const QString& title) {
  return dir.entryList({title + QStringLiteral("*.pdf")}, QDir::Files);
}

// Whether CUPS has no unfinished job left on `queue`.
inline bool queueIsEmpty(const QString& queue) {
  QProcess lpstat;
  lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
  return lpstat.waitForFinished(30000) && lpstat.exitStatus() == QProcess::NormalExit && lpstat.exitCode() == 0 &&
         lpstat.readAllStandardOutput().trimmed().isEmpty();
}

struct CupsPdf {
  QString path;  // empty when `failure` says why there is none
  QString failure;
};

// Waits up to 30 s for the one PDF of the job titled `title` on `queue`.
// cups-pdf writes the file while the job is still queued: it is complete once
// the queue has no job left.
inline CupsPdf waitForCupsPdf(const QDir& dir, const QString& queue, const QString& title) {
  for (QDeadlineTimer deadline(30000); !deadline.hasExpired(); QThread::msleep(100)) {
    const QStringList added = pdfsTitled(dir, title);
    if (added.size() > 1) return {{}, QStringLiteral("more than one PDF for one job titled \"%1\"").arg(title)};
    if (added.isEmpty() || !queueIsEmpty(queue)) continue;
    return {dir.filePath(added.first()), {}};
  }
  return {{}, QStringLiteral("no PDF from queue \"%1\" in %2 after 30 s").arg(queue, dir.path())};
}

// Waits up to 30 s for the PDF of job `job` on `queue`; cups-pdf ends the
// file's name with "-job_<job>.pdf".
inline CupsPdf waitForCupsJob(const QDir& dir, const QString& queue, int job) {
  const QString pattern = QStringLiteral("*-job_%1.pdf").arg(job);
  for (QDeadlineTimer deadline(30000); !deadline.hasExpired(); QThread::msleep(100)) {
    const QStringList found = dir.entryList({pattern}, QDir::Files);
    if (found.size() == 1 && queueIsEmpty(queue)) return {dir.filePath(found.first()), {}};
  }
  return {{}, QStringLiteral("no PDF of job %1 from queue \"%2\" in %3 after 30 s").arg(job).arg(queue, dir.path())};
}

}  // namespace test_support
