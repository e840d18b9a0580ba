// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>
#include <QWidget>

// The pointer of the X server the test runs in, moved and pressed by xdotool:
// the click reaches the window X finds at that point, as a teacher's would.
namespace tolvane::test {

// Clicks the left button at `at` inside `control`; false when xdotool failed.
inline bool clickThroughX(const QWidget& control, QPoint at) {
  const QPoint global = control.mapToGlobal(at);
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                 QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
  return xdotool.waitForFinished(10000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

// Clicks the middle of `control`.
inline bool clickThroughX(const QWidget& control) { return clickThroughX(control, control.rect().center()); }

}  // namespace tolvane::test
