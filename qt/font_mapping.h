// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tolvane::print {

// Maps the font names the sheets and the window ask for (canvas/font_names.h)
// to installed Japanese fonts through QFont substitutions. Needs a QGuiApplication; calling it again does nothing.
void installFontSubstitutions();

// The installed family drawn for a requested font name: the first installed
// substitute, or the name itself when none of its substitutes is installed.
// Needs a QGuiApplication.
QString mappedFontFamily(const QString& name);

}  // namespace tolvane::print
