#pragma once

#include <cups/cups.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <vector>

// The jobs CUPS knows of on a queue, finished ones included (needs libcups).
namespace test_support {

struct CupsJob {
  int id = 0;
  QString title;
  bool completed = false;
};

inline std::vector<CupsJob> cupsJobs(const QString& queue) {
  cups_job_t* jobs = nullptr;
  const QByteArray name = queue.toUtf8();
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ALL);
  std::vector<CupsJob> found;
  for (int i = 0; i < count; ++i)
    found.push_back({jobs[i].id, QString::fromUtf8(jobs[i].title), jobs[i].state >= IPP_JSTATE_COMPLETED});
  cupsFreeJobs(count, jobs);
  return found;
}

// The ids of the jobs titled `title` on `queue` above `afterId`, in order.
inline std::vector<int> cupsJobIdsTitled(const QString& queue, const QString& title, int afterId) {
  std::vector<int> ids;
  for (const CupsJob& job : cupsJobs(queue))
    if (job.id > afterId && job.title == title) ids.push_back(job.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

inline int lastCupsJobId(const QString& queue) {
  int last = 0;
  for (const CupsJob& job : cupsJobs(queue)) last = std::max(last, job.id);
  return last;
}

}  // namespace test_support
