#pragma once

#include <QTextStream>

#include "command_line.h"

namespace tolvane::app {

inline constexpr int kExitPrinted = 0;
inline constexpr int kExitNotPrinted = 1;
inline constexpr int kExitUsage = 2;

// Carries out a command that needs no window: the category list, help, a
// usage error, or a worksheet run with the same start-up build and print run
// as the window. Returns the exit status.
int runHeadless(const Command& command, QTextStream& out, QTextStream& err);

// True when the command prints through Qt Gui's printing, which needs a
// QGuiApplication: only print queues where libcups was missing at build time.
bool needsGuiApplication(const Command& command);

}  // namespace tolvane::app
