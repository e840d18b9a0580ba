// SPDX-License-Identifier: MIT
#pragma once

#include <cups/cups.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::print {

// How long the print server may take: to be connected to and to answer
// everything asked before the first page, and again for each step of each
// job. 30 seconds; TOLVANE_CUPS_TIMEOUT (whole seconds, 1–300) sets another
// figure, for tests.
std::chrono::seconds cupsTimeout();

// The print server's name as the user gave it (CUPS_SERVER, ~/.cups/client.conf
// or the system's client.conf): a host, "host:port" or a socket's path.
std::string cupsServerName();

// A connection to the print server that every call of a run goes through,
// lookups and jobs alike, each with a time limit. Every failure throws
// QueueError (or StopRequested once a stop signal has been caught).
class CupsConnection {
 public:
  // Connects within the time given for all that comes before the first page,
  // which allow() then runs down. With `afterStop`, connects and waits even
  // once a stop signal has been caught (to cancel the job in progress).
  explicit CupsConnection(bool afterStop = false);
  ~CupsConnection();
  CupsConnection(const CupsConnection&) = delete;
  CupsConnection& operator=(const CupsConnection&) = delete;

  http_t* get() const { return http_; }
  const std::string& server() const { return server_; }

  // Gives the next calls the full time limit from now; with `afterStop`, also
  // once a stop signal has been caught (to cancel the job in progress).
  void allow(bool afterStop = false);

  // Throws the error for a call that failed: a stop, a server that no longer
  // answers or cannot be reached, else `otherwise` (an IPP status's message).
  [[noreturn]] void fail(const std::string& otherwise, const std::string& otherwiseAfterJobs) const;
  // True when the time given by allow() has run out.
  bool timedOut() const { return std::chrono::steady_clock::now() >= deadline_; }
  // True when the last call failed for the connection (no answer in time, or none at all).
  bool serverFailed() const;
  // True when the last call was cut off (stopped, out of time, connection lost),
  // whatever status libcups reports: it keeps the one before when no answer came.
  bool cutOff() const;
  // The refusal the server answered with before it closed the connection on a
  // request still being sent (a document too large), if it did.
  std::optional<ipp_status_t> refusalBeforeClose() const;

 private:
  static int keepWaiting(http_t* http, void* connection);

  http_t* http_ = nullptr;
  std::string server_;
  std::chrono::steady_clock::time_point deadline_;
  bool afterStop_ = false;
};

}  // namespace tolvane::print
