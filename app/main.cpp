// SPDX-License-Identifier: MIT
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless_run.h"
#include "app/window_program.h"

// The program a user starts. A worksheet run prints here with nothing of Qt
// loaded; the window is a program of its own (window_main.cpp), which this
// one becomes when no run is asked for.
int main(int argc, char* argv[]) {
  try {
    const tolvane::app::Command command = tolvane::app::parseCommandLine(std::vector<std::string>(argv, argv + argc));
    if (!tolvane::app::isHeadless(command)) return tolvane::app::becomeWindowProgram(argv);
    return tolvane::app::runHeadless(command, stdout, stderr);
  } catch (const std::bad_alloc&) {
    std::fputs(tolvane::app::kOutOfMemoryMessage, stderr);
    return tolvane::app::kExitNotPrinted;
  }
}
