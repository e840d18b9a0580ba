// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <array>
#include <cstring>

#include "support/file_fault_tools.h"

using test_support::fileContents;
using test_support::folderNames;
using test_support::runThroughShell;
using test_support::ShellRun;

namespace {

const QByteArray kOldContents = QByteArrayLiteral("%PDF-1.4 the sheet of an earlier run, which must survive\n");
const QByteArray kLogStart = QByteArrayLiteral("an earlier line of the log\n");
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// What a row prepares in its folder {dir} before the run.
enum class Setup {
  None,
  OldFile,      // the target holds kOldContents, mode 0604
  OthersFile,   // the same, owned by nobody:nogroup with mode 0600 (the run is root's)
  Log,          // {dir}/log holds kLogStart
  LinkLoop,     // the target is a symbolic link to itself
  DeadSocket,   // the target is a socket nobody listens on
  Temporaries,  // a temporary of a killed run, one of a live run (locked), and names that only look like ours
};

// What must hold afterwards, besides the folder having no name but those it had (and a new target).
enum class Afterwards {
  FolderAsBefore,
  OldFileKept,         // the target byte for byte as before
  NewPdf,              // the target is a one-page PDF
  NewPdfOwnerAndMode,  // the same, with the owner, group and mode of the file it replaced
  LogAppendedPdf,      // {dir}/log: kLogStart, then the PDF and nothing after it
  LogAppendedTrace,    // {dir}/log: kLogStart, then the trace
  OnlyStaleRemoved,    // a new PDF; the killed run's temporary gone, the live one and the look-alikes kept
};

constexpr char kLive[] = ".tolvane-Live01";
constexpr char kStale[] = ".tolvane-Stale1";
const QByteArrayList kLookAlikes{".tolvane-toolong", ".tolvane-short", ".tolvane-Other1"};

struct stat statusOf(const QString& path) {
  struct stat status {};
  if (::lstat(QFile::encodeName(path).constData(), &status) != 0) status.st_mode = 0;
  return status;
}

bool makeFile(const QString& path, const QByteArray& contents, mode_t mode) {
  return test_support::writeFileContents(path, contents) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

}  // namespace

// The real program writing files in the ways the world brings: limits on file
// size and memory, other users' files, open standard streams, long names,
// links, sockets, temporaries of other runs, and stop signals at any moment.
class FileFaultsTest : public QObject {
  Q_OBJECT

  int liveLock_ = -1;

 private slots:
  void fileRun_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("redirect");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("messageParts");
    QTest::addColumn<Afterwards>("afterwards");

    const QStringList category{QStringLiteral("--category"), QStringLiteral("13")};
    const QStringList pdf = category + QStringList{QStringLiteral("--pdf"), QStringLiteral("{dir}/sheet.pdf")};
    const QStringList trace = category + QStringList{QStringLiteral("--trace"), QStringLiteral("{dir}/sheet.pdf")};
    const QString tooBig = QStringLiteral("ファイルの大きさの上限を超えました");
    const QString kanji83 = QString(83, QChar(0x6F22));  // 漢: 249 bytes, with ".pdf" 253

    // SIGXFSZ would end the process without a word; the limit is a write error like the others.
    QTest::newRow("pdf over the file-size limit")
        << QStringLiteral("ulimit -f 20;") << QString() << pdf << Setup::OldFile << 1
        << QStringList{QStringLiteral("PDFファイル「{dir}/sheet.pdf」を書き込めません（") + tooBig}
        << Afterwards::OldFileKept;
    QTest::newRow("trace over the file-size limit")
        << QStringLiteral("ulimit -f 20;") << QString()
        << trace + QStringList{QStringLiteral("--sheets"), QStringLiteral("20")} << Setup::OldFile << 1
        << QStringList{QStringLiteral("記録ファイル「{dir}/sheet.pdf」を書き込めません（") + tooBig}
        << Afterwards::OldFileKept;
    QTest::newRow("pdf over a file of mode 0604")
        << QString() << QString() << pdf << Setup::OldFile << 0 << QStringList() << Afterwards::NewPdfOwnerAndMode;
    QTest::newRow("root's pdf over another user's 0600 file")
        << QString() << QString() << pdf << Setup::OthersFile << 0 << QStringList() << Afterwards::NewPdfOwnerAndMode;
    QTest::newRow("pdf to /dev/stdout appended to a log")
        << QString() << QStringLiteral(">> {dir}/log")
        << category + QStringList{QStringLiteral("--pdf"), QStringLiteral("/dev/stdout")} << Setup::Log << 0
        << QStringList() << Afterwards::LogAppendedPdf;
    QTest::newRow("trace to /proc/self/fd/1 appended to a log")
        << QString() << QStringLiteral(">> {dir}/log")
        << category + QStringList{QStringLiteral("--trace"), QStringLiteral("/proc/self/fd/1")} << Setup::Log << 0
        << QStringList() << Afterwards::LogAppendedTrace;
    // A reader that takes one byte of 600 KB and leaves: the rest meets a closed pipe.
    QTest::newRow("pdf to a pipe whose reader leaves")
        << QStringLiteral("set -o pipefail;") << QStringLiteral("| head -c 1 > /dev/null")
        << category + QStringList{QStringLiteral("--sheets"), QStringLiteral("100"),   QStringLiteral("--per-sheet"),
                                  QStringLiteral("30"),       QStringLiteral("--pdf"), QStringLiteral("/dev/stdout")}
        << Setup::None << 1 << QStringList{QStringLiteral("読み手が途中で閉じました")} << Afterwards::FolderAsBefore;
    QTest::newRow("a name of 253 bytes") << QString() << QString()
                                         << category +
                                                QStringList{QStringLiteral("--pdf"),
                                                            QStringLiteral("{dir}/") + kanji83 + QStringLiteral(".pdf")}
                                         << Setup::None << 0 << QStringList() << Afterwards::NewPdf;
    QTest::newRow("a name of 256 bytes") << QString() << QString()
                                         << category + QStringList{QStringLiteral("--pdf"),
                                                                   QStringLiteral("{dir}/") + kanji83 +
                                                                       QStringLiteral("漢.pdf")}
                                         << Setup::None << 1 << QStringList{QStringLiteral("名前が長すぎます")}
                                         << Afterwards::FolderAsBefore;
    QTest::newRow("a symbolic link to itself") << QString() << QString() << pdf << Setup::LinkLoop << 1
                                               << QStringList{QStringLiteral("循環")} << Afterwards::FolderAsBefore;
    QTest::newRow("a socket nobody listens on")
        << QString() << QString() << pdf << Setup::DeadSocket << 1 << QStringList{QStringLiteral("接続を拒まれました")}
        << Afterwards::FolderAsBefore;
    QTest::newRow("temporaries of a killed run and of a live one")
        << QString() << QString() << pdf << Setup::Temporaries << 0 << QStringList() << Afterwards::OnlyStaleRemoved;
  }

  void fileRun() {
    QFETCH(QString, before);
    QFETCH(QString, redirect);
    QFETCH(QStringList, arguments);
    QFETCH(Setup, setup);
    QFETCH(int, exitCode);
    QFETCH(QStringList, messageParts);
    QFETCH(Afterwards, afterwards);

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QString dir = temporary.path();
    for (QString& argument : arguments) argument.replace(QStringLiteral("{dir}"), dir);
    for (QString& part : messageParts) part.replace(QStringLiteral("{dir}"), dir);
    redirect.replace(QStringLiteral("{dir}"), dir);
    const QString target = arguments.last();
    const QByteArray rawTarget = QFile::encodeName(target);

    struct LockRelease {
      int& fd;
      ~LockRelease() {
        if (fd >= 0) ::close(fd);
        fd = -1;
      }
    } lockRelease{liveLock_};
    switch (setup) {
      case Setup::None:
        break;
      case Setup::OldFile:
        QVERIFY(makeFile(target, kOldContents, 0604));
        break;
      case Setup::OthersFile:
        if (::geteuid() != 0) QSKIP("needs root: the run replaces another user's file");
        QVERIFY(makeFile(target, kOldContents, 0600));
        QCOMPARE(::chown(rawTarget.constData(), kNobody, kNogroup), 0);
        break;
      case Setup::Log:
        QVERIFY(makeFile(dir + QStringLiteral("/log"), kLogStart, 0644));
        break;
      case Setup::LinkLoop:
        QCOMPARE(::symlink(rawTarget.constData(), rawTarget.constData()), 0);
        break;
      case Setup::DeadSocket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, rawTarget.constData(), sizeof address.sun_path - 1);
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        break;
      }
      case Setup::Temporaries: {
        QVERIFY(makeFile(dir + QLatin1Char('/') + QLatin1String(kStale), "half a sheet", 0600));
        QVERIFY(makeFile(dir + QLatin1Char('/') + QLatin1String(kLive), "a live run's sheet", 0600));
        for (const QByteArray& name : kLookAlikes) QVERIFY(makeFile(dir + '/' + QString::fromLatin1(name), "x", 0600));
        // Ours by name, but another user's.
        QCOMPARE(::chown(QFile::encodeName(dir + QStringLiteral("/.tolvane-Other1")).constData(), kNobody, kNogroup),
                 0);
        liveLock_ = ::open(QFile::encodeName(dir + QLatin1Char('/') + QLatin1String(kLive)).constData(), O_RDONLY);
        QCOMPARE(::flock(liveLock_, LOCK_EX | LOCK_NB), 0);
        break;
      }
    }
    const QByteArrayList namesBefore = folderNames(QFile::encodeName(dir));
    const struct stat targetBefore = statusOf(target);

    const ShellRun run = runThroughShell(QStringLiteral(TOLVANE_BINARY), arguments, before, redirect,
                                         QProcessEnvironment::systemEnvironment());
    QVERIFY2(run.finished, "the program did not end within two minutes");
    QVERIFY2(!run.bySignal, qPrintable(QStringLiteral("ended by signal %1: %2").arg(run.status).arg(run.err)));
    QVERIFY2(run.status == exitCode,
             qPrintable(QStringLiteral("status %1, not %2; stderr: %3").arg(run.status).arg(exitCode).arg(run.err)));
    if (messageParts.isEmpty()) QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    for (const QString& part : messageParts)
      QVERIFY2(run.err.contains(part), qPrintable(QStringLiteral("stderr lacks \"%1\": %2").arg(part, run.err)));
    QVERIFY2(!run.err.contains(QStringLiteral("エラー番号")), qPrintable(run.err));

    QByteArrayList expected = namesBefore;
    const bool newTarget =
        targetBefore.st_mode == 0 && (afterwards == Afterwards::NewPdf || afterwards == Afterwards::OnlyStaleRemoved);
    if (newTarget) expected << rawTarget.mid(rawTarget.lastIndexOf('/') + 1);
    if (afterwards == Afterwards::OnlyStaleRemoved) expected.removeAll(kStale);
    std::sort(expected.begin(), expected.end());
    QCOMPARE(folderNames(QFile::encodeName(dir)), expected);

    const struct stat targetAfter = statusOf(target);
    const QByteArray log = fileContents(dir + QStringLiteral("/log"));
    switch (afterwards) {
      case Afterwards::FolderAsBefore:
        break;
      case Afterwards::OldFileKept:
        QCOMPARE(fileContents(target), kOldContents);
        break;
      case Afterwards::NewPdfOwnerAndMode:
        QCOMPARE(targetAfter.st_uid, targetBefore.st_uid);
        QCOMPARE(targetAfter.st_gid, targetBefore.st_gid);
        QCOMPARE(targetAfter.st_mode, targetBefore.st_mode);
        [[fallthrough]];
      case Afterwards::NewPdf:
      case Afterwards::OnlyStaleRemoved:
        QCOMPARE(test_support::pdfPageCount(target), 1);
        break;
      case Afterwards::LogAppendedPdf:
        QVERIFY2(log.startsWith(kLogStart + "%PDF-"), log.left(120).constData());
        QVERIFY2(log.endsWith("%%EOF\n"), log.right(80).constData());
        break;
      case Afterwards::LogAppendedTrace:
        QVERIFY2(log.startsWith(kLogStart + "page 6697 4798\n"), log.left(120).constData());
        QVERIFY(log.endsWith("endpage\n"));
        break;
    }
  }

  // SIGINT, SIGTERM and SIGHUP at moments spread over a run: the program ends
  // by the signal (or finished before it), the target is the old file or a
  // whole new one, and no temporary is left. About 30 runs a signal.
  void stopSignalsAtVariedMoments_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("option");
    QTest::newRow("SIGINT, pdf") << int(SIGINT) << QStringLiteral("--pdf");
    QTest::newRow("SIGTERM, pdf") << int(SIGTERM) << QStringLiteral("--pdf");
    QTest::newRow("SIGHUP, pdf") << int(SIGHUP) << QStringLiteral("--pdf");
    QTest::newRow("SIGTERM, trace") << int(SIGTERM) << QStringLiteral("--trace");
  }
  void stopSignalsAtVariedMoments() {
    QFETCH(int, signal);
    QFETCH(QString, option);
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("timing under the sanitizers is another program's");
#endif
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QString target = temporary.path() + QStringLiteral("/sheet.out");
    const QStringList arguments{QStringLiteral("--category"),
                                QStringLiteral("13"),
                                QStringLiteral("--sheets"),
                                QStringLiteral("100"),
                                QStringLiteral("--per-sheet"),
                                QStringLiteral("30"),
                                QStringLiteral("--answer-key"),
                                option,
                                target};
    constexpr int kRuns = 30;
    constexpr int kLatestSignalUs = 400000;
    int stopped = 0;
    for (int i = 0; i < kRuns; ++i) {
      QVERIFY(makeFile(target, kOldContents, 0644));
      QProcess run;
      run.start(QStringLiteral(TOLVANE_BINARY), arguments);
      QVERIFY(run.waitForStarted());
      QThread::usleep(QRandomGenerator::global()->bounded(kLatestSignalUs));
      ::kill(pid_t(run.processId()), signal);
      QVERIFY(run.waitForFinished(60000));
      const QString err = QString::fromUtf8(run.readAllStandardError());
      const QString out = QString::fromUtf8(run.readAllStandardOutput());
      const bool bySignal = run.exitStatus() == QProcess::CrashExit;
      QVERIFY2(
          bySignal ? run.exitCode() == signal : run.exitCode() == 0,
          qPrintable(
              QStringLiteral("run %1: status %2 (signal: %3); %4").arg(i).arg(run.exitCode()).arg(bySignal).arg(err)));
      const QByteArray contents = fileContents(target);
      if (contents == kOldContents) {
        // Stopped before the file was complete: said so, nothing printed (or stopped while the
        // process was still starting, before it could say anything).
        QVERIFY2(bySignal && (err == QStringLiteral("中断しました。何も印刷しませんでした。\n") || err.isEmpty()),
                 qPrintable(err));
        QCOMPARE(out, QString());
        ++stopped;
      } else {
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QCOMPARE(out, QStringLiteral("100 枚印刷しました。\n"));
        QVERIFY2(option == QStringLiteral("--trace") ? contents.endsWith("endpage\n") : contents.endsWith("%%EOF\n"),
                 contents.right(40).constData());
      }
      QCOMPARE(folderNames(QFile::encodeName(temporary.path())), QByteArrayList{"sheet.out"});
    }
    qInfo("%d of %d runs stopped before the file was complete", stopped, kRuns);
  }

  // Eight runs writing one file at once: each replaces it whole, none removes
  // another's temporary, and none is left.
  void concurrentRunsToOneFile() {
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QString target = temporary.path() + QStringLiteral("/sheet.pdf");
    constexpr int kRuns = 8;
    std::array<QProcess, kRuns> runs;
    for (QProcess& run : runs)
      run.start(QStringLiteral(TOLVANE_BINARY),
                {QStringLiteral("--category"), QStringLiteral("13"), QStringLiteral("--sheets"), QStringLiteral("20"),
                 QStringLiteral("--pdf"), target});
    for (QProcess& run : runs) {
      QVERIFY(run.waitForFinished(120000));
      QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, run.readAllStandardError().constData());
    }
    QCOMPARE(test_support::pdfPageCount(target), 20);
    QCOMPARE(folderNames(QFile::encodeName(temporary.path())), QByteArrayList{"sheet.pdf"});
  }

  // Limits on memory from ample down to too little for the program to start:
  // each run prints whole or says that memory ran out, in Japanese, and
  // leaves the old file. (Not under the sanitizers, which reserve address space.)
  void outOfMemory() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizers reserve address space");
#endif
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QString target = temporary.path() + QStringLiteral("/sheet.pdf");
    const QStringList arguments{
        QStringLiteral("--category"),  QStringLiteral("13"), QStringLiteral("--sheets"), QStringLiteral("100"),
        QStringLiteral("--per-sheet"), QStringLiteral("30"), QStringLiteral("--pdf"),    target};
    int outOfMemory = 0;
    for (int kilobytes = 64000; kilobytes >= 8000; kilobytes -= 2000) {
      QVERIFY(makeFile(target, kOldContents, 0644));
      const ShellRun run =
          runThroughShell(QStringLiteral(TOLVANE_BINARY), arguments, QStringLiteral("ulimit -v %1;").arg(kilobytes),
                          QString(), QProcessEnvironment::systemEnvironment());
      QVERIFY(run.finished);
      const QString at = QStringLiteral("at %1 KB: ").arg(kilobytes);
      // Too little for the dynamic loader: the program never ran.
      if (run.status == 127 && run.err.contains(QStringLiteral("error while loading shared libraries"))) break;
      QVERIFY2(!run.bySignal, qPrintable(at + QStringLiteral("signal %1: %2").arg(run.status).arg(run.err)));
      if (run.status == 0) {
        QCOMPARE(test_support::pdfPageCount(target), 100);
      } else {
        QVERIFY2(run.status == 1 && run.err.endsWith(QStringLiteral("メモリが足りないため印刷できませんでした。\n")),
                 qPrintable(at + QStringLiteral("status %1: %2").arg(run.status).arg(run.err)));
        QVERIFY(!run.err.contains(QStringLiteral("bad_alloc")));
        QCOMPARE(fileContents(target), kOldContents);
        ++outOfMemory;
      }
      QCOMPARE(folderNames(QFile::encodeName(temporary.path())), QByteArrayList{"sheet.pdf"});
    }
    QVERIFY2(outOfMemory > 0, "no limit made the program run out of memory");
  }
};

QTEST_GUILESS_MAIN(FileFaultsTest)
#include "test_file_faults.moc"
