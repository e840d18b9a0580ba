#include <QApplication>
#include <QCoreApplication>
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
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!tolvane::app::needsGuiApplication(command)) {
      // Our own PDF output, the trace and the lists need nothing of Qt Gui's platform, so no display either.
      QCoreApplication app(argc, argv);
      QCoreApplication::setApplicationName(QStringLiteral("Tolvane"));
      return tolvane::app::runHeadless(command, out, err);
    }
    // Only a print queue printed through Qt (libcups missing at build time) draws with Qt Gui.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tolvane"));
    return tolvane::app::runHeadless(command, out, err);
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tolvane"));
  return tolvane::forms::runApplication();
}
