#pragma once

#include <ostream>

#include "app/command_line.h"

namespace tolvane::app {

inline constexpr int kExitPrinted = 0;
inline constexpr int kExitNotPrinted = 1;
inline constexpr int kExitUsage = 2;

// Carries out a command that needs no window: the category list, help, a
// usage error, or a worksheet run with the same start-up build and print run
// as the window. Returns the exit status.
int runHeadless(const Command& command, std::ostream& out, std::ostream& err);

}  // namespace tolvane::app
