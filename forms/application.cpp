// SPDX-License-Identifier: MIT
#include "application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include "application_info.h"
#include "qt/font_mapping.h"

namespace tolvane::forms {

ApplicationWindows::ApplicationWindows(MainWindow::Options options)
    : form1(std::move(options)), form2(&form1), form3(&form1) {
  form1.attachSideWindows(&form2, &form3);
}

int runApplication() {
  print::installFontSubstitutions();
  // Qt's own dialogs and texts (the file dialog of the printer set-up) speak Japanese like the rest of the program.
  QTranslator qtTranslations;
  if (qtTranslations.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtTranslations);
  QApplication::setApplicationName(applicationTitle());
  // The desktop entry's name, so that the desktop matches the window to its entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.tolvane.Tolvane"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/org.tolvane.Tolvane.svg")));
  MainWindow::Options options;
  options.settingsFile = defaultSettingsFile();
  ApplicationWindows windows(std::move(options));
  windows.form1.show();
  return QApplication::exec();
}

}  // namespace tolvane::forms
