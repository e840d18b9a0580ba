// SPDX-License-Identifier: MIT
#pragma once

namespace tolvane::app {

// The window's program: beside this one in the build folder, in libexec/tolvane when installed.
inline constexpr const char* kWindowProgramName = "tolvane-window";

// Replaces this process with the window's program, with the same arguments
// (argv[0] included, so that the window keeps the name the user started).
// Returns only when that fails: the exit status, after a message on standard error.
int becomeWindowProgram(char* argv[]);

}  // namespace tolvane::app
