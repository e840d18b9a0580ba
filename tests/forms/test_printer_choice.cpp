// SPDX-License-Identifier: MIT
// The printer choice (print_controller): a PDF file or a print queue, the file
// dialog's suggestion, faults put right, the hint dismissed by the set-up.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>
#include <utility>

#include "core/categories.h"
#include "core/settings_table.h"
#include "forms/application.h"
#include "qt/font_mapping.h"
#include "qt/qt_printer.h"
#include "run/print_run.h"
#include "support/main_window_fixture.h"
#include "support/pdf_tools.h"
#include "support/special_files.h"

using namespace tolvane;
using namespace tolvane::forms;
using tolvane::test::Fixture;
using tolvane::test::kScreen;

namespace {

// Points the home folder (and so the documents folder) somewhere else while it lives.
class HomeFolder {
 public:
  // Both variables are read before either is changed, so the destructor can put back the caller's
  // values; qgetenv gives an empty array for a variable that is not set.
  explicit HomeFolder(const QString& home) : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", QFile::encodeName(home));
    // No user-dirs.dirs there: the documents folder is <home>/Documents.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(home).filePath(QStringLiteral(".config"))));
  }
  // An empty saved XDG_CONFIG_HOME is unset rather than written back as an empty string, so the
  // standard-paths lookup falls back to its own default. HOME is always written back.
  ~HomeFolder() {
    qputenv("HOME", home_);
    if (config_.isEmpty()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", config_);
    }
  }
  // Copying is deleted because each copy's destructor would restore the environment again.
  HomeFolder(const HomeFolder&) = delete;
  HomeFolder& operator=(const HomeFolder&) = delete;

 private:
  // The environment values seen on construction, restored on destruction.
  QByteArray home_;
  QByteArray config_;
};

// The application's printer, set to a PDF file as the printer set-up dialog does.
void choosePdfInSetup(Fixture& f, const QString& path) {
  // The callback stands in for the set-up dialog, and returning true stands for the user accepting
  // it. path is captured by value because the fixture keeps the callback after this function
  // returns.
  f.setupDialog = [path](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  };
  // Clicking BitBtn1 runs the set-up, which here calls the callback above.
  QTest::mouseClick(f.control("BitBtn1"), Qt::LeftButton);
}

using test_support::pdfPageCount;
using test_support::pdfText;

// How a run to a PDF file fails, and how the user puts it right.
enum class PdfFault { MissingFolder, FullFileSystem };

// Where the PDF file dialog is expected to suggest the file.
enum class SuggestedFolder { Documents, HomeWithoutDocuments, LastChosen };

// How a print queue became the destination.
enum class QueueChoice { InSetup, InSetupAfterPdf, SystemDefault };

}  // namespace

class TestPrinterChoice : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void pdfRunAfterFailedRun_data();
  void pdfRunAfterFailedRun();
  void pdfSuggestion_data();
  void pdfSuggestion();
  void pdfRunWritesChosenFile();
  void pdfDialogCancelled();
  void queueNeverAsksForFile_data();
  void queueNeverAsksForFile();
  void realPdfDialog();
  void noPrinterTellsUser();
  void defaultQueueUsedWhenNoneChosen();
  void printerSetupHidesHintForGood();
};

void TestPrinterChoice::initTestCase() { print::installFontSubstitutions(); }

void TestPrinterChoice::pdfRunAfterFailedRun_data() {
  // Each row gives a way to break the destination and a fragment that the resulting message must
  // contain.
  QTest::addColumn<PdfFault>("fault");
  QTest::addColumn<QString>("cause");
  QTest::newRow("the folder does not exist")
      << PdfFault::MissingFolder << QStringLiteral("保存先のフォルダがありません");
  QTest::newRow("the file system is full") << PdfFault::FullFileSystem << QStringLiteral("ディスクの空きがありません");
}

// Runs the same print command three times: with a broken destination, after repairing it, and
// after breaking it again. It checks the message count, the form's state and the file after each
// run.
void TestPrinterChoice::pdfRunAfterFailedRun() {
  QFETCH(PdfFault, fault);
  QFETCH(QString, cause);
  constexpr int kSheets = 3;
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("sheets"));
  const QString path = QDir(folder).filePath(QStringLiteral("fractions.pdf"));
  const QString filler = QDir(folder).filePath(QStringLiteral("filler"));
  // Only the full-file-system row mounts anything. The optional is declared before the fixture, so
  // it is destroyed after it.
  std::optional<test_support::TmpfsMount> mount;
  if (fault == PdfFault::FullFileSystem) {
    QVERIFY(QDir().mkpath(folder));
    // A 4 MB tmpfs over the folder gives a file system small enough for fillFileSystem to fill.
    // The folder must exist before mounting, hence the mkpath above.
    mount.emplace(folder, "size=4m");
    // error() holds an errno value; any non-zero value skips the row instead of failing it.
    if (mount->error() != 0)
      QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here (needs root and CAP_SYS_ADMIN): %1")
                           .arg(QString::fromLocal8Bit(std::strerror(mount->error())))));
  }
  // Returns whether breaking worked. The missing-folder row deletes the folder together with any
  // PDF in it. The full row fills the file system through a filler file, where fillFileSystem
  // returning 0 counts as success.
  const auto breakDestination = [&] {
    if (fault == PdfFault::MissingFolder) return QDir(folder).removeRecursively();
    return test_support::fillFileSystem(filler) == 0;
  };
  // Undoes breakDestination: the folder is created again, or the filler file is removed to free
  // the space.
  const auto repairDestination = [&] {
    if (fault == PdfFault::MissingFolder) return QDir().mkpath(folder);
    return QFile::remove(filler);
  };

  // The application's printer, set to the file as the printer set-up dialog does.
  Fixture f(nullptr);
  f.setupDialog = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  };
  f.prepare();
  // After the set-up callback accepts, printerChosen() must report a choice before any run is
  // tried.
  QTest::mouseClick(f.control("BitBtn1"), Qt::LeftButton);
  QVERIFY(f.form1().printerChosen());
  // SpinEdit3 sets the number of sheets; the PDF's page count is compared with kSheets below.
  f.control<QSpinBox>("SpinEdit3")->setValue(kSheets);
  const auto print = [&] { QTest::mouseClick(f.control("Button15"), Qt::LeftButton); };

  QVERIFY(breakDestination());
  print();
  // After a failed run the main form must be enabled again, so the user can retry.
  QVERIFY(f.form1().isEnabled());
  QCOMPARE(f.messages.size(), 1);
  // The message must name the destination kind, the file path in native separators and the row's
  // cause.
  for (const QString& part : {QStringLiteral("PDFファイル"), QDir::toNativeSeparators(path), cause})
    QVERIFY2(f.messages.first().contains(part), qPrintable(f.messages.first()));
  QVERIFY(!QFile::exists(path));

  QVERIFY(repairDestination());
  print();
  // Still one message means the repaired run reported nothing new.
  QVERIFY2(f.messages.size() == 1, qPrintable(f.messages.join('\n')));
  QCOMPARE(pdfPageCount(path), kSheets);
  QVERIFY(pdfText(path, kSheets, kSheets).contains(QStringLiteral("(10)")));

  // Failing again, the run says so and the whole file of the last run stays as it was.
  QVERIFY(breakDestination());
  print();
  QVERIFY(f.form1().isEnabled());
  QCOMPARE(f.messages.size(), 2);
  QVERIFY2(f.messages.last().contains(cause), qPrintable(f.messages.last()));
  // Only the full file system leaves the earlier file in place; the missing-folder row deleted it
  // together with its folder.
  if (fault == PdfFault::FullFileSystem) QCOMPARE(pdfPageCount(path), kSheets);
}

void TestPrinterChoice::pdfSuggestion_data() {
  // Columns: the command button, the expected base name of the suggested file, and where the
  // suggested file should lie.
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("baseName");
  QTest::addColumn<SuggestedFolder>("folder");
  QTest::newRow("category, documents folder")
      << "Button15" << QStringLiteral("異分母足し算総合") << SuggestedFolder::Documents;
  QTest::newRow("category, home folder without documents folder")
      << "Button38" << QStringLiteral("両分母>最大公約数>１") << SuggestedFolder::HomeWithoutDocuments;
  QTest::newRow("category, folder of the file chosen last")
      << "Button10" << QStringLiteral("真分数足し算総合") << SuggestedFolder::LastChosen;
  QTest::newRow("the current list, documents folder")
      << "Button9" << QStringLiteral("分数プリント") << SuggestedFolder::Documents;
  QTest::newRow("the current list, folder of the file chosen last")
      << "Button9" << QStringLiteral("分数プリント") << SuggestedFolder::LastChosen;
}

// Captures the path the application offers to the PDF file dialog and checks its folder and its
// dated name.
void TestPrinterChoice::pdfSuggestion() {
  QFETCH(QString, command);
  QFETCH(QString, baseName);
  QFETCH(SuggestedFolder, folder);
  QTemporaryDir home;
  QTemporaryDir elsewhere;
  // Declared after the temporary folders, so the environment is restored before they are deleted.
  const HomeFolder homeFolder(home.path());
  const QString documents = QDir(home.path()).filePath(QStringLiteral("Documents"));
  // Leaving out Documents makes the home folder the expected suggestion.
  if (folder != SuggestedFolder::HomeWithoutDocuments) QVERIFY(QDir().mkpath(documents));
  // The set-up's folder is where the save dialog opens; one that is gone leaves the usual places.
  const QString setupFile = elsewhere.filePath(QStringLiteral("gone/set-up.pdf"));

  Fixture f(nullptr);
  f.prepare();
  choosePdfInSetup(f, setupFile);
  QString expectedFolder = folder == SuggestedFolder::HomeWithoutDocuments ? home.path() : documents;
  // A first accepted run through Button16 into another folder makes that folder the last one
  // chosen, and so the expected suggestion for the command under test.
  if (folder == SuggestedFolder::LastChosen) {
    expectedFolder = elsewhere.filePath(QStringLiteral("chosen"));
    QVERIFY(QDir().mkpath(expectedFolder));
    f.pdfDialog = [&](const QString&) { return QDir(expectedFolder).filePath(QStringLiteral("earlier.pdf")); };
    QTest::mouseClick(f.control("Button16"), Qt::LeftButton);
    QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  }
  // An empty answer cancels, so no file is written; only the suggestion is checked.
  f.pdfDialog = [](const QString&) { return QString(); };
  // The dates are read before and after the click, so a run that crosses midnight still matches
  // one of the two accepted names.
  const QDate before = QDate::currentDate();
  if (command == QLatin1String("Button9")) {
    // The current list is asked for its file only when it has problems to print.
    QVERIFY(selectCategory(f.form1().banks(), f.form1().runState(), 16, kMaxWholeSetting.defaultValue));
    f.form1().Button9Click();
  } else {
    QTest::mouseClick(f.control(qPrintable(command)), Qt::LeftButton);
  }
  const QDate after = QDate::currentDate();

  // pdfSuggestions collects each path offered to the dialog; the last entry comes from this
  // command.
  QVERIFY(!f.pdfSuggestions.isEmpty());
  const QString suggested = f.pdfSuggestions.last();
  QCOMPARE(QFileInfo(suggested).absolutePath(), QFileInfo(expectedFolder).absoluteFilePath());
  // Expected name: baseName, an underscore, the date as yyyy-MM-dd, then .pdf.
  const auto nameOn = [&](const QDate& day) { return baseName + '_' + day.toString("yyyy-MM-dd") + ".pdf"; };
  QVERIFY2(QFileInfo(suggested).fileName() == nameOn(before) || QFileInfo(suggested).fileName() == nameOn(after),
           qPrintable(suggested));
  // The set-up's file lies in a folder that does not exist, and it must never be created.
  QVERIFY(!QFile::exists(setupFile));
}

// The printer starts set to setupFile, yet each run writes only the file the dialog returns.
void TestPrinterChoice::pdfRunWritesChosenFile() {
  QTemporaryDir dir;
  const QString setupFile = dir.filePath(QStringLiteral("set-up.pdf"));
  const QString first = dir.filePath(QStringLiteral("first.pdf"));
  print::QtPrinter printer(print::QtPrinter::PdfFile{setupFile});
  Fixture f(&printer);
  f.prepare();
  f.control<QSpinBox>("SpinEdit3")->setValue(2);
  f.pdfDialog = [&](const QString&) { return first; };
  QTest::mouseClick(f.control("Button15"), Qt::LeftButton);
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  QCOMPARE(pdfPageCount(first), 2);
  QFile firstFile(first);
  QVERIFY(firstFile.open(QIODevice::ReadOnly));
  // The first file's bytes are kept, to show later that the second run did not touch it.
  const QByteArray firstBytes = firstFile.readAll();
  firstFile.close();

  // A name without a suffix gets ".pdf"; the earlier run's file stays as it was.
  f.control<QSpinBox>("SpinEdit3")->setValue(1);
  f.pdfDialog = [&](const QString&) { return dir.filePath(QStringLiteral("second")); };
  QTest::mouseClick(f.control("Button20"), Qt::LeftButton);
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  const QString second = dir.filePath(QStringLiteral("second.pdf"));
  QCOMPARE(pdfPageCount(second), 1);
  QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("second"))));
  QVERIFY(firstFile.open(QIODevice::ReadOnly));
  QVERIFY(firstFile.readAll() == firstBytes);
  QCOMPARE(pdfPageCount(first), 2);
  QVERIFY(!QFile::exists(setupFile));
  // After the runs, the printer's output file is the last file written.
  QCOMPARE(printer.qprinter().outputFileName(), second);
  // One suggestion per run. The second run's suggestion lies in the folder of the file chosen in
  // the first run.
  QCOMPARE(f.pdfSuggestions.size(), 2);
  QCOMPARE(QFileInfo(f.pdfSuggestions.last()).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
}

void TestPrinterChoice::pdfDialogCancelled() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sheets.pdf"));
  Fixture f(nullptr);
  f.prepare();
  choosePdfInSetup(f, path);
  f.control<QSpinBox>("SpinEdit3")->setValue(2);
  RunState& state = f.form1().runState();
  // 7 marks the cursor, to show whether a cancelled run moved it.
  state.SheetCursor = 7;
  f.pdfDialog = [](const QString&) { return QString(); };

  QTest::mouseClick(f.control("Button15"), Qt::LeftButton);
  QTest::mouseClick(f.control("Button16"), Qt::LeftButton);
  // Both commands asked once, and both were cancelled.
  QCOMPARE(f.pdfSuggestions.size(), 2);
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  QVERIFY(f.form1().isEnabled());
  // A cancelled run leaves the folder empty.
  QVERIFY(QDir(dir.path()).isEmpty());
  // The run did not start: the sheets are the ones the next run begins with.
  QCOMPARE(state.SheetCursor, 7);

  f.pdfDialog = [&](const QString&) { return path; };
  QTest::mouseClick(f.control("Button15"), Qt::LeftButton);
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  QCOMPARE(pdfPageCount(path), 2);
  // An accepted run moves the cursor away from the marker.
  QVERIFY(state.SheetCursor != 7);
}

void TestPrinterChoice::queueNeverAsksForFile_data() {
  QTest::addColumn<QueueChoice>("choice");
  QTest::newRow("queue chosen in the set-up") << QueueChoice::InSetup;
  QTest::newRow("queue chosen after a PDF file") << QueueChoice::InSetupAfterPdf;
  QTest::newRow("the system's default queue") << QueueChoice::SystemDefault;
}

void TestPrinterChoice::queueNeverAsksForFile() {
  QFETCH(QueueChoice, choice);
  const QString queue = qEnvironmentVariable("TOLVANE_TEST_PRINTER");
  // Without a test queue the test is skipped, not failed.
  if (queue.isEmpty()) QSKIP("TOLVANE_TEST_PRINTER names no cups-pdf test queue (scripts/cups-test-queue.sh)");
  QTemporaryDir dir;
  Fixture f(nullptr);
  f.prepare();
  // Counts the file questions expected: only the earlier run to a PDF file asks one.
  int expectedQuestions = 0;
  if (choice == QueueChoice::InSetupAfterPdf) {
    const QString path = dir.filePath(QStringLiteral("before.pdf"));
    choosePdfInSetup(f, path);
    QTest::mouseClick(f.control("Button25"), Qt::LeftButton);
    QCOMPARE(pdfPageCount(path), 1);
    expectedQuestions = 1;
  }
  if (choice == QueueChoice::SystemDefault) {
    // The fixture's default queue stands for the system's default when no set-up has been made.
    f.defaultQueue = queue;
  } else {
    f.setupDialog = [&](QPrinter& printer) {
      // A set-up that moves from a file to a queue: no file name, native output, then the queue's
      // name.
      printer.setOutputFileName(QString());
      printer.setOutputFormat(QPrinter::NativeFormat);
      printer.setPrinterName(queue);
      return true;
    };
    QTest::mouseClick(f.control("BitBtn1"), Qt::LeftButton);
  }

  QTest::mouseClick(f.control("Button25"), Qt::LeftButton);
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  // Running to a queue adds no file question.
  QCOMPARE(f.pdfSuggestions.size(), expectedQuestions);
  QVERIFY(f.form1().isEnabled());
}

// Uses a real QFileDialog, answered by a timer, to check its title, filter, offered name and the
// added suffix.
void TestPrinterChoice::realPdfDialog() {
  QTemporaryDir home;
  const HomeFolder homeFolder(home.path());
  const QString documents = QDir(home.path()).filePath(QStringLiteral("Documents"));
  QVERIFY(QDir().mkpath(documents));
  const QString setupFile = home.filePath(QStringLiteral("set-up.pdf"));
  const QString chosen = QDir(documents).filePath(QStringLiteral("今日の分"));
  print::QtPrinter printer(print::QtPrinter::PdfFile{setupFile});
  // A MainWindow is built directly, with its own printer, screen size and message list, instead of
  // through the fixture.
  MainWindow::Options options;
  options.printer = &printer;
  options.screenSize = kScreen;
  options.startTimer = false;
  QStringList messages;
  options.showMessage = [&](const QString& message) { messages << message; };
  MainWindow w(std::move(options));
  w.show();
  // Called by hand in place of the timer that startTimer = false leaves off.
  w.Timer1Timer();

  QString title;
  QStringList filters;
  QStringList offered;
  // The click blocks inside the dialog's modal loop, and the timer, polling every 10 ms, fires
  // inside that loop. It stops on the first tick that finds the dialog.
  QTimer answer;
  answer.setInterval(10);
  connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    answer.stop();
    title = dialog->windowTitle();
    filters = dialog->nameFilters();
    offered = dialog->selectedFiles();
    // chosen has no suffix; the check below expects the file chosen + ".pdf".
    dialog->selectFile(chosen);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept checks the name
  });
  answer.start();
  QTest::mouseClick(w.findChild<QWidget*>(QStringLiteral("Button17")), Qt::LeftButton);

  QCOMPARE(title, QStringLiteral("PDFファイルの保存先"));
  QCOMPARE(filters, QStringList{QStringLiteral("PDFファイル (*.pdf)")});
  QCOMPARE(offered.size(), 1);
  // The single offered file must lie in Documents and start with the category's base name and an
  // underscore.
  QVERIFY2(offered.first().startsWith(QDir(documents).filePath(QStringLiteral("真分数繰り上がりあり_"))),
           qPrintable(offered.first()));
  QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
  QCOMPARE(pdfPageCount(chosen + QStringLiteral(".pdf")), 1);
  QVERIFY(!QFile::exists(setupFile));
}

void TestPrinterChoice::noPrinterTellsUser() {
  Fixture f(nullptr);
  f.prepare();
  // A printer object exists, yet with no choice made the run stops with the no-printer message
  // alone.
  QVERIFY(f.form1().applicationPrinter() != nullptr);
  QTest::mouseClick(f.control("Button16"), Qt::LeftButton);
  QCOMPARE(f.messages, QStringList{PrintController::noPrinterMessage()});
  QVERIFY(f.form1().isEnabled());
  // Nothing was selected or printed.
  QCOMPARE(f.form1().runState().SheetCursor, 0);
}

void TestPrinterChoice::defaultQueueUsedWhenNoneChosen() {
  Fixture f(nullptr);
  f.prepare();
  // The queue does not exist, so the single message naming it shows that the default queue was the
  // one tried.
  f.defaultQueue = QStringLiteral("no-such-queue-for-tolvane");
  QTest::mouseClick(f.control("Button16"), Qt::LeftButton);
  QCOMPARE(f.messages.size(), 1);
  QVERIFY(f.messages.first().contains(f.defaultQueue));
  QVERIFY(f.form1().isEnabled());
}

// The hint window, form2, is shown at start and hidden once the set-up is accepted. Showing it
// again after a second set-up must leave it hidden.
void TestPrinterChoice::printerSetupHidesHintForGood() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("chosen.pdf"));
  Fixture f(nullptr);
  int dialogs = 0;
  f.setupDialog = [&](QPrinter& printer) {
    ++dialogs;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  };
  f.prepare();
  QVERIFY(f.windows->form2.isVisible());
  QVERIFY(!f.form1().printerChosen());

  QTest::mouseClick(f.control("BitBtn1"), Qt::LeftButton);
  QCOMPARE(dialogs, 1);
  QVERIFY(f.form1().printerChosen());
  QVERIFY(!f.windows->form2.isVisible());

  QTest::mouseClick(f.control("Button25"), Qt::LeftButton);
  QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  QCOMPARE(pdfPageCount(path), 1);

  QTest::mouseClick(f.control("BitBtn1"), Qt::LeftButton);
  QCOMPARE(dialogs, 2);
  // Even asked to appear, the hint stays hidden once a printer has been chosen.
  f.windows->form2.showOverMainWindow();
  QVERIFY(!f.windows->form2.isVisible());
}

QTEST_MAIN(TestPrinterChoice)
#include "test_printer_choice.moc"
