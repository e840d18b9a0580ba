// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tolvane::forms {

// "Tolvane", the application title.
QString applicationTitle();
// The main window's caption: the title, version, release date and maker.
QString mainWindowCaption();
// The version line of the start-up window.
QString startupVersionLine();
// 分数プリント: the title of a print that is no category's, and the name a PDF
// file is suggested by before there is a run.
QString currentListTitle();

}  // namespace tolvane::forms
