// SPDX-License-Identifier: MIT
// The application as a whole: time from process start to the ready window
// (preparation done), then the peak memory of the process while the window
// prints 100 sheets × 30 problems with answers to a PDF file.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_app
//   xvfb-run -s "-screen 0 1920x1080x24" build/bench/bench_app     (a real X server)
#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <memory>

#include "forms/application.h"
#include "qt/font_mapping.h"
#include "qt/qt_printer.h"

namespace {

// Seconds since this process started, from the kernel's start time (10 ms resolution).
double secondsSinceProcessStart() {
  QFile stat(QStringLiteral("/proc/self/stat"));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  const double startTicks = fields.value(19).toDouble();  // field 22 of the whole line
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9 - startTicks / double(sysconf(_SC_CLK_TCK));
}

long peakResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

// Sets up its QPrinter only when printing starts, as the application's own
// printer does, so that start-up is measured without it.
class PdfOnFirstUse final : public tolvane::print::Printer {
 public:
  explicit PdfOnFirstUse(QString path) : path_(std::move(path)) {}
  int PageHeight() const override { return pdf().PageHeight(); }
  int PageWidth() const override { return pdf().PageWidth(); }
  void beginRun(const std::string& title) override { pdf().beginRun(title); }
  void endRun() override { pdf().endRun(); }
  void abortRun() override { pdf().abortRun(); }
  void BeginDoc() override { pdf().BeginDoc(); }
  void NewPage() override { pdf().NewPage(); }
  void EndDoc() override { pdf().EndDoc(); }
  tolvane::print::Canvas& canvas() override { return pdf().canvas(); }

 private:
  tolvane::print::QtPrinter& pdf() const {
    if (!printer_) printer_ = std::make_unique<tolvane::print::QtPrinter>(tolvane::print::QtPrinter::PdfFile{path_});
    return *printer_;
  }
  QString path_;
  mutable std::unique_ptr<tolvane::print::QtPrinter> printer_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const double appCreated = secondsSinceProcessStart();
  tolvane::print::installFontSubstitutions();
  QTemporaryDir dir;
  PdfOnFirstUse printer(dir.filePath(QStringLiteral("run.pdf")));
  tolvane::forms::MainWindow::Options options;
  options.printer = &printer;
  tolvane::forms::ApplicationWindows windows(options);
  const double windowsCreated = secondsSinceProcessStart();
  windows.form1.show();
  while (!windows.form1.isPrepared()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const double ready = secondsSinceProcessStart();

  windows.form1.findChild<QSpinBox*>(QStringLiteral("SpinEdit3"))->setValue(100);
  windows.form1.RadioGroup1Click(4);
  QElapsedTimer printing;
  printing.start();
  windows.form1.categoryButtons().button(13)->click();
  const qint64 printMs = printing.elapsed();

  std::printf("process start to ready window: %.0f ms (application %.0f ms, windows created %.0f ms)\n", ready * 1000,
              appCreated * 1000, windowsCreated * 1000);
  std::printf("100 sheets x 30 problems to PDF from the window: %lld ms; %lld bytes\n", printMs,
              QFile(dir.filePath(QStringLiteral("run.pdf"))).size());
  std::printf("peak memory of the process: %ld KB\n", peakResidentKb());
  return 0;
}
