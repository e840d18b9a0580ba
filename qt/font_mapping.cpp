#include "qt/font_mapping.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <array>

#include "canvas/font_substitutes.h"

namespace tolvane::print {

namespace {

QStringList substitutesOf(const FontSubstitution& entry) {
  QStringList list;
  for (const std::u16string_view family : entry.substitutes)
    list << QString::fromUtf16(family.data(), qsizetype(family.size()));
  return list;
}

QHash<QString, QString>& mappedFamilies() {
  static QHash<QString, QString> families;
  return families;
}

}  // namespace

void installFontSubstitutions() {
  static const bool installed = [] {
    for (const FontSubstitution& entry : kFontSubstitutions)
      QFont::insertSubstitutions(QString::fromUtf16(entry.name.data(), qsizetype(entry.name.size())), substitutesOf(entry));
    return true;
  }();
  (void)installed;
}

QString mappedFontFamily(const QString& name) {
  auto& cache = mappedFamilies();
  if (const auto found = cache.constFind(name); found != cache.cend()) return *found;

  QString family = name;
  for (const FontSubstitution& entry : kFontSubstitutions) {
    if (name != QString::fromUtf16(entry.name.data(), qsizetype(entry.name.size()))) continue;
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
