// SPDX-License-Identifier: MIT
#pragma once

#include <QPrinter>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "canvas/recording.h"
#include "forms/application.h"
#include "forms/main_window.h"
#include "qt/qt_printer.h"
#include "run/recorded_run.h"

// The main window with its hooks answered by the test: messages, the printer
// set-up, the PDF file dialog and the preview.
namespace tolvane::test {

using forms::ApplicationWindows;
using forms::MainWindow;

inline constexpr QSize kScreen{1920, 1080};

// Forwards to a recording printer and notes whether the window was enabled
// while each sheet was being printed.
class WatchingPrinter final : public print::Printer {
 public:
  WatchingPrinter() : inner(6697, 4798) {}

  int PageHeight() const override { return inner.PageHeight(); }
  int PageWidth() const override { return inner.PageWidth(); }
  void beginRun(const std::string&) override { ++runs; }
  void BeginDoc() override {
    if (window != nullptr) windowEnabled.push_back(window->isEnabled());
    if (duringFirstSheet) std::exchange(duringFirstSheet, nullptr)();
    inner.BeginDoc();
  }
  void NewPage() override { inner.NewPage(); }
  void EndDoc() override { inner.EndDoc(); }
  print::Canvas& canvas() override { return inner.canvas(); }

  print::RecordingPrinter inner;
  MainWindow* window = nullptr;
  QList<bool> windowEnabled;
  int runs = 0;
  // Called once, as the next sheet begins.
  std::function<void()> duringFirstSheet;
};

struct Fixture {
  explicit Fixture(print::Printer* printer, bool startTimer = false, const QString& settingsFile = {},
                   QSize screen = kScreen)
      : injected(printer) {
    MainWindow::Options options;
    options.settingsFile = settingsFile;
    options.printer = printer;
    options.screenSize = screen;
    options.startTimer = startTimer;
    options.showMessage = [this](const QString& message) { messages << message; };
    options.defaultPrinterName = [this] { return defaultQueue; };
    options.printerSetupDialog = [this](QPrinter& printer) { return setupDialog ? setupDialog(printer) : false; };
    options.pdfFileDialog = [this](const QString& suggested) {
      pdfSuggestions << suggested;
      return pdfDialog ? pdfDialog(suggested) : pdfFileOfPrinter();
    };
    options.previewDialog = [this](const print::RecordedRun& run) {
      previews.push_back(run);
      return previewAnswer;
    };
    options.repeatQuestion = [this](const QString& warning) {
      repeatWarnings << warning;
      return repeatAnswer;
    };
    windows = std::make_unique<ApplicationWindows>(std::move(options));
  }

  MainWindow& form1() { return windows->form1; }
  template <typename T = QWidget>
  T* control(const char* name) {
    T* found = windows->form1.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) qFatal("no control %s", name);
    return found;
  }
  void prepare() {
    form1().show();
    form1().Timer1Timer();
  }

  // Unless a test answers the PDF file dialog, the user keeps the file the printer has.
  QString pdfFileOfPrinter() {
    auto* printer = injected != nullptr ? dynamic_cast<print::QtPrinter*>(injected) : form1().applicationPrinter();
    return printer != nullptr ? printer->qprinter().outputFileName() : QString();
  }

  print::Printer* injected;
  QStringList messages;
  QString defaultQueue;
  std::function<bool(QPrinter&)> setupDialog;
  QStringList pdfSuggestions;
  std::function<QString(const QString&)> pdfDialog;
  // The runs shown with 印刷前にプレビュー, and whether the user prints from the preview.
  std::vector<print::RecordedRun> previews;
  bool previewAnswer = false;
  // The warnings of repeated problems asked, and whether the user goes on.
  QStringList repeatWarnings;
  bool repeatAnswer = true;
  std::unique_ptr<ApplicationWindows> windows;
};

}  // namespace tolvane::test
