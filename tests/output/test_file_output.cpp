// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <csignal>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

#include "canvas/canvas.h"
#include "output/error_words.h"
#include "output/file_output.h"
#include "support/special_files.h"

using tolvane::print::OutputFile;
using tolvane::print::PrintError;
using tolvane::print::writeOutputFile;

namespace {

// Covers the setuid, setgid and sticky bits as well as rwx, so masking st_mode drops only the
// file-type bits.
constexpr mode_t kPermissionBits = 07777;
// The uid UnprivilegedUser switches to when the tests run as root.
constexpr uid_t kNobody = 65534;

// A trace-like text with Japanese and a NUL byte, larger than a pipe's buffer so that it takes several writes.
QByteArray sampleContents(int size = 300 * 1024) {
  // Multibyte UTF-8 characters, then a NUL byte, make sure the write passes bytes through without
  // treating them as text.
  QByteArray bytes = QByteArrayLiteral("text 10 -20 30 ＭＳ 明朝|分数\n");
  bytes.append('\0');
  while (bytes.size() < size) bytes.append(bytes.left(size - bytes.size()));
  return bytes;
}

// encodeName gives the path in the file-name encoding. The string_view carries an explicit length,
// so the embedded NUL is written rather than ending the data.
void write(const QString& path, const QByteArray& contents) {
  writeOutputFile(QFile::encodeName(path).toStdString(),
                  std::string_view(contents.constData(), static_cast<std::size_t>(contents.size())));
}

// The message of the PrintError the write throws, or an empty string.
QString failureOf(const QString& path, const QByteArray& contents) {
  // Only PrintError is caught. Any other exception escapes and fails the calling test.
  try {
    write(path, contents);
  } catch (const PrintError& error) {
    return QString::fromUtf8(error.what());
  }
  return {};
}

QString expectedMessage(const QString& path, const QString& cause) {
  // Builds the full message the tests expect, with the path and the cause filled in, so each
  // comparison checks the whole text.
  return QStringLiteral("ファイル「%1」を書き込めません（%2）。").arg(QDir::toNativeSeparators(path), cause);
}

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  // A failed open gives a fixed marker text, so a comparison shows the marker rather than quietly
  // matching empty contents.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void createFile(const QString& path, const QByteArray& contents, mode_t mode = 0644) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(contents), contents.size());
  file.close();
  // chmod after writing sets the exact mode whatever the current umask, so the modes under test
  // are the ones given.
  QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Every name in the folder, hidden ones included: a temporary file left behind shows here.
QStringList entries(const QString& folder) {
  // Sorted by name, so comparisons with fixed lists do not depend on directory order.
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct stat linkStatus(const QString& path) {
  struct stat status {};
  // lstat does not follow a link. On failure st_mode is 0, which no S_IS* test accepts, so a
  // missing path fails the type checks.
  if (::lstat(QFile::encodeName(path).constData(), &status) != 0) status.st_mode = 0;
  return status;
}

struct stat fileStatus(const QString& path) {
  struct stat status {};
  // stat follows links, so a link is judged by the file or device it points to.
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) status.st_mode = 0;
  return status;
}

class ScopedUmask {
 public:
  // umask returns the mask it replaces, which the destructor puts back.
  explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;
  ~ScopedUmask() { ::umask(previous_); }

 private:
  mode_t previous_;
};

// Runs as an unprivileged user while alive, so that permissions apply to a test run as root.
class UnprivilegedUser {
 public:
  // Switches only when the effective uid is root and seteuid succeeds. switched_ records whether
  // the destructor must switch back.
  UnprivilegedUser() : switched_(::geteuid() == 0 && ::seteuid(kNobody) == 0) {}
  UnprivilegedUser(const UnprivilegedUser&) = delete;
  UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;
  ~UnprivilegedUser() {
    // Aborts the whole run rather than letting the remaining tests run without root.
    if (switched_ && ::seteuid(0) != 0) qFatal("cannot return to root");
  }
  // True for a non-root run and after a successful switch. False only for root that could not drop
  // privileges.
  bool unprivileged() const { return ::geteuid() != 0; }

 private:
  bool switched_;
};

// C linkage to match the handler type sigaction expects.
extern "C" void doNothing(int /*signal*/) {}

// While alive, SIGUSR1 runs a handler that does nothing, without SA_RESTART:
// a blocking write it interrupts returns early, with part of its bytes or EINTR.
class InterruptingSignal {
 public:
  InterruptingSignal() {
    // Zero-initialising leaves sa_flags empty, so SA_RESTART is not set and interrupted calls
    // return early.
    struct sigaction action {};
    action.sa_handler = doNothing;
    // No other signals are blocked while the handler runs.
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGUSR1, &action, &previous_);
  }
  InterruptingSignal(const InterruptingSignal&) = delete;
  InterruptingSignal& operator=(const InterruptingSignal&) = delete;
  // Puts back the SIGUSR1 disposition that was in place before.
  ~InterruptingSignal() { ::sigaction(SIGUSR1, &previous_, nullptr); }

 private:
  struct sigaction previous_ {};
};

}  // namespace

class FileOutputTest : public QObject {
  Q_OBJECT

 private slots:
  void newFileGetsTheModeOfACreatedFile_data() {
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("mode");
    // A newly created file is expected to get 0666 with the umask cleared: 0666 & ~022 = 0644, &
    // ~077 = 0600, & ~002 = 0664.
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("077") << 077 << 0600;
    QTest::newRow("002") << 002 << 0664;
  }
  void newFileGetsTheModeOfACreatedFile() {
    QFETCH(int, umask);
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("sheet.pdf"));
    {
      // Scoped so the process umask is restored before the checks and before later tests.
      const ScopedUmask mask(static_cast<mode_t>(umask));
      write(target, sampleContents());
    }
    QCOMPARE(contentsOf(target), sampleContents());
    QCOMPARE(int(fileStatus(target).st_mode & kPermissionBits), mode);
    // Only the target is in the folder, so no temporary file was left behind.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("sheet.pdf")});
  }

  // Longer old contents show a replacement that is not truncated.
  void existingFileIsReplacedKeepingItsMode_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("0600") << 0600;
    QTest::newRow("0640") << 0640;
    QTest::newRow("0755") << 0755;
  }
  void existingFileIsReplacedKeepingItsMode() {
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("trace.txt"));
    // The old contents are far longer than the 100 new bytes. A replacement written in place
    // without truncation would keep a tail of 'x' bytes and fail the comparison.
    createFile(target, QByteArray(2 * sampleContents().size(), 'x'), static_cast<mode_t>(mode));
    const QByteArray contents = sampleContents(100);
    write(target, contents);
    QCOMPARE(contentsOf(target), contents);
    // The old file's mode is kept, whatever the current umask.
    QCOMPARE(int(fileStatus(target).st_mode & kPermissionBits), mode);
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("trace.txt")});
  }

  void linkToAFileStaysALink() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("real.pdf"));
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    createFile(file, "old", 0640);
    // QFile::link makes a symbolic link to the file.
    QVERIFY(QFile::link(file, link));
    write(link, sampleContents());
    // The link itself must survive, so the write went through it instead of replacing it with a
    // file.
    QVERIFY(S_ISLNK(linkStatus(link).st_mode));
    QCOMPARE(contentsOf(file), sampleContents());
    // fileStatus follows the link, so this checks the real file's mode.
    QCOMPARE(int(fileStatus(file).st_mode & kPermissionBits), 0640);
    QCOMPARE(entries(dir.path()), (QStringList{QStringLiteral("link.pdf"), QStringLiteral("real.pdf")}));
  }

  void unusableTargetIsReported_data() {
    QTest::addColumn<QString>("target");  // relative to the temporary folder
    QTest::addColumn<QString>("cause");
    QTest::newRow("missing folder") << "missing/sheet.pdf" << QStringLiteral("保存先のフォルダがありません");
    // The parent is a regular file, which gives the same cause as a missing folder.
    QTest::newRow("folder is a file") << "file/sheet.pdf" << QStringLiteral("保存先のフォルダがありません");
    QTest::newRow("target is a folder") << "folder" << QStringLiteral("フォルダです");
    // The link resolves to a folder, so the result is the same as naming the folder itself.
    QTest::newRow("link to a folder") << "folder-link" << QStringLiteral("フォルダです");
  }
  void unusableTargetIsReported() {
    QFETCH(QString, target);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    createFile(dir.filePath(QStringLiteral("file")), "keep");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("folder")), dir.filePath(QStringLiteral("folder-link"))));
    const QStringList before = entries(dir.path());
    const QString path = dir.filePath(target);
    // Paths are absolute under the temporary folder, so the message must quote the full path.
    QCOMPARE(failureOf(path, sampleContents()), expectedMessage(path, cause));
    QCOMPARE(entries(dir.path()), before);
    // Nothing was written into the folder, either directly or through the link.
    QVERIFY(entries(dir.filePath(QStringLiteral("folder"))).isEmpty());
    QCOMPARE(contentsOf(dir.filePath(QStringLiteral("file"))), QByteArray("keep"));
  }

  // A read-only file is not replaced behind its permissions, even though its folder would allow the rename.
  void permissionsAreHonoured_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("read-only file") << "open/locked.pdf";
    QTest::newRow("read-only folder") << "closed/new.pdf";
  }
  void permissionsAreHonoured() {
    QFETCH(QString, target);
    QTemporaryDir dir;
    QDir root(dir.path());
    QVERIFY(root.mkdir(QStringLiteral("open")) && root.mkdir(QStringLiteral("closed")));
    // The file is read-only, but its folder "open" is 0777. The folder alone would allow creating
    // and renaming, so only the file's own mode can stop the write.
    createFile(dir.filePath(QStringLiteral("open/locked.pdf")), "old", 0444);
    // Opens the temporary folder to others, so the switched uid can reach the subfolders.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("open"))).constData(), 0777), 0);
    // A 0555 folder lets the switched uid list and enter it but not create anything in it.
    QCOMPARE(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("closed"))).constData(), 0555), 0);
    const QString path = dir.filePath(target);
    QString message;
    {
      // Scoped so root is back before the checks and before QTemporaryDir removes the folders.
      const UnprivilegedUser user;
      if (!user.unprivileged()) QSKIP("running as root without a way to drop privileges: permissions do not apply");
      message = failureOf(path, sampleContents());
    }
    QCOMPARE(message, expectedMessage(path, QStringLiteral("書き込む権限がありません")));
    QCOMPARE(contentsOf(dir.filePath(QStringLiteral("open/locked.pdf"))), QByteArray("old"));
    // Only locked.pdf remains, so no temporary file was left in the writable folder either.
    QCOMPARE(entries(dir.filePath(QStringLiteral("open"))), QStringList{QStringLiteral("locked.pdf")});
    QVERIFY(entries(dir.filePath(QStringLiteral("closed"))).isEmpty());
  }

  // Devices are written in place: replacing one with a file would break the next user.
  void devicesAreWrittenInPlace_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("cause");  // empty: the write succeeds
    QTest::newRow("null device") << "null" << QString();
    QTest::newRow("link to null device") << "null-link" << QString();
    // The full device refuses writes with no space left, so this row expects that cause.
    QTest::newRow("full device") << "full" << QStringLiteral("ディスクの空きがありません");
    QTest::newRow("link to full device") << "full-link" << QStringLiteral("ディスクの空きがありません");
  }
  void devicesAreWrittenInPlace() {
    QFETCH(QString, target);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    // Every row makes both device nodes and a link to each, so the folder listing is the same
    // whichever target is written.
    for (const auto& [name, device] : {std::pair{QStringLiteral("null"), test_support::kNullDevice},
                                       std::pair{QStringLiteral("full"), test_support::kFullDevice}}) {
      // A non-zero return is an errno value. Its text is shown in the skip message.
      if (const int error = test_support::makeCharacterDevice(dir.filePath(name), device))
        QSKIP(qPrintable(QStringLiteral("cannot make a usable device node here (mknod needs root and an unrestricted "
                                        "device cgroup): %1")
                             .arg(QString::fromLocal8Bit(strerror(error)))));
      QVERIFY(QFile::link(dir.filePath(name), dir.filePath(name + QStringLiteral("-link"))));
    }
    const QStringList before = entries(dir.path());
    const QString path = dir.filePath(target);
    QCOMPARE(failureOf(path, sampleContents()), cause.isEmpty() ? QString() : expectedMessage(path, cause));
    QCOMPARE(entries(dir.path()), before);
    // A link stays a link: S_ISLNK must be true exactly for the "-link" rows.
    QCOMPARE(S_ISLNK(linkStatus(path).st_mode), target.endsWith(QStringLiteral("-link")));
    const struct stat device = fileStatus(path);
    // Still a character device with the expected major and minor numbers, so it was not replaced
    // by a regular file.
    QVERIFY(S_ISCHR(device.st_mode));
    const test_support::DeviceNumber expected =
        target.startsWith(QStringLiteral("null")) ? test_support::kNullDevice : test_support::kFullDevice;
    QCOMPARE(major(device.st_rdev), expected.major);
    QCOMPARE(minor(device.st_rdev), expected.minor);
  }

  void fifoReceivesTheBytesInPlace() {
    const QString cat = QStandardPaths::findExecutable(QStringLiteral("cat"));
    if (cat.isEmpty()) QSKIP("cat is needed to read the FIFO and was not found");
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    const QString received = dir.filePath(QStringLiteral("received"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess reader;
    reader.setStandardOutputFile(received);  // not a pipe to us: we are busy writing
    reader.start(cat, {fifo});
    QVERIFY(reader.waitForStarted());
    // The write blocks until cat reads. cat ends at end of file once the writer closes the FIFO.
    write(fifo, sampleContents());
    QVERIFY(reader.waitForFinished());
    QCOMPARE(reader.exitCode(), 0);
    QCOMPARE(contentsOf(received), sampleContents());
    // The FIFO is still a FIFO afterwards, not a regular file put in its place.
    QVERIFY(S_ISFIFO(linkStatus(fifo).st_mode));
    QCOMPARE(entries(dir.path()), (QStringList{QStringLiteral("pipe"), QStringLiteral("received")}));
  }

  // A pipe named by /proc/self/fd, as /dev/stdout is when the output is piped.
  // A slow reader interrupts the writer twice after every read: once while it
  // is putting the freed space to use (a partial write), once while it waits
  // for more with nothing written (EINTR).
  void interruptedPipeWritesAreResumed() {
    const InterruptingSignal interrupting;
    std::array<int, 2> ends{};
    // O_CLOEXEC keeps both ends out of any child process.
    QCOMPARE(::pipe2(ends.data(), O_CLOEXEC), 0);
    // 1 MiB is much larger than a pipe's buffer, so the writer fills it and blocks many times.
    const QByteArray contents = sampleContents(1024 * 1024);
    // The writer is this thread, which the reader thread signals after every read.
    const pthread_t writer = ::pthread_self();
    QByteArray received;
    std::thread reader([&] {
      constexpr useconds_t kPause = 100;  // lets the pipe fill so that the writer waits
      std::array<char, 4096> chunk{};
      for (;;) {
        const ssize_t count = ::read(ends[0], chunk.data(), chunk.size());
        // The reader retries an interrupted read itself instead of treating it as the end.
        if (count < 0 && errno == EINTR) continue;
        // Zero is end of file once the write end is closed. A real error also stops the loop.
        if (count <= 0) break;
        received.append(chunk.data(), count);
        for (int interruption = 0; interruption < 2; ++interruption) {
          ::pthread_kill(writer, SIGUSR1);
          ::usleep(kPause);
        }
      }
      ::close(ends[0]);
    });
    // /proc/self/fd/N opens the pipe's write end by path, so writeOutputFile is given a path that
    // names a pipe.
    const QString failure = failureOf(QStringLiteral("/proc/self/fd/%1").arg(ends[1]), contents);
    ::close(ends[1]);  // the end of the data for the reader
    reader.join();
    QCOMPARE(failure, QString());
    // Sizes are compared first, so a short result shows its size before the byte comparison.
    QCOMPARE(received.size(), contents.size());
    QVERIFY(received == contents);
  }

  // A file written in pieces: the target changes only at commit(), and an
  // OutputFile dropped part-way (a run that failed or was stopped) leaves the
  // folder exactly as it was, with no temporary file.
  void piecesReachTheTargetOnlyAtCommit_data() {
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("committed");
    QTest::newRow("new file, committed") << false << true;
    QTest::newRow("new file, dropped") << false << false;
    QTest::newRow("old file, committed") << true << true;
    QTest::newRow("old file, dropped") << true << false;
  }
  void piecesReachTheTargetOnlyAtCommit() {
    QFETCH(bool, existing);
    QFETCH(bool, committed);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("sheet.pdf"));
    const QByteArray old = QByteArrayLiteral("the sheets of yesterday");
    if (existing) createFile(target, old, 0640);
    const QStringList before = entries(dir.path());
    const QByteArray contents = sampleContents();
    {
      OutputFile file(QFile::encodeName(target).toStdString(), "ファイル");
      // For the default 300 KiB (307200 bytes), the pieces start at 0, 70000, ..., 280000: five
      // pieces, the last 27200 bytes.
      for (qsizetype at = 0; at < contents.size(); at += 70000) {
        const QByteArray piece = contents.mid(at, 70000);
        file.write(std::string_view(piece.constData(), std::size_t(piece.size())));
        // After each piece the existing file must still hold the old contents.
        if (existing) QCOMPARE(contentsOf(target), old);
      }
      // Without commit, leaving the scope drops the OutputFile, which must leave the folder as it
      // was.
      if (committed) file.commit();
    }
    // Only a committed new file adds an entry. Every other row must list exactly the entries that
    // were there before.
    QCOMPARE(entries(dir.path()), committed && !existing ? QStringList{QStringLiteral("sheet.pdf")} : before);
    if (committed) QCOMPARE(contentsOf(target), contents);
    if (!committed && existing) QCOMPARE(contentsOf(target), old);
    // lstat on the regular target checks that it kept its mode through replacement.
    if (existing) QCOMPARE(linkStatus(target).st_mode & kPermissionBits, mode_t(0640));
  }

  // When the file system refuses the new contents, the old file stays byte for byte.
  void refusingFileSystemKeepsTheOldFile_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("cause");
    QTest::newRow("full, existing file") << false << true << QStringLiteral("ディスクの空きがありません");
    QTest::newRow("full, new file") << false << false << QStringLiteral("ディスクの空きがありません");
    QTest::newRow("read-only, existing file") << true << true << QStringLiteral("読み取り専用の場所です");
    QTest::newRow("read-only, new file") << true << false << QStringLiteral("読み取り専用の場所です");
  }
  void refusingFileSystemKeepsTheOldFile() {
    QFETCH(bool, readOnly);
    QFETCH(bool, existing);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("small"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("small")));
    // A 64 KiB tmpfs gives a file system that can be filled or made read-only without touching the
    // real disk.
    const test_support::TmpfsMount mount(folder, "size=64k");
    if (mount.error() != 0)
      QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here (needs root and CAP_SYS_ADMIN): %1")
                           .arg(QString::fromLocal8Bit(strerror(mount.error())))));
    const QString target = QDir(folder).filePath(QStringLiteral("sheet.pdf"));
    // 8 KiB of old contents fits the small file system. The 32 KiB written later is refused once
    // it is full or read-only.
    const QByteArray old = sampleContents(8 * 1024);
    if (existing) createFile(target, old);
    // The old file is created before the remount or the fill, so it exists when the write is
    // refused.
    if (readOnly)
      QCOMPARE(mount.remountReadOnly(), 0);
    else
      QCOMPARE(test_support::fillFileSystem(QDir(folder).filePath(QStringLiteral("filler"))), 0);
    const QStringList before = entries(folder);
    QCOMPARE(failureOf(target, sampleContents(32 * 1024)), expectedMessage(target, cause));
    // The refused write leaves no temporary file and no partial new file.
    QCOMPARE(entries(folder), before);
    if (existing) QCOMPARE(contentsOf(target), old);
  }

  // Every cause in words: the errors a file or a queue raises each a Japanese
  // phrase, and no errno at all shown as a bare number.
  void causesAreWords() {
    for (const int error : {ENAMETOOLONG, ELOOP, ENXIO, EFBIG, EPIPE, ETIMEDOUT, ECONNREFUSED, EACCES, EROFS, ENOSPC,
                            EDQUOT, EIO, EBADF, ENOMEM}) {
      const QString words = QString::fromStdString(tolvane::print::errorInWords(error));
      // Rejects any digit and any errno-like name such as EACCES, i.e. an E followed by two or
      // more capitals.
      QVERIFY2(!words.isEmpty() && !words.contains(QRegularExpression(QStringLiteral("[0-9]|E[A-Z]{2,}"))),
               qPrintable(QStringLiteral("%1: %2").arg(error).arg(words)));
    }
    // Every errno value from 1 to 139 must give non-empty words, whether or not it has a phrase of
    // its own.
    for (int error = 1; error < 140; ++error) {
      const QString words = QString::fromStdString(tolvane::print::errorInWords(error));
      // Rejects "N)" and any stand-alone run of digits, such as "code 42". Digits inside a name
      // like E2BIG, with capitals or digits on both sides, pass.
      QVERIFY2(!words.isEmpty() && !words.contains(QString::number(error) + QLatin1Char(')')) &&
                   !words.contains(QRegularExpression(QStringLiteral("(^|[^A-Z0-9])[0-9]+($|[^A-Z0-9])"))),
               qPrintable(QStringLiteral("%1: %2").arg(error).arg(words)));
    }
  }
};

// A test main() on QCoreApplication, without GUI support.
QTEST_GUILESS_MAIN(FileOutputTest)
#include "test_file_output.moc"
