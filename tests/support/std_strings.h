// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

// The engine speaks UTF-8 std::string; Qt Test compares and prints QStrings.
namespace tolvane::test {

inline QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

inline QStringList qLines(const std::vector<std::string>& lines) {
  QStringList list;
  list.reserve(qsizetype(lines.size()));
  for (const std::string& line : lines) list << qs(line);
  return list;
}

}  // namespace tolvane::test

namespace QTest {
// So that QCOMPARE shows both sides of a std::string comparison.
template <>
inline char* toString(const std::string& text) {
  return qstrdup(text.c_str());
}
}  // namespace QTest
