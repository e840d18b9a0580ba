#include "application_info.h"

namespace tolvane::forms {

QString applicationTitle() { return QStringLiteral("Tolvane"); }

QString mainWindowCaption() {
  return QStringLiteral("Tolvane  Ver 0.1.0  2026年12月  分数プリント作成ソフト — Tolvane 開発チーム");
}

QString startupVersionLine() {
  return QStringLiteral("Tolvane Ver 0.1.0 (2026.12)  作成: Tolvane 開発チーム");
}

}  // namespace tolvane::forms
