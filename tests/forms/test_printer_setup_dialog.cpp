// SPDX-License-Identifier: MIT
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "forms/application.h"
#include "forms/printer_setup_dialog.h"
#include "qt/font_mapping.h"
#include "qt/qt_printer.h"
#include "support/pdf_tools.h"

using namespace tolvane;
using tolvane::forms::PrinterSetupDialog;

namespace {

// 72 points per inch divided by 25.4 mm per inch, about 2.835; so 182 mm is about 515.9 pt.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// initTestCase fails the whole run when either of these names is empty.
QString testQueue() { return qEnvironmentVariable("TOLVANE_TEST_PRINTER"); }
QString rejectingQueue() { return qEnvironmentVariable("TOLVANE_REJECTING_PRINTER"); }

struct DialogControls {
  // Each control is looked up by object name and is null when missing; complete() must pass before
  // any other member is used.
  explicit DialogControls(QDialog& dialog)
      : destination(dialog.findChild<QComboBox*>(QStringLiteral("destination"))),
        fileName(dialog.findChild<QLineEdit*>(QStringLiteral("fileName"))),
        browse(dialog.findChild<QPushButton*>(QStringLiteral("browse"))),
        paper(dialog.findChild<QComboBox*>(QStringLiteral("paper"))),
        problem(dialog.findChild<QLabel*>(QStringLiteral("problem"))),
        buttons(dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"))) {}

  bool complete() const {
    return destination != nullptr && fileName != nullptr && browse != nullptr && paper != nullptr &&
           problem != nullptr && buttons != nullptr;
  }
  // Null when the box has no such standard button.
  QPushButton* ok() const { return buttons->button(QDialogButtonBox::Ok); }
  QPushButton* cancel() const { return buttons->button(QDialogButtonBox::Cancel); }
  // Chooses the queue of that name, or the PDF file when empty; false when it is not listed.
  bool chooseDestination(const QString& queue) const {
    // Matches item data, not text: the PDF file's entry carries an empty string, the queues their
    // names.
    const int at = destination->findData(queue);
    if (at >= 0) destination->setCurrentIndex(at);
    return at >= 0;
  }
  bool choosePaper(QPageSize::PageSizeId id) const {
    // Finds the paper by the label paperLabel builds, so it holds only while the dialog lists
    // papers under those labels.
    const int at = paper->findText(PrinterSetupDialog::paperLabel(QPageSize(id)));
    if (at >= 0) paper->setCurrentIndex(at);
    return at >= 0;
  }

  QComboBox* destination;
  QLineEdit* fileName;
  QPushButton* browse;
  QComboBox* paper;
  QLabel* problem;
  QDialogButtonBox* buttons;
};

// What the printer is set to, for before-and-after comparisons.
struct PrinterChoice {
  // Copies the printer's format, queue, file and paper, for comparisons made after the dialog
  // closes.
  explicit PrinterChoice(print::QtPrinter& printer)
      : format(printer.qprinter().outputFormat()),
        queue(printer.qprinter().printerName()),
        file(printer.qprinter().outputFileName()),
        paper(printer.qprinter().pageLayout().pageSize()) {}
  bool operator==(const PrinterChoice& other) const {
    // isEquivalentTo compares paper dimensions rather than names, so two sizes with equal
    // dimensions count as equal.
    return format == other.format && queue == other.queue && file == other.file && paper.isEquivalentTo(other.paper);
  }

  QPrinter::OutputFormat format;
  QString queue;
  QString file;
  QPageSize paper;
};

// Runs `act` on the modal dialog of type T once it is open; the test ends
// with a failure when none opens within 5 s.
template <typename T>
void whenModalOpens(const std::function<void(T&)>& act) {
  // The timer is on the heap because it must outlive this function; it deletes itself with
  // deleteLater once it has found the dialog or given up.
  auto* poll = new QTimer;
  // Shared, so every copy of the lambda adds to the same elapsed count.
  auto waited = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act, waited] {
    // Each tick checks the active modal widget; act runs while the dialog's modal loop is running.
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
      poll->deleteLater();
      act(*dialog);
    } else if ((*waited += poll->interval()) > 5000) {
      poll->deleteLater();
    }
  });
  poll->start(20);
}

// The page size pdfinfo reads, in points.
QSizeF pdfPageSize(const QString& pdf) {
  // Reads the first "Page size: W x H pts" line. With no match it returns an empty QSizeF, which
  // the caller's 1 pt tolerance then rejects.
  const test_support::ToolResult info = test_support::runTool(QStringLiteral("pdfinfo"), {pdf});
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info.output);
  return size.hasMatch() ? QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()) : QSizeF();
}

}  // namespace

class TestPrinterSetupDialog : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void listsQueuesAndPdf();
  void papersByTheirJapaneseNames_data();
  void papersByTheirJapaneseNames();
  void speaksOfSettingUp();
  void okSetsPrinter_data();
  void okSetsPrinter();
  void chosenPaperReachesThePage();
  void cancelChangesNothing();
  void unusableChoiceKeepsDialogOpen_data();
  void unusableChoiceKeepsDialogOpen();
  void browseFillsFileName();
  void setUpButtonOpensThisDialog();
};

void TestPrinterSetupDialog::initTestCase() {
  print::installFontSubstitutions();
  // Unlike a skip, a missing queue name fails every test here.
  if (testQueue().isEmpty() || rejectingQueue().isEmpty())
    QFAIL(
        "TOLVANE_TEST_PRINTER and TOLVANE_REJECTING_PRINTER must name the cups-pdf test queues "
        "(scripts/cups-test-queue.sh)");
}

void TestPrinterSetupDialog::listsQueuesAndPdf() {
  print::QtPrinter printer(print::QtPrinter::PrintQueue{testQueue()});
  PrinterSetupDialog dialog(printer);
  const DialogControls controls(dialog);
  QVERIFY(controls.complete());

  // Every CUPS queue, then the PDF file; the printer's own queue is chosen.
  QStringList listed;
  // Expected order: Qt's list of printer names, followed by the empty data of the PDF file's
  // entry.
  for (int at = 0; at < controls.destination->count(); ++at) listed << controls.destination->itemData(at).toString();
  QCOMPARE(listed, QPrinterInfo::availablePrinterNames() << QString());
  QCOMPARE(controls.destination->itemText(controls.destination->count() - 1), QStringLiteral("PDFファイルに保存"));
  QCOMPARE(controls.destination->currentData().toString(), testQueue());
  QVERIFY(!controls.fileName->isEnabled());
  QVERIFY(!controls.browse->isEnabled());

  // The queue's papers, its own one chosen.
  QCOMPARE(controls.paper->count(), QPrinterInfo::printerInfo(testQueue()).supportedPageSizes().size());
  QCOMPARE(dialog.paper().id(), QPageSize::A4);

  // A PDF file offers the usual papers and keeps the paper chosen for the queue.
  QVERIFY(controls.choosePaper(QPageSize::JisB5));
  QVERIFY(controls.chooseDestination(QString()));
  QVERIFY(controls.fileName->isEnabled());
  QVERIFY(controls.browse->isEnabled());
  QStringList papers;
  for (int at = 0; at < controls.paper->count(); ++at) papers << controls.paper->itemText(at);
  // The PDF file offers this fixed list of six papers in this order.
  QCOMPARE(papers, (QStringList{QStringLiteral("A4（210 × 297 mm）"), QStringLiteral("B5 (JIS)（182 × 257 mm）"),
                                QStringLiteral("A3（297 × 420 mm）"), QStringLiteral("B4 (JIS)（257 × 364 mm）"),
                                QStringLiteral("レター（216 × 279 mm）"), QStringLiteral("リーガル（216 × 356 mm）")}));
  QCOMPARE(dialog.paper().id(), QPageSize::JisB5);
}

// A queue's papers, ours and others, as the teacher knows them; a paper
// nobody named keeps Qt's name.
void TestPrinterSetupDialog::papersByTheirJapaneseNames_data() {
  QTest::addColumn<int>("paperId");  // a QPageSize::PageSizeId
  QTest::addColumn<QString>("label");
  QTest::newRow("JIS B5, ours") << int(QPageSize::JisB5) << QStringLiteral("B5 (JIS)（182 × 257 mm）");
  QTest::newRow("ISO B5, a queue's") << int(QPageSize::B5) << QStringLiteral("B5 (ISO)（176 × 250 mm）");
  QTest::newRow("legal, ours") << int(QPageSize::Legal) << QStringLiteral("リーガル（216 × 356 mm）");
  QTest::newRow("postcard, a queue's") << int(QPageSize::Postcard) << QStringLiteral("はがき（100 × 148 mm）");
  QTest::newRow("A6, unnamed") << int(QPageSize::A6) << QStringLiteral("A6（105 × 148 mm）");
}

void TestPrinterSetupDialog::papersByTheirJapaneseNames() {
  QFETCH(int, paperId);
  QFETCH(QString, label);
  QCOMPARE(PrinterSetupDialog::paperLabel(QPageSize(QPageSize::PageSizeId(paperId))), label);
}

void TestPrinterSetupDialog::speaksOfSettingUp() {
  print::QtPrinter printer(print::QtPrinter::PrintQueue{testQueue()});
  PrinterSetupDialog dialog(printer);
  dialog.show();
  const DialogControls controls(dialog);
  QVERIFY(controls.complete());
  QCOMPARE(controls.ok()->text(), QStringLiteral("OK"));
  QCOMPARE(controls.cancel()->text(), QStringLiteral("キャンセル"));
  QCOMPARE(controls.browse->text(), QStringLiteral("参照…"));
  QVERIFY(controls.ok()->isDefault());
  // No button may speak of printing, because this dialog only sets things up.
  for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    QVERIFY2(!button->text().contains(QStringLiteral("印刷")), qPrintable(button->text()));
  // No number of copies, no page range.
  QVERIFY(dialog.findChildren<QSpinBox*>().isEmpty());
  // Every caption is Japanese.
  static const QRegularExpression japanese(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]"));
  QVERIFY(japanese.match(dialog.windowTitle()).hasMatch());
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    // Only visible labels are checked, so the hidden problem label is skipped.
    if (label->isVisible()) QVERIFY2(japanese.match(label->text()).hasMatch(), qPrintable(label->text()));
  }
}

void TestPrinterSetupDialog::okSetsPrinter_data() {
  QTest::addColumn<bool>("startOnPdf");
  QTest::addColumn<QString>("queue");  // empty: the PDF file
  QTest::addColumn<int>("paperId");    // a QPageSize::PageSizeId
  // Each row gives the starting destination, the destination chosen (empty meaning the PDF file)
  // and the paper.
  QTest::newRow("test queue, B5 (JIS), from a PDF file") << true << testQueue() << int(QPageSize::JisB5);
  QTest::newRow("test queue, Letter, from the same queue") << false << testQueue() << int(QPageSize::Letter);
  QTest::newRow("queue whose own paper is A3, A4") << false << rejectingQueue() << int(QPageSize::A4);
  QTest::newRow("PDF file, B4 (JIS), from a queue") << false << QString() << int(QPageSize::JisB4);
  QTest::newRow("PDF file, Legal, from another PDF file") << true << QString() << int(QPageSize::Legal);
}

void TestPrinterSetupDialog::okSetsPrinter() {
  QFETCH(bool, startOnPdf);
  QFETCH(QString, queue);
  QFETCH(int, paperId);
  const auto paper = QPageSize::PageSizeId(paperId);
  QTemporaryDir dir;
  const QString startFile = dir.filePath(QStringLiteral("before.pdf"));
  const QString chosenFile = dir.filePath(QStringLiteral("chosen.pdf"));
  std::unique_ptr<print::QtPrinter> printer =
      startOnPdf ? std::make_unique<print::QtPrinter>(print::QtPrinter::PdfFile{startFile})
                 : std::make_unique<print::QtPrinter>(print::QtPrinter::PrintQueue{testQueue()});

  PrinterSetupDialog dialog(*printer);
  dialog.show();
  const DialogControls controls(dialog);
  QVERIFY(controls.complete());
  QVERIFY(controls.chooseDestination(queue));
  // A file name is typed only for the PDF file; a queue's file field is left alone.
  if (queue.isEmpty()) controls.fileName->setText(chosenFile);
  QVERIFY(controls.choosePaper(paper));
  QTest::mouseClick(controls.ok(), Qt::LeftButton);

  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QVERIFY(!dialog.isVisible());
  const QPrinter& chosen = printer->qprinter();
  if (queue.isEmpty()) {
    QCOMPARE(chosen.outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(chosen.outputFileName(), chosenFile);
  } else {
    QCOMPARE(chosen.outputFormat(), QPrinter::NativeFormat);
    QCOMPARE(chosen.printerName(), queue);
    // A queue choice must clear any earlier output file name, or the output would still go to the
    // file.
    QVERIFY(chosen.outputFileName().isEmpty());
  }
  QCOMPARE(chosen.pageLayout().pageSize().id(), paper);
}

// Writes a document through the printer after the set-up and reads the PDF's page size, to check
// that the chosen paper reaches the output.
void TestPrinterSetupDialog::chosenPaperReachesThePage() {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("b5.pdf"));
  print::QtPrinter printer(print::QtPrinter::PrintQueue{testQueue()});
  PrinterSetupDialog dialog(printer);
  const DialogControls controls(dialog);
  QVERIFY(controls.complete());
  QVERIFY(controls.chooseDestination(QString()));
  controls.fileName->setText(file);
  QVERIFY(controls.choosePaper(QPageSize::JisB5));
  controls.ok()->click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));

  // The run calls are made in this order to produce the file.
  printer.beginRun("b5");
  printer.BeginDoc();
  printer.EndDoc();
  printer.endRun();
  const QSizeF points = pdfPageSize(file);
  // JIS B5 is 182 × 257 mm, about 515.9 × 728.5 pt; each side may differ by less than 1 pt.
  QVERIFY2(
      qAbs(points.width() - 182 * kPointsPerMillimetre) < 1 && qAbs(points.height() - 257 * kPointsPerMillimetre) < 1,
      qPrintable(QStringLiteral("%1 × %2 pt").arg(points.width()).arg(points.height())));
}

void TestPrinterSetupDialog::cancelChangesNothing() {
  QTemporaryDir dir;
  print::QtPrinter printer(print::QtPrinter::PrintQueue{testQueue()});
  const PrinterChoice before(printer);
  PrinterSetupDialog dialog(printer);
  dialog.show();
  const DialogControls controls(dialog);
  QVERIFY(controls.complete());
  QVERIFY(controls.chooseDestination(QString()));
  controls.fileName->setText(dir.filePath(QStringLiteral("never.pdf")));
  QVERIFY(controls.choosePaper(QPageSize::Legal));
  QTest::mouseClick(controls.cancel(), Qt::LeftButton);

  // Cancel leaves the printer as it was, and the typed file is never created.
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QVERIFY(PrinterChoice(printer) == before);
  QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("never.pdf"))));
}

void TestPrinterSetupDialog::unusableChoiceKeepsDialogOpen_data() {
  // The rows here do not use {dir}; the replacements below leave them as they are.
  QTest::addColumn<QString>("fileName");  // {dir} stands for a temporary folder
  QTest::addColumn<QString>("saying");
  QTest::newRow("no file name") << QString() << QStringLiteral("名前");
  QTest::newRow("only spaces") << QStringLiteral("   ") << QStringLiteral("名前");
}

void TestPrinterSetupDialog::unusableChoiceKeepsDialogOpen() {
  QFETCH(QString, fileName);
  QFETCH(QString, saying);
  QTemporaryDir dir;
  fileName.replace(QStringLiteral("{dir}"), dir.path());
  saying.replace(QStringLiteral("{dir}"), dir.path());
  print::QtPrinter printer(print::QtPrinter::PrintQueue{testQueue()});
  const PrinterChoice before(printer);
  PrinterSetupDialog dialog(printer);
  dialog.show();
  const DialogControls controls(dialog);
  QVERIFY(controls.complete());
  QVERIFY(controls.chooseDestination(QString()));
  controls.fileName->setText(fileName);
  QTest::mouseClick(controls.ok(), Qt::LeftButton);

  // The dialog stays open, shows its problem label with the row's text and leaves the printer
  // unchanged.
  QVERIFY(dialog.isVisible());
  QVERIFY(controls.problem->isVisible());
  QVERIFY2(controls.problem->text().contains(saying), qPrintable(controls.problem->text()));
  QVERIFY(PrinterChoice(printer) == before);

  // Put right, the same dialog takes it.
  controls.fileName->setText(dir.filePath(QStringLiteral("right.pdf")));
  QTest::mouseClick(controls.ok(), Qt::LeftButton);
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(printer.qprinter().outputFileName(), dir.filePath(QStringLiteral("right.pdf")));
}

void TestPrinterSetupDialog::browseFillsFileName() {
  QTemporaryDir dir;
  print::QtPrinter printer(print::QtPrinter::PrintQueue{testQueue()});
  PrinterSetupDialog dialog(printer);
  dialog.show();
  const DialogControls controls(dialog);
  QVERIFY(controls.complete());
  QVERIFY(controls.chooseDestination(QString()));

  bool answered = false;
  // Set up before the click, because the click returns only once the file dialog closes.
  whenModalOpens<QFileDialog>([&](QFileDialog& files) {
    // Typed into the name field: selectFile() races the dialog's folder model, which loads in a thread.
    auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name != nullptr)
      name->setText(dir.filePath(QStringLiteral("fractions")));
    else
      files.selectFile(dir.filePath(QStringLiteral("fractions")));
    // Invoked by name, this calls QFileDialog's own accept slot, which checks the typed name
    // before closing.
    QMetaObject::invokeMethod(&files, "accept");
    answered = true;
  });
  QTest::mouseClick(controls.browse, Qt::LeftButton);
  QVERIFY(answered);
  // A name typed without its suffix gets ".pdf".
  QCOMPARE(QDir::fromNativeSeparators(controls.fileName->text()), dir.filePath(QStringLiteral("fractions.pdf")));
}

void TestPrinterSetupDialog::setUpButtonOpensThisDialog() {
  forms::MainWindow::Options options;
  options.screenSize = QSize(1920, 1080);
  options.startTimer = false;
  QStringList messages;
  options.showMessage = [&messages](const QString& message) { messages << message; };
  forms::ApplicationWindows windows(std::move(options));
  windows.form1.show();
  windows.form1.Timer1Timer();
  auto* setUp = windows.form1.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
  QVERIFY(setUp != nullptr);

  bool answered = false;
  // When any control is missing or a choice fails, the dialog is rejected so the click returns;
  // answered then stays false and the check below fails.
  whenModalOpens<PrinterSetupDialog>([&](PrinterSetupDialog& dialog) {
    const DialogControls controls(dialog);
    if (!controls.complete() || !controls.chooseDestination(testQueue()) || !controls.choosePaper(QPageSize::A3))
      return dialog.reject();
    controls.ok()->click();
    answered = true;
  });
  QTest::mouseClick(setUp, Qt::LeftButton);
  QVERIFY(answered);
  QVERIFY(windows.form1.printerChosen());
  // The window's own printer must carry the queue and the paper chosen in the dialog.
  QCOMPARE(windows.form1.applicationPrinter()->qprinter().printerName(), testQueue());
  QCOMPARE(windows.form1.applicationPrinter()->qprinter().pageLayout().pageSize().id(), QPageSize::A3);
  QVERIFY(messages.isEmpty());
}

QTEST_MAIN(TestPrinterSetupDialog)
#include "test_printer_setup_dialog.moc"
