// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>

#include "app/command_line.h"

namespace tolvane::app {

inline constexpr int kExitPrinted = 0;
inline constexpr int kExitNotPrinted = 1;
inline constexpr int kExitUsage = 2;
// Some sheets of a queue run were printed before it failed: standard output says which.
inline constexpr int kExitPartlyPrinted = 3;

// Said on standard error when memory runs out, which ends the run with kExitNotPrinted.
inline constexpr char kOutOfMemoryMessage[] = "メモリが足りないため印刷できませんでした。\n";

// Carries out a command that needs no window: the category list, help, a
// usage error, or a worksheet run with the same start-up build and print run
// as the window. Writes what it has to say to `out` and `err` (standard output
// and error; C streams, which the program starts faster with than iostreams).
// Returns the exit status. A run stopped by SIGINT, SIGTERM or SIGHUP says
// what it printed and then ends the process by that signal.
int runHeadless(const Command& command, std::FILE* out, std::FILE* err);

}  // namespace tolvane::app
