// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "canvas/paper_sizes.h"
#include "sheet/sheet_settings.h"

namespace tolvane::app {

enum class Destination { DefaultPrinter, Pdf, Printer, Trace };

// A worksheet run asked for on the command line.
struct PrintRequest {
  int category = 0;
  // Without --per-sheet the grid is the window's before any choice is made (10 a sheet).
  print::SheetSettings settings;
  Destination destination = Destination::DefaultPrinter;
  // The file or queue name: exactly the bytes the shell gave, even when they
  // are not valid UTF-8.
  std::string target;
  // The paper of a PDF file or print queue; empty keeps the destination's own.
  std::optional<print::Paper> paper;
  std::optional<std::uint64_t> seed;
};

// Texts are UTF-8, apart from bytes of the user's own quoted as given.
struct OpenWindow {};
struct ListCategories {};
struct ShowHelp {
  std::string text;
};
// The program's name and version, one line.
struct ShowVersion {
  std::string text;
};
// A one-line message naming the option and its allowed values (exit status 2).
struct UsageError {
  std::string message;
};

using Command = std::variant<OpenWindow, ListCategories, ShowHelp, ShowVersion, PrintRequest, UsageError>;

// The program's arguments as bytes (argv), the program name first.
// Reads no application state, so it runs before any application exists.
Command parseCommandLine(const std::vector<std::string>& arguments);

// True when the arguments ask for a run without the window.
bool isHeadless(const Command& command);

}  // namespace tolvane::app
