/*
 * Maps the font names the worksheets ask for to installed families, in two ways.
 * installFontSubstitutions registers every substitute list with QFont's substitution table once
 * per process. mappedFontFamily instead picks the first substitute that QFontDatabase reports as
 * installed and caches that answer per name. Names outside the table, or with no installed
 * substitute, map to themselves, and the cached answer stands for the rest of the run.
 */
#include "font_mapping.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <array>

namespace tolvane::print {

namespace {

struct FontSubstitution {
  const char16_t* name;
  std::array<const char16_t*, 4> substitutes;
};

// Most suitable first; the later entries cover machines without the BIZ UD fonts.
constexpr std::array<FontSubstitution, 4> kSubstitutions{{
    // Digits of the answer strip: fixed-width digits keep the one-step-per-digit layout.
    {u"FC数字書体05", {u"BIZ UDGothic", u"BIZ UDPGothic", u"Noto Sans CJK JP", u"IPAGothic"}},
    {u"FA教科書M", {u"BIZ UDMincho", u"BIZ UDPMincho", u"Noto Serif CJK JP", u"IPAMincho"}},
    {u"ＭＳ Ｐゴシック", {u"BIZ UDPGothic", u"BIZ UDGothic", u"Noto Sans CJK JP", u"IPAPGothic"}},
    {u"ＭＳ ゴシック", {u"BIZ UDGothic", u"BIZ UDPGothic", u"Noto Sans CJK JP", u"IPAGothic"}},
}};

// Keeps the table's order, so the preference order reaches QFont unchanged.
QStringList substitutesOf(const FontSubstitution& entry) {
  QStringList list;
  for (const char16_t* family : entry.substitutes) list << QString::fromUtf16(family);
  return list;
}

QHash<QString, QString>& mappedFamilies() {
  static QHash<QString, QString> families;
  return families;
}

}  // namespace

void installFontSubstitutions() {
  // A function-local static runs its initialiser once, so later calls register nothing again.
  static const bool installed = [] {
    for (const FontSubstitution& entry : kSubstitutions)
      QFont::insertSubstitutions(QString::fromUtf16(entry.name), substitutesOf(entry));
    return true;
  }();
  (void)installed;
}

QString mappedFontFamily(const QString& name) {
  auto& cache = mappedFamilies();
  // Cache hits include names that mapped to themselves.
  if (const auto found = cache.constFind(name); found != cache.cend()) return *found;

  QString family = name;
  for (const FontSubstitution& entry : kSubstitutions) {
    if (name != QString::fromUtf16(entry.name)) continue;
    for (const QString& candidate : substitutesOf(entry)) {
      // The first installed candidate wins; when none is installed the name stays as given.
      if (QFontDatabase::hasFamily(candidate)) {
        family = candidate;
        break;
      }
    }
  }
  // Cached even when unchanged, so the font database is asked at most once per name.
  cache.insert(name, family);
  return family;
}

}  // namespace tolvane::print
