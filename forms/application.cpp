#include "application.h"

#include <QApplication>

namespace tolvane::forms {

int runApplication() { return QApplication::exec(); }

}  // namespace tolvane::forms
