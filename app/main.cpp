#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "command_line.h"
#include "forms/application.h"
#include "headless_run.h"

int main(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const tolvane::app::Command command = tolvane::app::parseCommandLine(arguments);

  if (tolvane::app::isHeadless(command)) {
    // A worksheet run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tolvane"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return tolvane::app::runHeadless(command, out, err);
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tolvane"));
  return tolvane::forms::runApplication();
}
