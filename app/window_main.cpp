// SPDX-License-Identifier: MIT
#include <QApplication>
#include <cstdio>

#include "app/display_check.h"
#include "forms/application.h"
#include "forms/runtime_folder.h"

// The window: started by the tolvane program when no worksheet run is asked for.
int main(int argc, char* argv[]) {
  if (const QString problem = tolvane::app::missingDisplayMessage(); !problem.isEmpty()) {
    std::fputs((problem + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    return 1;
  }
  // Before Qt looks for it: a session without XDG_RUNTIME_DIR would get a warning on standard error.
  const tolvane::forms::RuntimeFolder runtimeFolder;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tolvane"));
  return tolvane::forms::runApplication();
}
