// SPDX-License-Identifier: MIT
#pragma once

#include <cups/cups.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

// The jobs CUPS knows of, finished ones included (needs libcups).
namespace test_support {

// The highest job id CUPS has given on `queue`, 0 for none.
inline int lastCupsJobId(const QString& queue) {
  cups_job_t* jobs = nullptr;
  const QByteArray name = queue.toUtf8();
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ALL);
  int last = 0;
  for (int i = 0; i < count; ++i) last = std::max(last, jobs[i].id);
  cupsFreeJobs(count, jobs);
  return last;
}

struct CupsJob {
  QString title;
  QString printerUri;
};

// One job's title and queue, asked of CUPS job by job: the job list leaves
// out the title of jobs finished a while ago. Empty when there is no such job.
inline CupsJob cupsJob(int id) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  const std::unique_ptr<ipp_t, decltype(&ippDelete)> response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"),
                                                              &ippDelete);
  if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) return {};
  const auto text = [&response](const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(response.get(), name, IPP_TAG_ZERO);
    return attribute != nullptr ? QString::fromUtf8(ippGetString(attribute, 0, nullptr)) : QString();
  };
  return {text("job-name"), text("job-printer-uri")};
}

// The ids of the jobs above `afterId` titled `title` on `queue`, in order.
inline std::vector<int> cupsJobIdsTitled(const QString& queue, const QString& title, int afterId) {
  std::vector<int> ids;
  const int last = lastCupsJobId(queue);
  for (int id = afterId + 1; id <= last; ++id) {
    const CupsJob job = cupsJob(id);
    if (job.title == title && job.printerUri.endsWith(QStringLiteral("/printers/") + queue)) ids.push_back(id);
  }
  return ids;
}

}  // namespace test_support
