// SPDX-License-Identifier: MIT
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "forms/runtime_folder.h"
#include "support/environment_change.h"

using test_support::EnvironmentChange;
using tolvane::forms::RuntimeFolder;

namespace {

// What stands at <temp>/runtime-<user> before the program starts.
enum class Before { Nothing, OurFolderOpenToAll, OurPrivateFolder, SomeoneElsesFolder, File, LinkToOurFolder };

constexpr uid_t kNobody = 65534;

// Reads the mode with lstat so that a link reports its own bits rather than its target's; keeps
// the permission, setuid, setgid and sticky bits, and gives 0 when nothing is at the path.
mode_t modeOf(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

}  // namespace

class TestRuntimeFolder : public QObject {
  Q_OBJECT

 private slots:
  void sessionWithoutOne_data();
  void sessionWithoutOne();
  void sessionsOwnIsKept();
};

// sharedUsed true means RuntimeFolder settles on the path from sharedFallback(); false means it
// made a folder of its own elsewhere under the temporary folder.
void TestRuntimeFolder::sessionWithoutOne_data() {
  QTest::addColumn<Before>("before");
  QTest::addColumn<bool>("sharedUsed");  // the folder Qt would fall back to, or one of the process's own
  QTest::newRow("nothing there yet") << Before::Nothing << true;
  QTest::newRow("our folder, open to all") << Before::OurFolderOpenToAll << true;
  QTest::newRow("our private folder") << Before::OurPrivateFolder << true;
  QTest::newRow("someone else's folder") << Before::SomeoneElsesFolder << false;
  QTest::newRow("a file") << Before::File << false;
  QTest::newRow("a link to a folder of ours") << Before::LinkToOurFolder << false;
}

// Without XDG_RUNTIME_DIR the variable names a private folder afterwards, and
// Qt then uses it without a word on standard error.
void TestRuntimeFolder::sessionWithoutOne() {
  QFETCH(Before, before);
  QFETCH(bool, sharedUsed);
  QTemporaryDir temp;
  QVERIFY(temp.isValid());
  // Pointing TMPDIR at the test's temporary folder puts the fallback inside it, as the next check
  // confirms, so every case starts clean.
  const EnvironmentChange tmpdir("TMPDIR", QFile::encodeName(temp.path()));
  const EnvironmentChange runtime("XDG_RUNTIME_DIR", std::nullopt);
  const QString shared = RuntimeFolder::sharedFallback();
  QCOMPARE(QFileInfo(shared).dir().path(), temp.path());
  const QByteArray sharedName = QFile::encodeName(shared);
  const QString elsewhere = temp.filePath(QStringLiteral("elsewhere"));

  switch (before) {
    case Before::Nothing:
      break;
    case Before::OurFolderOpenToAll:
      // mkdir's mode is cut by the umask, so chmod is needed afterwards to leave the folder really
      // open at 0777.
      QCOMPARE(::mkdir(sharedName.constData(), 0777), 0);
      QCOMPARE(::chmod(sharedName.constData(), 0777), 0);
      break;
    case Before::OurPrivateFolder:
      QCOMPARE(::mkdir(sharedName.constData(), 0700), 0);
      break;
    case Before::SomeoneElsesFolder:
      if (::geteuid() != 0) QSKIP("giving a folder to another user needs root");
      QCOMPARE(::mkdir(sharedName.constData(), 0700), 0);
      // The owner kNobody is checked again after the run to show the folder was not taken over.
      QCOMPARE(::chown(sharedName.constData(), kNobody, kNobody), 0);
      break;
    case Before::File:
      QVERIFY(QFile(shared).open(QIODevice::WriteOnly));
      break;
    case Before::LinkToOurFolder:
      QCOMPARE(::mkdir(QFile::encodeName(elsewhere).constData(), 0700), 0);
      QVERIFY(QFile::link(elsewhere, shared));
      break;
  }
  const QFileInfo sharedBefore(shared);
  // isSymLink also counts a link that leads nowhere, which exists() would miss because it follows
  // links.
  const bool sharedExisted = sharedBefore.exists() || sharedBefore.isSymLink();

  QString used;
  {
    // The scope ends the RuntimeFolder before the checks below, so they see what its destructor
    // left.
    const RuntimeFolder folder;
    used = RuntimeFolder::path();
    QVERIFY(!used.isEmpty());
    QCOMPARE(used == shared, sharedUsed);
    QCOMPARE(folder.isOwn(), !sharedUsed);
    QVERIFY2(QFileInfo(used).isDir() && !QFileInfo(used).isSymLink(), qPrintable(used));
    QCOMPARE(QFileInfo(used).ownerId(), ::geteuid());
    // Even in the open-to-all case the used folder is the shared one and must now be 0700, so
    // RuntimeFolder tightened the 0777 set up above.
    QCOMPARE(modeOf(used), mode_t(0700));
    QVERIFY(used.startsWith(temp.path() + QLatin1Char('/')));

    // Any warning at all, whatever its text, fails the test from here on, so Qt's lookup of the
    // runtime location must be silent.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), used);
  }
  // A folder of the process's own goes with it; what was there stays as it was.
  QCOMPARE(QFileInfo::exists(used), sharedUsed);
  if (!sharedUsed) {
    // A folder of its own leaves XDG_RUNTIME_DIR unset again once the RuntimeFolder is gone.
    QVERIFY(!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
    QCOMPARE(QFileInfo(shared).exists() || QFileInfo(shared).isSymLink(), sharedExisted);
    if (before == Before::SomeoneElsesFolder) QCOMPARE(QFileInfo(shared).ownerId(), kNobody);
  }
}

// A session that names its folder keeps it, whatever it is.
void TestRuntimeFolder::sessionsOwnIsKept() {
  QTemporaryDir temp;
  const QByteArray sessions = QFile::encodeName(temp.filePath(QStringLiteral("session")));
  const EnvironmentChange tmpdir("TMPDIR", QFile::encodeName(temp.path()));
  // The named session folder is never created, so it does not exist when RuntimeFolder starts.
  const EnvironmentChange runtime("XDG_RUNTIME_DIR", sessions);
  {
    const RuntimeFolder folder;
    QVERIFY(!folder.isOwn());
    QCOMPARE(qgetenv("XDG_RUNTIME_DIR"), sessions);
  }
  QCOMPARE(qgetenv("XDG_RUNTIME_DIR"), sessions);
  // The temporary folder staying empty, System entries such as dangling links included, shows that
  // nothing was made for a session that names its own folder.
  QVERIFY(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
}

QTEST_GUILESS_MAIN(TestRuntimeFolder)
#include "test_runtime_folder.moc"
