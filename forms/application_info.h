#pragma once

#include <QString>

namespace tolvane::forms {

// "Tolvane", the application title.
QString applicationTitle();
// The main window's caption: the title, version, release date and maker.
QString mainWindowCaption();
// The version line of the start-up window.
QString startupVersionLine();

}  // namespace tolvane::forms
