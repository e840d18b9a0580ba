// SPDX-License-Identifier: MIT
#pragma once

#include <QPageSize>
#include <QString>
#include <memory>
#include <optional>

class QSettings;
class QTemporaryDir;

namespace tolvane {
struct Setting;
}

namespace Ui {
class MainWindow;
}

namespace tolvane::forms {

// The printer chosen in the printer set-up.
struct RememberedPrinter {
  QString queue;  // empty for a PDF file
  QPageSize paper;
};

// The settings file in the desktop's usual place: tolvane/tolvane.conf in
// userConfigFolder(), by default ~/.config/tolvane/tolvane.conf; empty when
// the user has no home.
QString defaultSettingsFile();

// The teacher's choices kept from one start of the window to the next, in an
// INI file: the settings of the main window, the print options, the printer
// and its paper, the last PDF folder and whether the hint was read. A missing
// or damaged file reads as the first start; values out of range are left at
// their defaults; a file that cannot be written is passed over silently.
// Anything but a regular file at the path (a folder, a named pipe, a device)
// and a file over the limit are never written: the choices are then kept for
// this session only, and notice() says why.
class RememberedSettings {
 public:
  explicit RememberedSettings(const QString& file);
  ~RememberedSettings();
  RememberedSettings(const RememberedSettings&) = delete;
  RememberedSettings& operator=(const RememberedSettings&) = delete;

  // The path given, wherever the choices are kept.
  QString fileName() const { return file_; }
  // Why the choices cannot be kept in the file, for the teacher; empty when they can.
  QString notice() const { return notice_; }

  // The setting's value as its control shows it, and nothing else: another
  // window's changes to other settings in the file stay as they are.
  void saveSetting(const Ui::MainWindow& ui, const Setting& setting);
  // Every setting's value as the controls show them.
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
  void put(const Ui::MainWindow& ui, const Setting& setting);
  void write();

  QString file_;
  QString notice_;
  // The session's own file when the path cannot be used; outlives settings_, which writes into it.
  std::unique_ptr<QTemporaryDir> session_;
  std::unique_ptr<QSettings> settings_;
};

}  // namespace tolvane::forms
