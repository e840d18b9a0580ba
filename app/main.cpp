#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "headless_run.h"
#include "window_program.h"
#ifndef TOLVANE_HAVE_CUPS
#include <QGuiApplication>
#endif

// The program a user starts. A worksheet run prints here with nothing of Qt
// Gui loaded; the window is a program of its own (window_main.cpp), which
// this one becomes when no run is asked for.
int main(int argc, char* argv[]) {
  const tolvane::app::Command command = tolvane::app::parseCommandLine(std::vector<std::string>(argv, argv + argc));
  if (!tolvane::app::isHeadless(command)) return tolvane::app::becomeWindowProgram(argv);

  QTextStream out(stdout);
  QTextStream err(stderr);
#ifndef TOLVANE_HAVE_CUPS
  if (tolvane::app::needsGuiApplication(command)) {
    // Without libcups a print queue is printed through Qt Gui's printing.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tolvane"));
    return tolvane::app::runHeadless(command, out, err);
  }
#endif
  // Our own PDF output, the trace and the lists need no display and no platform plugin.
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Tolvane"));
  return tolvane::app::runHeadless(command, out, err);
}
