#pragma once

#include <QString>

namespace tolvane::print {

// Font families the worksheets ask for by name; the platform substitutes a missing one.
inline QString digitFontName() { return QStringLiteral("FC数字書体05"); }
inline QString signFontName() { return QStringLiteral("FA教科書M"); }
inline QString answerLabelFontName() { return QStringLiteral("ＭＳ Ｐゴシック"); }

}  // namespace tolvane::print
