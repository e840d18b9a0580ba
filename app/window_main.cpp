#include <QApplication>

#include "forms/application.h"

// The window: started by the tolvane program when no worksheet run is asked for.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tolvane"));
  return tolvane::forms::runApplication();
}
