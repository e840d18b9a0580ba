// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string_view>

namespace tolvane::forms {

// A text of the engine's tables (UTF-8: captions, choices) as Qt's string.
inline QString tableText(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace tolvane::forms
