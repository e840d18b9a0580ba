// SPDX-License-Identifier: MIT
#include "remembered_settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>
#include <utility>

#include "setting_controls.h"
#include "settings_file.h"
#include "ui_main_window.h"

namespace tolvane::forms {

namespace {

// The printer keys hold the queue, whether a PDF file was chosen, and the paper's width and height
// in points. printer() reads them back together.
const QString kPrinterQueue = QStringLiteral("printer/queue");
const QString kPrinterPdf = QStringLiteral("printer/pdf");
const QString kPrinterPaperWidth = QStringLiteral("printer/paper-width-points");
const QString kPrinterPaperHeight = QStringLiteral("printer/paper-height-points");
const QString kPdfFolder = QStringLiteral("printer/pdf-folder");
const QString kHintRead = QStringLiteral("hint/read");

// Every setting of the table is kept under "sheet/" followed by its key. For example, a key foo is
// stored as sheet/foo.
QString sheetKey(std::string_view name) {
  return QStringLiteral("sheet/") + QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// Only the texts "true" and "false" count, as QSettings writes a bool to an INI file. A missing
// key, or text such as 1 or yes, gives no value, so the caller keeps its default.
std::optional<bool> boolOf(const QSettings& settings, const QString& key) {
  const QVariant value = settings.value(key);
  if (!value.isValid()) return std::nullopt;
  const QString text = value.toString();
  if (text == QStringLiteral("true")) return true;
  if (text == QStringLiteral("false")) return false;
  return std::nullopt;
}

// A setting's remembered value when it is one the setting allows: a switch as true or false, the others as numbers.
std::optional<int> rememberedValue(const QSettings& settings, const Setting& setting) {
  const QString key = sheetKey(setting.key);
  if (setting.kind == SettingKind::Switch) {
    const std::optional<bool> value = boolOf(settings, key);
    // A switch is stored as a bool but handed on as 1 or 0, the values that controlValue and
    // showValue use for a check box.
    return value ? std::optional<int>(*value ? 1 : 0) : std::nullopt;
  }
  bool ok = false;
  // Text that is no number, or a number that setting.allows refuses, gives no value, so the
  // control keeps what it already shows.
  const int value = settings.value(key).toInt(&ok);
  if (!ok || !setting.allows(value)) return std::nullopt;
  return value;
}

}  // namespace

// An empty config folder gives an empty path rather than the relative path tolvane/tolvane.conf,
// which would resolve against the working folder.
QString defaultSettingsFile() {
  const QString folder = userConfigFolder();
  return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("tolvane/tolvane.conf"));
}

RememberedSettings::RememberedSettings(const QString& file) : file_(file) {
  SettingsFileCheck check = checkSettingsFile(file);
  notice_ = std::move(check.notice);
  if (check.usable) {
    // The path itself is written only when checkSettingsFile found it usable.
    settings_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
  } else {
    // A file of this session's own, starting with what could be read.
    session_ = std::make_unique<QTemporaryDir>();
    const QString sessionFile = session_->filePath(QStringLiteral("tolvane.conf"));
    // The session file starts with the readable head of the file at the path, so its values still
    // apply now while nothing goes back to the path. With no head, the file is never created and
    // QSettings starts empty.
    if (QFile head(sessionFile); !check.head.isEmpty() && head.open(QIODevice::WriteOnly)) head.write(check.head);
    settings_ = std::make_unique<QSettings>(sessionFile, QSettings::IniFormat);
  }
  // A damaged file is read as far as it goes; what it holds is checked value by value.
  if (settings_->status() == QSettings::FormatError) settings_->clear();
}

// Defined here, where QSettings and QTemporaryDir are complete types, as the unique_ptr deleters
// need.
RememberedSettings::~RememberedSettings() = default;

void RememberedSettings::write() {
  // QSettings writes lazily; a file that cannot be written leaves the window as it is.
  settings_->sync();
}

// Stores every setting of kSettings and syncs once at the end. A radio group with nothing checked
// stores -1, which rememberedValue later drops unless the setting allows it.
void RememberedSettings::saveControls(const Ui::MainWindow& ui) {
  for (const Setting* setting : kSettings) {
    const int value = controlValue(ui, *setting);
    settings_->setValue(sheetKey(setting->key), setting->kind == SettingKind::Switch ? QVariant(value != 0) : value);
  }
  write();
}

// Settings without an allowed remembered value keep what their controls already show.
void RememberedSettings::restoreControls(Ui::MainWindow& ui) const {
  for (const Setting* setting : kSettings) {
    if (const std::optional<int> value = rememberedValue(*settings_, *setting)) showValue(ui, *setting, *value);
  }
}

void RememberedSettings::savePrinter(const RememberedPrinter& printer) {
  // The PDF flag is derived from the queue, so the two always agree when written: an empty queue
  // gives true. printer() rejects a file where they disagree.
  settings_->setValue(kPrinterPdf, printer.queue.isEmpty());
  settings_->setValue(kPrinterQueue, printer.queue);
  // The paper is kept only as its size in points and is rebuilt from those points by printer().
  const QSizeF points = printer.paper.size(QPageSize::Point);
  settings_->setValue(kPrinterPaperWidth, points.width());
  settings_->setValue(kPrinterPaperHeight, points.height());
  write();
}

std::optional<RememberedPrinter> RememberedSettings::printer() const {
  const std::optional<bool> pdf = boolOf(*settings_, kPrinterPdf);
  if (!pdf) return std::nullopt;
  RememberedPrinter choice;
  choice.queue = settings_->value(kPrinterQueue).toString();
  // A flag that says PDF while a queue is named, or the other way round, drops the whole
  // remembered printer.
  if (*pdf != choice.queue.isEmpty()) return std::nullopt;
  bool widthOk = false;
  bool heightOk = false;
  const double width = settings_->value(kPrinterPaperWidth).toDouble(&widthOk);
  const double height = settings_->value(kPrinterPaperHeight).toDouble(&heightOk);
  // A paper from 1 to 10000 points a side; anything else is no paper.
  constexpr double kLargestSide = 10000;
  // For example, 600 by 800 points passes. A side of 0 or 20000, or text that is no number, leaves
  // choice.paper default-constructed, while the queue is still returned.
  if (widthOk && heightOk && width >= 1 && height >= 1 && width <= kLargestSide && height <= kLargestSide)
    choice.paper = QPageSize(QSizeF(width, height), QPageSize::Point);
  return choice;
}

void RememberedSettings::savePdfFolder(const QString& folder) {
  settings_->setValue(kPdfFolder, folder);
  write();
}

// Empty when no PDF folder has been saved.
QString RememberedSettings::pdfFolder() const { return settings_->value(kPdfFolder).toString(); }

void RememberedSettings::saveHintRead(bool read) {
  settings_->setValue(kHintRead, read);
  write();
}

// A missing or malformed value counts as not read.
bool RememberedSettings::hintRead() const { return boolOf(*settings_, kHintRead).value_or(false); }

}  // namespace tolvane::forms
