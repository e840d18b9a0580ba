#pragma once

#include <QString>
#include <array>
#include <utility>

namespace tolvane::print {

// Font families the worksheets ask for by name; the platform substitutes a missing one.
inline QString digitFontName() { return QStringLiteral("FC数字書体05"); }
inline QString signFontName() { return QStringLiteral("FA教科書M"); }
inline QString answerLabelFontName() { return QStringLiteral("ＭＳ Ｐゴシック"); }
// The mark at the top of an answer key page, in the answers' label font.
inline QString answerKeyMark() { return QStringLiteral("解答"); }

// Each font with every character the sheets print in it: digits, the signs, the answers' labels and the key's mark.
inline std::array<std::pair<QString, QString>, 3> sheetFontCharacters() {
  return {{{digitFontName(), QStringLiteral("0123456789")},
           {signFontName(), QStringLiteral("+-")},
           {answerLabelFontName(), QStringLiteral("()0123456789") + answerKeyMark()}}};
}

}  // namespace tolvane::print
