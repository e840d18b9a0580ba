// SPDX-License-Identifier: MIT
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>
#include <QtTest>
#include <exception>
#include <optional>
#include <thread>

#include "canvas/canvas.h"
#include "output/cups_queue.h"
#include "support/cups_pdf_output.h"
#include "support/minimal_pdf.h"
#include "support/surface_test_support.h"

using tolvane::print::CupsQueue;
using tolvane::print::PrintError;
using tolvane::print::QueuePaper;

namespace {

// The page size that pdfinfo reports for the first page, in points.
QSizeF pdfPageSize(const QString& pdf) {
  // runTool runs pdfinfo on the file and gives back its text output, which the pattern below
  // searches.
  const auto info = tolvane::print::testing::runTool(QStringLiteral("pdfinfo"), {pdf});
  // MultilineOption lets ^ anchor at each line of pdfinfo's output, so the first line starting
  // "Page size:" matches. With no such line the result is an empty QSizeF, which fails the
  // caller's size check.
  static const QRegularExpression pageSize(QStringLiteral("^Page size:\\s+([0-9.]+) x ([0-9.]+) pts"),
                                           QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = pageSize.match(info.output);
  // A line "Page size: 595.28 x 841.89 pts" gives captures "595.28" and "841.89", returned as
  // QSizeF(595.28, 841.89).
  return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

// The default destination as lpstat reports it; empty when there is none.
QString lpstatDefault() {
  QProcess lpstat;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // LC_ALL=C keeps lpstat's message untranslated so the fixed prefix below can match. A translated
  // message would make the function return empty even when a default exists.
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  lpstat.setProcessEnvironment(environment);
  lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-d")});
  // If lpstat fails to start, times out or prints anything else, the prefix test fails and the
  // result is empty. That is indistinguishable from "no default", and the caller compares it as
  // such.
  lpstat.waitForFinished(30000);
  const QString output = QString::fromUtf8(lpstat.readAllStandardOutput()).trimmed();
  const QString prefix = QStringLiteral("system default destination: ");
  // For output "system default destination: tolvane-test" the result is "tolvane-test".
  return output.startsWith(prefix) ? output.mid(prefix.size()) : QString();
}

// Sets (or, given no value, removes) an environment variable for one scope
// and puts back what was there.
class ScopedEnvironment {
 public:
  // The old value is saved only when the variable is set. An unset variable is then restored as
  // unset rather than as an empty string.
  ScopedEnvironment(const char* name, const std::optional<QString>& value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) previous_ = qgetenv(name);
    if (value)
      qputenv(name, value->toUtf8());
    else
      qunsetenv(name);
  }
  // Runs at scope end, so the environment is back as it was before any later test reads it.
  ~ScopedEnvironment() {
    if (previous_)
      qputenv(name_, *previous_);
    else
      qunsetenv(name_);
  }
  // Copies would both restore the same variable on destruction, so copying is disabled.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Only the pointer is kept. Callers pass string literals, which outlive the object.
  const char* name_;
  // nullopt means the variable was unset when the object was made.
  std::optional<QByteArray> previous_;
};

// A user whose own CUPS options (~/.cups/lpoptions) are `lpoptions`, for one
// scope; LPDEST and PRINTER, which would come first, are removed meanwhile.
// libcups reads HOME once per thread: run the calls through onFreshThread.
class UserOptions {
 public:
  // A failing QVERIFY returns from this constructor early and leaves the environment untouched.
  // Callers must therefore check QTest::currentTestFailed() right after constructing one.
  explicit UserOptions(const QString& lpoptions) {
    QVERIFY(homeDir_.isValid() && QDir(homeDir_.path()).mkdir(QStringLiteral(".cups")));
    QFile file(homeDir_.filePath(QStringLiteral(".cups/lpoptions")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(lpoptions.toUtf8()) == lpoptions.toUtf8().size());
    // The environment changes only once the file exists. HOME then points at the temporary folder,
    // where libcups looks for .cups/lpoptions.
    home_.emplace("HOME", homeDir_.path());
    lpdest_.emplace("LPDEST", std::nullopt);
    printer_.emplace("PRINTER", std::nullopt);
  }

 private:
  // Declared before the ScopedEnvironment members, so on destruction the variables are restored
  // first and the folder is removed last.
  QTemporaryDir homeDir_;
  // Optional so the variables are set only after the file is written. Destruction undoes them in
  // reverse order: PRINTER, LPDEST, then HOME.
  std::optional<ScopedEnvironment> home_, lpdest_, printer_;
};

// Runs work on a new thread and joins it at once, giving back its result or rethrowing its
// exception on the calling thread. A new thread means libcups reads HOME afresh from the current
// environment.
template <typename Work>
auto onFreshThread(Work work) {
  // Optional because the result type need not be default-constructible. It stays empty only when
  // work threw, and that case rethrows first.
  std::optional<decltype(work())> result;
  std::exception_ptr error;
  std::thread([&] {
    try {
      result.emplace(work());
    } catch (...) {
      error = std::current_exception();
    }
  }).join();
  // The rethrow comes before *result is read, because a throwing work leaves result empty.
  if (error) std::rethrow_exception(error);
  return std::move(*result);
}

// What sets the default destination in a test.
enum class DefaultSetBy { Machine, Lpdest, UserOptions };
// Where a job that must be refused is sent.
enum class Target { PrintingQueue, RejectingQueue, MissingQueue };

}  // namespace

// Registering the enums lets QTest::addColumn and QFETCH carry them as row data.
Q_DECLARE_METATYPE(DefaultSetBy)
Q_DECLARE_METATYPE(Target)

// Print queues through libcups, on real cups-pdf queues: TOLVANE_TEST_PRINTER
// prints into TOLVANE_CUPS_PDF_DIR, TOLVANE_REJECTING_PRINTER rejects every job
// (see scripts/cups-test-queue.sh).
class TestCupsQueue : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs initTestCase once, before the other slots. Each slot with a _data partner is run
  // once per row that partner adds.
  void initTestCase();
  void namesListTheTestQueues();
  void defaultNameIsTheOneCupsUses_data();
  void defaultNameIsTheOneCupsUses();
  void defaultPaperIsTheQueueDefault_data();
  void defaultPaperIsTheQueueDefault();
  void jobArrivesAsTheDocumentSent_data();
  void jobArrivesAsTheDocumentSent();
  void twoJobsGetTwoIds();
  void refusalNamesQueueAndCause_data();
  void refusalNamesQueueAndCause();

 private:
  // cups-pdf names the file after the job title; other jobs may share the folder.
  QString uniqueTitle();

  QString queue_;
  QString rejectingQueue_;
  // The folder where cups-pdf writes each job of queue_. Tests remove the files they find there.
  QDir outputDir_;
  // Counts calls to uniqueTitle, so titles made within the same millisecond still differ.
  int titles_ = 0;
};

// With pid 4242, a clock reading of 123456 ms and the third call, the title is
// "tolvane-queue-4242-123456-3". The pid separates parallel test processes, the time separates
// reruns, and the counter separates calls in one millisecond.
QString TestCupsQueue::uniqueTitle() {
  return QStringLiteral("tolvane-queue-%1-%2-%3")
      .arg(QCoreApplication::applicationPid())
      .arg(QDateTime::currentMSecsSinceEpoch())
      .arg(++titles_);
}

// A failure here makes Qt Test skip every other test function, so none runs without the queues.
void TestCupsQueue::initTestCase() {
  queue_ = qEnvironmentVariable("TOLVANE_TEST_PRINTER");
  rejectingQueue_ = qEnvironmentVariable("TOLVANE_REJECTING_PRINTER");
  const QString dir = qEnvironmentVariable("TOLVANE_CUPS_PDF_DIR");
  if (queue_.isEmpty() || rejectingQueue_.isEmpty() || dir.isEmpty())
    QFAIL(
        "TOLVANE_TEST_PRINTER, TOLVANE_REJECTING_PRINTER and TOLVANE_CUPS_PDF_DIR must name a cups-pdf "
        "queue, a queue that rejects jobs and the first one's output folder; run the tests through "
        "scripts/cups-test-queue.sh");
  outputDir_ = QDir(dir);
  if (!outputDir_.exists()) QFAIL(qPrintable(QStringLiteral("no folder %1").arg(dir)));
}

void TestCupsQueue::namesListTheTestQueues() {
  QStringList names;
  // Each name is converted to a QString so it can be searched and joined for the failure message.
  for (const std::string& name : CupsQueue::names()) names << QString::fromStdString(name);
  QVERIFY2(names.contains(queue_) && names.contains(rejectingQueue_), qPrintable(names.join(QStringLiteral(", "))));
  QStringList unique = names;
  // removeDuplicates returns how many entries it dropped. Zero means each name appears once.
  QCOMPARE(unique.removeDuplicates(), 0);  // an instance ("queue/instance") is no queue of its own
}

void TestCupsQueue::defaultNameIsTheOneCupsUses_data() {
  QTest::addColumn<DefaultSetBy>("setBy");
  QTest::newRow("as the machine has it") << DefaultSetBy::Machine;
  QTest::newRow("LPDEST") << DefaultSetBy::Lpdest;
  QTest::newRow("user's lpoptions") << DefaultSetBy::UserOptions;
}

// Never some queue picked when there is no default: lpstat, under the same
// settings, shows the same.
void TestCupsQueue::defaultNameIsTheOneCupsUses() {
  QFETCH(DefaultSetBy, setBy);
  // Both are optional so each row sets only its own variables. They are undone when the function
  // returns, after the comparisons.
  std::optional<ScopedEnvironment> lpdest;
  std::optional<UserOptions> userOptions;
  QString expected;
  if (setBy == DefaultSetBy::Lpdest) {
    // LPDEST names the printing queue. The user-options row names the other queue, so the two rows
    // cannot pass by the same answer.
    lpdest.emplace("LPDEST", queue_);
    expected = queue_;
  } else if (setBy == DefaultSetBy::UserOptions) {
    // With a rejecting queue called "reject", the file holds the single line "Default reject".
    userOptions.emplace(QStringLiteral("Default %1\n").arg(rejectingQueue_));
    // A QVERIFY failing inside UserOptions' constructor marks the test failed without leaving this
    // function, so this check stops the test here.
    if (QTest::currentTestFailed()) return;
    expected = rejectingQueue_;
  }
  // A fresh thread makes libcups read the HOME and LPDEST set above rather than state left by an
  // earlier call on the main thread.
  const QString name = onFreshThread([] { return QString::fromStdString(CupsQueue::defaultName()); });
  // lpstat runs as a child of this process with the same environment. In the Machine row this is
  // the only check, since the machine's default is unknown and may be none, giving empty on both
  // sides.
  QCOMPARE(name, lpstatDefault());
  if (setBy != DefaultSetBy::Machine) QCOMPARE(name, expected);
}

void TestCupsQueue::defaultPaperIsTheQueueDefault_data() {
  QTest::addColumn<bool>("rejecting");
  QTest::addColumn<QString>("lpoptions");
  QTest::addColumn<QString>("media");
  QTest::addColumn<double>("width");
  QTest::addColumn<double>("height");
  // The two queues differ in their default paper.
  QTest::newRow("queue's A4") << false << QString() << QStringLiteral("iso_a4_210x297mm") << 595.2756 << 841.8898;
  // A3 in points: 297 mm gives 841.8898 and 420 mm gives 1190.5512.
  QTest::newRow("queue's A3") << true << QString() << QStringLiteral("iso_a3_297x420mm") << 841.8898 << 1190.5512;
  // The name as lp -o media= takes it, not the PWG one.
  QTest::newRow("user's choice") << false << QStringLiteral("Dest %1 media=A3\n") << QStringLiteral("iso_a3_297x420mm")
                                 << 841.8898 << 1190.5512;
}

void TestCupsQueue::defaultPaperIsTheQueueDefault() {
  QFETCH(bool, rejecting);
  QFETCH(QString, lpoptions);
  QFETCH(QString, media);
  QFETCH(double, width);
  QFETCH(double, height);
  const QString name = rejecting ? rejectingQueue_ : queue_;
  std::optional<UserOptions> userOptions;
  if (!lpoptions.isEmpty()) {
    // The %1 in the row's text becomes the queue name, e.g. "Dest tolvane-test media=A3".
    userOptions.emplace(lpoptions.arg(name));
    if (QTest::currentTestFailed()) return;
  }
  // Fresh thread for the same reason as in the default-name test: libcups must read the temporary
  // HOME.
  const QueuePaper paper = onFreshThread([&] { return CupsQueue(name.toStdString()).defaultPaper(); });
  QCOMPARE(QString::fromStdString(paper.media), media);
  // Compared within 1 pt rather than exactly; the actual size is printed on failure.
  QVERIFY2(qAbs(paper.width - width) < 1 && qAbs(paper.height - height) < 1,
           qPrintable(QStringLiteral("%1 x %2 pt").arg(paper.width).arg(paper.height)));
  // Each margin must be non-negative and under half the paper side. For A4 that keeps left and
  // right each below 297.6 pt, so some width stays printable.
  for (const double margin : {paper.left, paper.right}) QVERIFY(margin >= 0 && margin < paper.width / 2);
  for (const double margin : {paper.top, paper.bottom}) QVERIFY(margin >= 0 && margin < paper.height / 2);
}

void TestCupsQueue::jobArrivesAsTheDocumentSent_data() {
  QTest::addColumn<CupsQueue::Options>("options");
  QTest::addColumn<QSizeF>("pageSize");
  // 595 × 842 is A4 rounded to whole points. The test compares within 2 pt.
  QTest::newRow("queue default paper") << CupsQueue::Options{} << QSizeF(595, 842);
  // A5 is 148 × 210 mm, i.e. about 419.5 × 595.3 pt, within 2 pt of 420 × 595.
  QTest::newRow("media option") << CupsQueue::Options{{"media", "iso_a5_148x210mm"}} << QSizeF(420, 595);
}

void TestCupsQueue::jobArrivesAsTheDocumentSent() {
  QFETCH(CupsQueue::Options, options);
  QFETCH(QSizeF, pageSize);
  // A title no other job shares lets waitForCupsPdf pick this job's file out of a shared folder.
  const QString title = uniqueTitle();
  // The timestamp makes the marker differ between runs, so text found in the output comes from
  // this job.
  const QString marker = QStringLiteral("Tolvane queue test %1").arg(QDateTime::currentMSecsSinceEpoch());
  const CupsQueue queue(queue_.toStdString());
  const int id = queue.submitPdf(title.toStdString(), test_support::minimalPdf(marker.toStdString()), options);
  QVERIFY2(id > 0, qPrintable(QString::number(id)));

  // An empty path means the file never appeared. failure then holds the reason shown.
  const test_support::CupsPdf pdf = test_support::waitForCupsPdf(outputDir_, queue_, title);
  if (pdf.path.isEmpty()) QFAIL(qPrintable(pdf.failure));
  // Text, page count and size are all read before the file is removed. The file is deleted before
  // any check, so a failing check still leaves the folder clean.
  const QString text = tolvane::print::testing::pdfText(pdf.path);
  const int pages = tolvane::print::testing::pdfPageCount(pdf.path);
  const QSizeF size = pdfPageSize(pdf.path);
  QFile::remove(pdf.path);
  // Ties the file to the id submitPdf returned: for id 17 the name must end "-job_17.pdf".
  QVERIFY2(pdf.path.endsWith(QStringLiteral("-job_%1.pdf").arg(id)), qPrintable(pdf.path));
  QCOMPARE(pages, 1);
  QVERIFY2(text.contains(marker), qPrintable(text));
  QVERIFY2(qAbs(size.width() - pageSize.width()) < 2 && qAbs(size.height() - pageSize.height()) < 2,
           qPrintable(QStringLiteral("%1 x %2 pt").arg(size.width()).arg(size.height())));
}

void TestCupsQueue::twoJobsGetTwoIds() {
  const CupsQueue queue(queue_.toStdString());
  const QString titles[] = {uniqueTitle(), uniqueTitle()};
  // Zero-initialised, so a slot left unwritten fails the positive-id check.
  int ids[2] = {};
  for (int i = 0; i < 2; ++i)
    ids[i] = queue.submitPdf(titles[i].toStdString(), test_support::minimalPdf("Tolvane queue test"), {});
  QVERIFY(ids[0] > 0 && ids[1] > 0);
  QVERIFY(ids[0] != ids[1]);
  // Waits for both files and removes them, so neither job leaves output for later tests.
  for (const QString& title : titles) {
    const test_support::CupsPdf pdf = test_support::waitForCupsPdf(outputDir_, queue_, title);
    if (pdf.path.isEmpty()) QFAIL(qPrintable(pdf.failure));
    QFile::remove(pdf.path);
  }
}

void TestCupsQueue::refusalNamesQueueAndCause_data() {
  QTest::addColumn<Target>("target");
  QTest::addColumn<CupsQueue::Options>("options");
  QTest::addColumn<QString>("cause");
  QTest::newRow("queue rejects jobs") << Target::RejectingQueue << CupsQueue::Options{}
                                      << QStringLiteral("受け付けていません");
  QTest::newRow("no such queue") << Target::MissingQueue << CupsQueue::Options{} << QStringLiteral("見つかりません");
  // CUPS refuses the job itself for a cause without words of ours: its own follow ours, marked as its.
  QTest::newRow("option out of range") << Target::PrintingQueue << CupsQueue::Options{{"copies", "0"}}
                                       << QStringLiteral("に印刷を送れませんでした（プリンタからの理由: ");
}

void TestCupsQueue::refusalNamesQueueAndCause() {
  QFETCH(Target, target);
  QFETCH(CupsQueue::Options, options);
  QFETCH(QString, cause);
  // The third name is taken to be absent from the machine's queues.
  const QString name = target == Target::PrintingQueue    ? queue_
                       : target == Target::RejectingQueue ? rejectingQueue_
                                                          : QStringLiteral("tolvane-no-such-queue");
  QString message;
  // Construction sits inside the try, so a PrintError from the constructor or from submitPdf both
  // count as a refusal.
  try {
    const CupsQueue queue(name.toStdString());
    queue.submitPdf(uniqueTitle().toStdString(), test_support::minimalPdf("Tolvane queue test"), options);
  } catch (const PrintError& error) {
    message = QString::fromUtf8(error.what());
  }
  // An empty message means no PrintError was thrown, i.e. the job went through. Any other
  // exception type escapes and fails the test.
  QVERIFY2(!message.isEmpty(), "the job was accepted");
  // The queue name must appear between 「」 brackets, e.g. 「tolvane-no-such-queue」, alongside the
  // row's cause.
  QVERIFY2(message.contains(QStringLiteral("「%1」").arg(name)) && message.contains(cause), qPrintable(message));
}

// QTEST_MAIN supplies main(): it creates the application object and runs the slots in declaration
// order.
QTEST_MAIN(TestCupsQueue)
#include "test_cups_queue.moc"
