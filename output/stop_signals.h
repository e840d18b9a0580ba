// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "output/printer_messages.h"

namespace tolvane::print {

// A run stopped by SIGINT, SIGTERM or SIGHUP. As a queue's failure its clause
// after accepted jobs is 「中断しました」.
class StopRequested : public QueueError {
 public:
  StopRequested();
};

// Catches SIGINT, SIGTERM and SIGHUP, so that a run can end cleanly (files and
// jobs in progress removed, what was printed reported), and ignores SIGPIPE
// and SIGXFSZ, so that a write to a closed pipe or over the file-size limit
// fails with EPIPE or EFBIG like any other write. For the program without a
// window; where it is not called, nothing is ever stopped.
void catchStopSignals();

// 0, or the first stop signal caught.
int stopSignal();
// Becomes non-zero once a stop signal is caught: for calls that watch a flag
// while they wait (libcups's connect).
int* stopFlag();
// Throws StopRequested once a stop signal has been caught.
void throwIfStopped();

// Ends the process by the stop signal caught, as the default action would have
// (status 128 + the signal's number for the shell).
[[noreturn]] void endByStopSignal();

}  // namespace tolvane::print
