// SPDX-License-Identifier: MIT
#pragma once

#include <QPageSize>
#include <QString>
#include <memory>
#include <optional>

class QSettings;

namespace Ui {
class MainWindow;
}

namespace tolvane::forms {

// The printer chosen in the printer set-up.
struct RememberedPrinter {
  QString queue;  // empty for a PDF file
  QPageSize paper;
};

// The settings file in the desktop's usual place: $XDG_CONFIG_HOME/tolvane/tolvane.conf,
// by default ~/.config/tolvane/tolvane.conf.
QString defaultSettingsFile();

// The teacher's choices kept from one start of the window to the next, in an
// INI file: the settings of the main window, the print options, the printer
// and its paper, the last PDF folder and whether the hint was read. A missing
// or damaged file reads as the first start; values out of range are left at
// their defaults; a file that cannot be written is passed over silently.
class RememberedSettings {
 public:
  explicit RememberedSettings(const QString& file);
  ~RememberedSettings();
  RememberedSettings(const RememberedSettings&) = delete;
  RememberedSettings& operator=(const RememberedSettings&) = delete;

  QString fileName() const;

  // The controls' values and the index of １枚あたり chosen.
  void saveControls(const Ui::MainWindow& ui);
  // Sets the controls that have a remembered value; the others keep theirs.
  void restoreControls(Ui::MainWindow& ui) const;

  void savePrinter(const RememberedPrinter& printer);
  std::optional<RememberedPrinter> printer() const;
  void savePdfFolder(const QString& folder);
  QString pdfFolder() const;
  void saveHintRead(bool read);
  bool hintRead() const;

 private:
  void write();

  std::unique_ptr<QSettings> settings_;
};

}  // namespace tolvane::forms
