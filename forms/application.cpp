#include "application.h"

#include <QApplication>

#include "application_info.h"
#include "print/font_mapping.h"

namespace tolvane::forms {

ApplicationWindows::ApplicationWindows(MainWindow::Options options)
    : form1(std::move(options)), form2(&form1), form3(&form1) {
  form1.attachSideWindows(&form2, &form3, &form4);
}

int runApplication() {
  print::installFontSubstitutions();
  QApplication::setApplicationName(applicationTitle());
  ApplicationWindows windows;
  windows.form1.show();
  return QApplication::exec();
}

}  // namespace tolvane::forms
