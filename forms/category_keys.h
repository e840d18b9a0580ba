// SPDX-License-Identifier: MIT
#pragma once

class QButtonGroup;

namespace tolvane::forms {

// The arrow keys move the focus between the buttons of one category frame, to
// the nearest button in the row or column the key points along, and stop at
// the frame's edge. Tab stops once in each frame, on the button last focused
// there (at first the frame's first button).
void moveByFrames(const QButtonGroup& categoryButtons);

}  // namespace tolvane::forms
