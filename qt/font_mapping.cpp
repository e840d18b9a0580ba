// SPDX-License-Identifier: MIT
#include "qt/font_mapping.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <array>

#include "canvas/font_names.h"

namespace tolvane::print {

namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QStringList substitutesOf(const FontSubstitution& entry) {
  QStringList list;
  for (const std::string_view family : entry.substitutes) list << fromUtf8(family);
  return list;
}

QHash<QString, QString>& mappedFamilies() {
  // Lives as long as the program. Each requested name is resolved against the font database once,
  // and later calls return the stored family even if fonts are installed afterwards.
  static QHash<QString, QString> families;
  return families;
}

}  // namespace

void installFontSubstitutions() {
  // The static initializer runs the loop only on the first call, so the substitutions are inserted
  // once however often this is called.
  static const bool installed = [] {
    for (const FontSubstitution& entry : kFontSubstitutions)
      QFont::insertSubstitutions(fromUtf8(entry.name), substitutesOf(entry));
    return true;
  }();
  (void)installed;
}

QString mappedFontFamily(const QString& name) {
  auto& cache = mappedFamilies();
  if (const auto found = cache.constFind(name); found != cache.cend()) return *found;

  QString family = name;
  // A name with no entry is cached as itself. If several entries share a name, a later entry with
  // an installed substitute overrides an earlier one.
  for (const FontSubstitution& entry : kFontSubstitutions) {
    if (name != fromUtf8(entry.name)) continue;
    for (const QString& candidate : substitutesOf(entry)) {
      if (QFontDatabase::hasFamily(candidate)) {
        family = candidate;
        break;
      }
    }
  }
  cache.insert(name, family);
  return family;
}

}  // namespace tolvane::print
