// SPDX-License-Identifier: MIT
#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QByteArrayList>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "support/raw_argument_process.h"
#include "support/special_files.h"

using test_support::ProcessRun;
using test_support::runWithRawArguments;

namespace {

constexpr int kRunTimeoutMs = 120000;
constexpr int kDrainTimeoutMs = 30000;
constexpr char kPrinted[] = "枚印刷しました";
// Enough for the folder and the filler, far too little for a sheet.
constexpr char kSmallTmpfsOptions[] = "size=256k";

// What a row prepares before the run; all it makes lives in the row's temporary folder.
enum class Setup {
  None,
  NullDevice,             // target: a node of Linux's null device (1,3), which swallows every write
  FullDevice,             // target: a node of Linux's full device (1,7), whose every write fails with ENOSPC
  Fifo,                   // target: a FIFO that `cat` drains into {dir}/drained
  FullTmpfs,              // the target's folder: a small tmpfs with a filler file that takes all its space
  FullTmpfsWithOldFile,   // the same, and an old file at the target made before it filled up
  SmallTmpfsWithOldFile,  // the small tmpfs and the old file, not filled: room for the first part of a long run
  EmptyFontconfig,        // {dir}/fonts.conf: a fontconfig configuration without a single font
  EmptyHome,              // {dir}/home: a home folder without ~/.cups/lpoptions
};

// What must hold of the files afterwards, besides the target's folder having
// no new name (or only the target, for a new file) and no name gone.
enum class Afterwards {
  FolderAsBefore,
  SameNode,      // the target is the very device node it was: same inode, type and device numbers
  DrainedPdf,    // the target is still the same FIFO; cat drained a one-page PDF from it
  DrainedTrace,  // the same with a one-sheet trace
  OldFileKept,   // the old file byte for byte
  OnePagePdf,    // the target is new: a regular file, a one-page PDF
};

const QByteArray kOldContents = QByteArrayLiteral("%PDF-1.4 the sheet of an earlier run, which must survive\n");

struct stat linkStatus(const QByteArray& path) {
  struct stat status {};
  if (::lstat(path.constData(), &status) != 0) status.st_mode = 0;
  return status;
}

bool sameNode(const struct stat& a, const struct stat& b) {
  return a.st_mode == b.st_mode && a.st_rdev == b.st_rdev && a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

QString describe(const struct stat& status) {
  const char* type = S_ISREG(status.st_mode)    ? "regular file"
                     : S_ISCHR(status.st_mode)  ? "character device"
                     : S_ISFIFO(status.st_mode) ? "FIFO"
                     : S_ISLNK(status.st_mode)  ? "symbolic link"
                     : status.st_mode == 0      ? "nothing"
                                                : "other";
  return QStringLiteral("%1 (mode %2, device %3,%4, inode %5)")
      .arg(QLatin1String(type))
      .arg(status.st_mode, 0, 8)
      .arg(major(status.st_rdev))
      .arg(minor(status.st_rdev))
      .arg(status.st_ino);
}

QByteArray folderOf(const QByteArray& path) { return path.left(path.lastIndexOf('/')); }
QByteArray baseNameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// The names in `folder` as readdir gives them, byte for byte, sorted; only
// those starting with `prefix` when one is given.
QByteArrayList namesIn(const QByteArray& folder, const QByteArray& prefix = {}) {
  QByteArrayList names;
  DIR* directory = ::opendir(folder.constData());
  if (directory == nullptr) return {QByteArrayLiteral("(cannot read the folder)")};
  while (const dirent* entry = ::readdir(directory)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != ".." && name.startsWith(prefix)) names << name;
  }
  ::closedir(directory);
  std::sort(names.begin(), names.end());
  return names;
}

// Octal escapes for names that are not printable ASCII, so that a failure message shows the bytes.
QString shown(const QByteArrayList& names) {
  QStringList escaped;
  for (const QByteArray& name : names) escaped << QString::fromLatin1(test_support::escapedForPrintf(name));
  return escaped.join(QStringLiteral(", "));
}

QByteArray contentsOf(const QByteArray& path) {
  QFile file(QFile::decodeName(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QByteArray& path, const QByteArray& contents) {
  QFile file(QFile::decodeName(path));
  return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// The "Pages:" figure of pdfinfo, or -1; the path is passed byte for byte.
int pdfPages(const QByteArray& path) {
  const ProcessRun info =
      runWithRawArguments(QStringLiteral("pdfinfo"), {path}, QProcessEnvironment::systemEnvironment());
  if (!info.finished || info.exitCode != 0) return -1;
  for (const QByteArray& line : info.out.split('\n')) {
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  }
  return -1;
}

QString lpstat(const QStringList& arguments, QProcessEnvironment environment) {
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral("lpstat"), arguments);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// Fills in {dir}, the row's temporary folder, and {$NAME}, the value of the
// environment variable NAME; remembers the variables that are not set.
class Placeholders {
 public:
  explicit Placeholders(QByteArray dir) : dir_(std::move(dir)) {}

  QByteArray fill(QByteArray text) {
    text.replace("{dir}", dir_);
    for (qsizetype open = text.indexOf("{$"); open >= 0; open = text.indexOf("{$", open)) {
      const qsizetype close = text.indexOf('}', open);
      if (close < 0) break;
      const QByteArray name = text.mid(open + 2, close - open - 2);
      const QByteArray value = qgetenv(name.constData());
      if (value.isEmpty() && !missing_.contains(QString::fromLatin1(name))) missing_ << QString::fromLatin1(name);
      text.replace(open, close - open + 1, value);
      open += value.size();
    }
    return text;
  }
  QString fill(const QString& text) { return QFile::decodeName(fill(QFile::encodeName(text))); }

  const QStringList& missing() const { return missing_; }

 private:
  QByteArray dir_;
  QStringList missing_;
};

// Puts a node of the machine's /dev back as it was if a run replaced it, so
// that a faulty program cannot leave the machine without it; the test still
// fails on the replacement.
class MachineDeviceGuard {
 public:
  explicit MachineDeviceGuard(QByteArray path) : path_(std::move(path)), saved_(linkStatus(path_)) {}
  MachineDeviceGuard(const MachineDeviceGuard&) = delete;
  MachineDeviceGuard& operator=(const MachineDeviceGuard&) = delete;
  ~MachineDeviceGuard() {
    if (!S_ISCHR(saved_.st_mode) || sameNode(linkStatus(path_), saved_)) return;
    ::unlink(path_.constData());
    // chmod as well: mknod's mode goes through the umask.
    if (::mknod(path_.constData(), saved_.st_mode, saved_.st_rdev) != 0 ||
        ::chmod(path_.constData(), saved_.st_mode & 07777) != 0 ||
        ::chown(path_.constData(), saved_.st_uid, saved_.st_gid) != 0)
      qWarning("could not put back the device node %s: %s", path_.constData(), std::strerror(errno));
  }

 private:
  QByteArray path_;
  struct stat saved_;
};

// QTemporaryDir removes files by their QString names and so cannot remove a
// name that is not UTF-8; this removes such names from the folder first.
class RawNameRemover {
 public:
  explicit RawNameRemover(QByteArray folder) : folder_(std::move(folder)) {}
  RawNameRemover(const RawNameRemover&) = delete;
  RawNameRemover& operator=(const RawNameRemover&) = delete;
  ~RawNameRemover() {
    for (const QByteArray& name : namesIn(folder_)) {
      if (!test_support::survivesQString(name)) ::unlink((folder_ + '/' + name).constData());
    }
  }

 private:
  QByteArray folder_;
};

// What a row's setup leaves running or mounted until the row ends.
struct Fixture {
  std::optional<test_support::TmpfsMount> mount;
  QProcess drain;  // cat, reading the FIFO; killed by its destructor if still blocked
};

struct Prepared {
  enum class Outcome { Ready, Skip, Fail };
  Outcome outcome = Outcome::Ready;
  QString why;
};

Prepared prepare(Setup setup, const QByteArray& target, const QByteArray& dir, const QProcessEnvironment& environment,
                 Fixture& fixture) {
  using Outcome = Prepared::Outcome;
  auto errnoText = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
  switch (setup) {
    case Setup::None:
      return {};
    case Setup::NullDevice:
    case Setup::FullDevice: {
      const test_support::DeviceNumber device =
          setup == Setup::NullDevice ? test_support::kNullDevice : test_support::kFullDevice;
      if (const int error = test_support::makeCharacterDevice(QFile::decodeName(target), device))
        return {Outcome::Skip,
                QStringLiteral("cannot make and open a device node here (needs CAP_MKNOD): %1").arg(errnoText(error))};
      return {};
    }
    case Setup::Fifo: {
      if (::mkfifo(target.constData(), 0666) != 0)
        return {Outcome::Fail, QStringLiteral("mkfifo: %1").arg(errnoText(errno))};
      fixture.drain.setStandardOutputFile(QFile::decodeName(dir + "/drained"));
      fixture.drain.start(QStringLiteral("cat"), {QFile::decodeName(target)});
      if (!fixture.drain.waitForStarted()) return {Outcome::Fail, QStringLiteral("cat did not start")};
      return {};
    }
    case Setup::FullTmpfs:
    case Setup::FullTmpfsWithOldFile:
    case Setup::SmallTmpfsWithOldFile: {
      const QByteArray folder = folderOf(target);
      if (::mkdir(folder.constData(), 0755) != 0)
        return {Outcome::Fail, QStringLiteral("mkdir: %1").arg(errnoText(errno))};
      fixture.mount.emplace(QFile::decodeName(folder), QByteArray(kSmallTmpfsOptions));
      if (const int error = fixture.mount->error())
        return {
            Outcome::Skip,
            QStringLiteral("mounting a tmpfs is not permitted here (needs CAP_SYS_ADMIN): %1").arg(errnoText(error))};
      if (setup != Setup::FullTmpfs && !writeFile(target, kOldContents))
        return {Outcome::Fail, QStringLiteral("cannot write the old file")};
      if (setup == Setup::SmallTmpfsWithOldFile) return {};
      if (const int error = test_support::fillFileSystem(QFile::decodeName(folder + "/filler")))
        return {Outcome::Fail, QStringLiteral("cannot fill the tmpfs: %1").arg(errnoText(error))};
      return {};
    }
    case Setup::EmptyFontconfig: {
      const QByteArray cache = dir + "/fontconfig-cache";
      if (::mkdir(cache.constData(), 0755) != 0 ||
          !writeFile(dir + "/fonts.conf",
                     "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + cache + "</cachedir></fontconfig>\n"))
        return {Outcome::Fail, QStringLiteral("cannot write the fontconfig configuration")};
      return {};
    }
    case Setup::EmptyHome: {
      if (::mkdir((dir + "/home").constData(), 0700) != 0)
        return {Outcome::Fail, QStringLiteral("mkdir: %1").arg(errnoText(errno))};
      // Asked with the run's own environment: a default here would be printed to.
      const QString answer = lpstat({QStringLiteral("-d")}, environment).trimmed();
      if (answer.contains(QStringLiteral("system default destination:")))
        return {Outcome::Skip,
                QStringLiteral("this machine has a default printer, which the run would print to (lpstat -d: %1)")
                    .arg(answer)};
      return {};
    }
  }
  return {Outcome::Fail, QStringLiteral("unknown setup")};
}

}  // namespace

// The real program against one fault a row: what it exits with, what it says
// on standard error and output, and what is left of its files.
class FaultTableTest : public QObject {
  Q_OBJECT

  // The machine's own printers and devices, which no row may change.
  QString defaultPrinter_;
  QString queues_;
  struct stat devFull_ {};
  struct stat devNull_ {};

 private slots:
  void initTestCase() {
    defaultPrinter_ = lpstat({QStringLiteral("-d")}, QProcessEnvironment::systemEnvironment());
    queues_ = lpstat({QStringLiteral("-v")}, QProcessEnvironment::systemEnvironment());
    devFull_ = linkStatus("/dev/full");
    devNull_ = linkStatus("/dev/null");
  }

  void cleanupTestCase() {
    QCOMPARE(lpstat({QStringLiteral("-d")}, QProcessEnvironment::systemEnvironment()), defaultPrinter_);
    QCOMPARE(lpstat({QStringLiteral("-v")}, QProcessEnvironment::systemEnvironment()), queues_);
    QVERIFY2(sameNode(linkStatus("/dev/full"), devFull_), qPrintable(describe(linkStatus("/dev/full"))));
    QVERIFY2(sameNode(linkStatus("/dev/null"), devNull_), qPrintable(describe(linkStatus("/dev/null"))));
  }

  // Placeholders: {dir} is the row's temporary folder, {$NAME} an environment
  // variable of the test. An environment entry NAME=value sets NAME for the
  // run, a bare NAME removes it.
  void faultRun_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("messageParts");
    QTest::addColumn<QString>("output");
    QTest::addColumn<Afterwards>("afterwards");

    const QByteArrayList category{"--category", "13"};
    const QString printed = QStringLiteral("1 枚印刷しました。\n");
    const QString noSpace = QStringLiteral("ディスクの空きがありません");
    const QStringList noDisplay{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY"),
                                QStringLiteral("WAYLAND_DISPLAY")};

    QTest::newRow("trace to a null device node")
        << category + QByteArrayList{"--trace", "{dir}/null"} << QStringList() << Setup::NullDevice
        << QByteArray("{dir}/null") << 0 << QStringList() << printed << Afterwards::SameNode;
    QTest::newRow("pdf to a null device node")
        << category + QByteArrayList{"--pdf", "{dir}/null"} << QStringList() << Setup::NullDevice
        << QByteArray("{dir}/null") << 0 << QStringList() << printed << Afterwards::SameNode;
    QTest::newRow("trace to a full device node")
        << category + QByteArrayList{"--trace", "{dir}/full"} << QStringList() << Setup::FullDevice
        << QByteArray("{dir}/full") << 1 << QStringList{QStringLiteral("{dir}/full"), noSpace} << QString()
        << Afterwards::SameNode;
    QTest::newRow("pdf to a full device node")
        << category + QByteArrayList{"--pdf", "{dir}/full"} << QStringList() << Setup::FullDevice
        << QByteArray("{dir}/full") << 1 << QStringList{QStringLiteral("{dir}/full"), noSpace} << QString()
        << Afterwards::SameNode;
    // The path users give; the node is only ever written to, never replaced.
    QTest::newRow("pdf to /dev/full") << category + QByteArrayList{"--pdf", "/dev/full"} << QStringList() << Setup::None
                                      << QByteArray("/dev/full") << 1
                                      << QStringList{QStringLiteral("/dev/full"), noSpace} << QString()
                                      << Afterwards::SameNode;

    QTest::newRow("pdf to a FIFO") << category + QByteArrayList{"--pdf", "{dir}/sheet.pdf"} << QStringList()
                                   << Setup::Fifo << QByteArray("{dir}/sheet.pdf") << 0 << QStringList() << printed
                                   << Afterwards::DrainedPdf;
    QTest::newRow("trace to a FIFO") << category + QByteArrayList{"--trace", "{dir}/trace.txt"} << QStringList()
                                     << Setup::Fifo << QByteArray("{dir}/trace.txt") << 0 << QStringList() << printed
                                     << Afterwards::DrainedTrace;

    QTest::newRow("new pdf on a full tmpfs")
        << category + QByteArrayList{"--pdf", "{dir}/small/sheet.pdf"} << QStringList() << Setup::FullTmpfs
        << QByteArray("{dir}/small/sheet.pdf") << 1 << QStringList{QStringLiteral("{dir}/small/sheet.pdf"), noSpace}
        << QString() << Afterwards::FolderAsBefore;
    QTest::newRow("pdf over an old file on a full tmpfs")
        << category + QByteArrayList{"--pdf", "{dir}/small/sheet.pdf"} << QStringList() << Setup::FullTmpfsWithOldFile
        << QByteArray("{dir}/small/sheet.pdf") << 1 << QStringList{QStringLiteral("{dir}/small/sheet.pdf"), noSpace}
        << QString() << Afterwards::OldFileKept;
    // The file is written as the sheets are made: the disk fills up part-way through the run.
    QTest::newRow("long pdf over an old file on a small tmpfs")
        << QByteArrayList{"--category", "13", "--sheets", "100", "--per-sheet", "30", "--pdf", "{dir}/small/sheet.pdf"}
        << QStringList() << Setup::SmallTmpfsWithOldFile << QByteArray("{dir}/small/sheet.pdf") << 1
        << QStringList{QStringLiteral("{dir}/small/sheet.pdf"), noSpace} << QString() << Afterwards::OldFileKept;
    QTest::newRow("trace over an old file on a full tmpfs")
        << category + QByteArrayList{"--trace", "{dir}/small/trace.txt"} << QStringList() << Setup::FullTmpfsWithOldFile
        << QByteArray("{dir}/small/trace.txt") << 1 << QStringList{QStringLiteral("{dir}/small/trace.txt"), noSpace}
        << QString() << Afterwards::OldFileKept;

    // Bytes 0xff 0xfe are no UTF-8 at all; the file gets exactly the bytes given.
    const QByteArray oddName = QByteArrayLiteral("{dir}/sheet-\xff\xfe") + ".pdf";
    QTest::newRow("pdf named in bytes that are not UTF-8")
        << category + QByteArrayList{"--pdf", oddName} << QStringList() << Setup::None << oddName << 0 << QStringList()
        << printed << Afterwards::OnePagePdf;

    QTest::newRow("queue that rejects jobs")
        << category + QByteArrayList{"--printer", "{$TOLVANE_REJECTING_PRINTER}"} << QStringList() << Setup::None
        << QByteArray() << 1
        << QStringList{QStringLiteral("{$TOLVANE_REJECTING_PRINTER}"), QStringLiteral("受け付けていません")}
        << QString() << Afterwards::FolderAsBefore;
    QTest::newRow("no destination and no default printer")
        << category
        << QStringList{QStringLiteral("HOME={dir}/home"), QStringLiteral("PRINTER"), QStringLiteral("LPDEST")}
        << Setup::EmptyHome << QByteArray() << 1
        << QStringList{QStringLiteral("{$TOLVANE_TEST_PRINTER}"), QStringLiteral("--printer"),
                       QStringLiteral("lpoptions -d")}
        << QString() << Afterwards::FolderAsBefore;

    QTest::newRow("pdf with xcb and no display")
        << category + QByteArrayList{"--pdf", "{dir}/x.pdf"} << noDisplay << Setup::None << QByteArray("{dir}/x.pdf")
        << 0 << QStringList() << printed << Afterwards::OnePagePdf;
    QTest::newRow("window with xcb and no display")
        << QByteArrayList() << noDisplay << Setup::None << QByteArray() << 1 << QStringList{QStringLiteral("画面")}
        << QString() << Afterwards::FolderAsBefore;

    QTest::newRow("no fonts in fontconfig")
        << category + QByteArrayList{"--pdf", "{dir}/boxes.pdf"}
        << QStringList{QStringLiteral("FONTCONFIG_FILE={dir}/fonts.conf")} << Setup::EmptyFontconfig
        << QByteArray("{dir}/boxes.pdf") << 1 << QStringList{QStringLiteral("fonts-morisawa-bizud-gothic")} << QString()
        << Afterwards::FolderAsBefore;
  }

  void faultRun() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(Setup, setup);
    QFETCH(QByteArray, target);
    QFETCH(int, exitCode);
    QFETCH(QStringList, messageParts);
    QFETCH(QString, output);
    QFETCH(Afterwards, afterwards);

    // Declared first: unmounted and cat ended (by the fixture) before the folder goes.
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QByteArray dir = QFile::encodeName(temporary.path());
    const RawNameRemover rawNameRemover(dir);
    Placeholders placeholders(dir);
    for (QByteArray& argument : arguments) argument = placeholders.fill(argument);
    target = placeholders.fill(target);
    for (QString& part : messageParts) part = placeholders.fill(part);
    QProcessEnvironment runEnvironment = QProcessEnvironment::systemEnvironment();
    for (const QString& change : environment) {
      const qsizetype equals = change.indexOf(QLatin1Char('='));
      if (equals < 0) {
        runEnvironment.remove(change);
      } else {
        runEnvironment.insert(change.left(equals), placeholders.fill(change.mid(equals + 1)));
      }
    }
    if (!placeholders.missing().isEmpty())
      QFAIL(qPrintable(QStringLiteral("%1 not set: scripts/cups-test-queue.sh makes the CUPS test queues and sets it")
                           .arg(placeholders.missing().join(QStringLiteral(", ")))));

    Fixture fixture;
    const Prepared prepared = prepare(setup, target, dir, runEnvironment, fixture);
    if (prepared.outcome == Prepared::Outcome::Skip) QSKIP(qPrintable(prepared.why));
    if (prepared.outcome == Prepared::Outcome::Fail) QFAIL(qPrintable(prepared.why));

    // A file name the program gets as bytes must reach it as bytes; if this
    // fails, the test's way of passing them is broken, not the program.
    if (!std::all_of(arguments.cbegin(), arguments.cend(), test_support::survivesQString)) {
      const ProcessRun echo =
          runWithRawArguments(QStringLiteral("printf"), QByteArrayList{"%s\\n"} + arguments, runEnvironment);
      QCOMPARE(echo.out, arguments.join('\n') + '\n');
    }

    const QByteArray folder = target.isEmpty() ? dir : folderOf(target);
    // Outside the row's folder (/dev) only a temporary of the target's would be ours.
    const QByteArray ownNames = folder.startsWith(dir) ? QByteArray() : '.' + baseNameOf(target);
    const QByteArrayList namesBefore = namesIn(folder, ownNames);
    const struct stat targetBefore = linkStatus(target);
    std::optional<MachineDeviceGuard> machineDevice;
    if (!target.isEmpty() && !target.startsWith(dir)) machineDevice.emplace(target);

    const ProcessRun run =
        runWithRawArguments(QStringLiteral(TOLVANE_BINARY), arguments, runEnvironment, kRunTimeoutMs);
    const QString err = QString::fromUtf8(run.err);
    const QString out = QString::fromUtf8(run.out);

    QVERIFY2(run.finished, "the program did not end within two minutes");
    QVERIFY2(run.exitStatus == QProcess::NormalExit,
             qPrintable(QStringLiteral("the program ended by a signal, not with a status: %1").arg(err)));
    QVERIFY2(run.exitCode == exitCode,
             qPrintable(QStringLiteral("exit status %1, not %2; stderr: %3").arg(run.exitCode).arg(exitCode).arg(err)));
    if (messageParts.isEmpty()) QVERIFY2(err.isEmpty(), qPrintable(QStringLiteral("stderr: ") + err));
    for (const QString& part : messageParts)
      QVERIFY2(err.contains(part), qPrintable(QStringLiteral("stderr lacks \"%1\": %2").arg(part, err)));
    if (exitCode != 0) QVERIFY2(!out.contains(QString::fromUtf8(kPrinted)), qPrintable(out));
    QCOMPARE(out, output);

    QByteArrayList sortedExpected = namesBefore;
    if (afterwards == Afterwards::OnePagePdf) sortedExpected << baseNameOf(target);
    std::sort(sortedExpected.begin(), sortedExpected.end());
    const QByteArrayList namesAfter = namesIn(folder, ownNames);
    QVERIFY2(namesAfter == sortedExpected,
             qPrintable(QStringLiteral("in %1: %2, not %3")
                            .arg(QFile::decodeName(folder), shown(namesAfter), shown(sortedExpected))));

    const struct stat targetAfter = linkStatus(target);
    switch (afterwards) {
      case Afterwards::FolderAsBefore:
        break;
      case Afterwards::SameNode:
      case Afterwards::DrainedPdf:
      case Afterwards::DrainedTrace:
        QVERIFY2(sameNode(targetAfter, targetBefore),
                 qPrintable(describe(targetAfter) + QStringLiteral(", not ") + describe(targetBefore)));
        break;
      case Afterwards::OldFileKept:
        QCOMPARE(contentsOf(target), kOldContents);
        break;
      case Afterwards::OnePagePdf:
        QVERIFY2(S_ISREG(targetAfter.st_mode), qPrintable(describe(targetAfter)));
        QCOMPARE(pdfPages(target), 1);
        break;
    }
    if (afterwards == Afterwards::DrainedPdf || afterwards == Afterwards::DrainedTrace) {
      QVERIFY2(fixture.drain.waitForFinished(kDrainTimeoutMs), "cat still waits for the end of the FIFO");
      QCOMPARE(fixture.drain.exitCode(), 0);
      const QByteArray drained = dir + "/drained";
      if (afterwards == Afterwards::DrainedPdf) {
        QVERIFY(contentsOf(drained).startsWith("%PDF-"));
        QCOMPARE(pdfPages(drained), 1);
      } else {
        const QByteArray trace = contentsOf(drained);
        QVERIFY2(trace.startsWith("page 6697 4798\n"), trace.left(80).constData());
        QVERIFY(trace.endsWith("endpage\n"));
        QCOMPARE(trace.count("endpage\n"), 1);
      }
    }
  }
};

QTEST_GUILESS_MAIN(FaultTableTest)
#include "test_fault_table.moc"
