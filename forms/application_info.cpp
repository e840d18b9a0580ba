// SPDX-License-Identifier: MIT
#include "application_info.h"

#include "core/version.h"

namespace tolvane::forms {

QString applicationTitle() { return QStringLiteral("Tolvane"); }

namespace {

QString version() { return QString::fromLatin1(kVersion.data(), qsizetype(kVersion.size())); }

}  // namespace

QString currentListTitle() { return QStringLiteral("分数プリント"); }

QString mainWindowCaption() {
  return QStringLiteral("Tolvane  Ver %1  2026年12月  分数プリント作成ソフト — Tolvane 開発チーム").arg(version());
}

QString startupVersionLine() {
  return QStringLiteral("Tolvane Ver %1 (2026.12)  作成: Tolvane 開発チーム").arg(version());
}

}  // namespace tolvane::forms
