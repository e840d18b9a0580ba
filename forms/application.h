#pragma once

namespace tolvane::forms {

// Creates the four windows in order, shows the start-up window and runs the
// event loop until the main window is closed. Needs a QApplication.
int runApplication();

}  // namespace tolvane::forms
