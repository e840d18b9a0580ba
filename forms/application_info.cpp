// SPDX-License-Identifier: MIT
#include "application_info.h"

#include "core/release_date.h"
#include "core/version.h"

namespace tolvane::forms {

QString applicationTitle() { return QStringLiteral("Tolvane"); }

namespace {

// The version is read through its data and size, so its text needs no terminating null.
QString version() { return QString::fromLatin1(kVersion.data(), qsizetype(kVersion.size())); }

}  // namespace

QString currentListTitle() { return QStringLiteral("分数プリント"); }

QString mainWindowCaption() {
  // The arguments fill %1 with the version, %2 with the year and %3 with the month; here the month
  // has no zero padding, unlike the start-up line.
  return QStringLiteral("Tolvane  Ver %1  %2年%3月  分数プリント作成ソフト — Tolvane 開発チーム")
      .arg(version())
      .arg(kReleaseYear)
      .arg(kReleaseMonth);
}

QString startupVersionLine() {
  // The month in two digits: (2027.03).
  return QStringLiteral("Tolvane Ver %1 (%2.%3)  作成: Tolvane 開発チーム")
      .arg(version())
      .arg(kReleaseYear)
      .arg(kReleaseMonth, 2, 10, QLatin1Char('0'));
}

}  // namespace tolvane::forms
