#include <QApplication>
#include <cstdio>

#include "display_check.h"
#include "forms/application.h"

// The window: started by the tolvane program when no worksheet run is asked for.
int main(int argc, char* argv[]) {
  if (const QString problem = tolvane::app::missingDisplayMessage(); !problem.isEmpty()) {
    std::fputs((problem + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tolvane"));
  return tolvane::forms::runApplication();
}
