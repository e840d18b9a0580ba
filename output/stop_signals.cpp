// SPDX-License-Identifier: MIT
#include "output/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace tolvane::print {

namespace {

// sig_atomic_t is int here, which libcups's cancel pointer wants.
volatile std::sig_atomic_t caughtSignal = 0;
static_assert(sizeof(std::sig_atomic_t) == sizeof(int));

constexpr std::array kStopSignals{SIGINT, SIGTERM, SIGHUP};

extern "C" void onStopSignal(int signal) {
  if (caughtSignal == 0) caughtSignal = signal;
}

void setAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking call returns EINTR, and the run sees the stop sooner.
  action.sa_flags = 0;
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

StopRequested::StopRequested() : QueueError("中断しました。何も印刷しませんでした。", "中断しました") {}

void catchStopSignals() {
  for (const int signal : kStopSignals) {
    // A signal ignored when the program started (nohup, a background job) stays ignored.
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    setAction(signal, onStopSignal);
  }
  setAction(SIGPIPE, SIG_IGN);
  setAction(SIGXFSZ, SIG_IGN);
}

int stopSignal() { return caughtSignal; }

int* stopFlag() { return const_cast<int*>(&caughtSignal); }

void throwIfStopped() {
  if (caughtSignal != 0) throw StopRequested();
}

void endByStopSignal() {
  const int signal = caughtSignal != 0 ? caughtSignal : SIGTERM;
  std::fflush(nullptr);
  setAction(signal, SIG_DFL);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  sigaddset(&unblocked, signal);
  ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  ::raise(signal);
  // Not reached: the default action of these signals ends the process.
  std::_Exit(128 + signal);
}

}  // namespace tolvane::print
