// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tolvane::app {

// Why the window cannot be shown on this machine (no display to connect to),
// in Japanese; empty when Qt can open it. Checked before Qt starts its
// platform, which would abort the process instead of saying why.
QString missingDisplayMessage();

}  // namespace tolvane::app
