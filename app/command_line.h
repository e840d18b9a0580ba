#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <variant>

#include "canvas/paper_sizes.h"
#include "sheet/sheet_settings.h"

namespace tolvane::app {

enum class Destination { DefaultPrinter, Pdf, Printer, Trace };

// A worksheet run asked for on the command line.
struct PrintRequest {
  int category = 0;
  print::SheetSettings settings;
  // Index of the problems-per-sheet choice; empty keeps the window's initial
  // state (no choice made, which prints 10 a sheet).
  std::optional<int> problemsPerSheetIndex;
  Destination destination = Destination::DefaultPrinter;
  QString target;  // file or queue name
  // A file's name in the file system's own bytes: exactly the bytes the shell
  // gave, even when they are not valid UTF-8.
  QByteArray targetPath;
  // The paper of a PDF file or print queue; empty keeps the destination's own.
  std::optional<print::Paper> paper;
  std::optional<std::uint64_t> seed;
};

struct OpenWindow {};
struct ListCategories {};
struct ShowHelp {
  QString text;
};
// The program's name and version, one line.
struct ShowVersion {
  QString text;
};
// A one-line message naming the option and its allowed values (exit status 2).
struct UsageError {
  QString message;
};

using Command = std::variant<OpenWindow, ListCategories, ShowHelp, ShowVersion, PrintRequest, UsageError>;

// arguments as in QCoreApplication::arguments(), the program name first.
// Reads no Qt application state, so it runs before the application exists.
Command parseCommandLine(const QStringList& arguments);
// The program's own arguments as bytes (argv); file names keep their bytes.
Command parseCommandLine(const QList<QByteArray>& rawArguments);

// True when the arguments ask for a run without the window.
bool isHeadless(const Command& command);

}  // namespace tolvane::app
