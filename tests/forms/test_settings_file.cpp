// SPDX-License-Identifier: MIT
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "core/settings_table.h"
#include "forms/remembered_settings.h"
#include "forms/settings_file.h"
#include "forms/user_account.h"
#include "qt/font_mapping.h"
#include "support/environment_change.h"
#include "support/fifo_watch.h"
#include "support/file_fault_tools.h"
#include "support/main_window_fixture.h"
#include "support/special_files.h"

using namespace tolvane;
using namespace tolvane::forms;
using test_support::EnvironmentChange;
using test_support::fileContents;
using test_support::folderNames;
using tolvane::test::Fixture;
using tolvane::test::WatchingPrinter;

namespace {

// What stands at `path`: the link it is (if any) and what the links lead to,
// its type, device number, mode and, for a regular file, its contents' hash.
QString standing(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  QString text;
  struct stat info {};
  if (::lstat(name.constData(), &info) != 0) return QStringLiteral("nothing");
  if (S_ISLNK(info.st_mode)) text = QStringLiteral("link to %1, ").arg(QFileInfo(path).symLinkTarget());
  if (::stat(name.constData(), &info) != 0) return text + QStringLiteral("leading nowhere");
  text += QStringLiteral("type %1 device %2 mode %3")
              .arg(info.st_mode & S_IFMT, 0, 8)
              .arg(info.st_rdev)
              .arg(info.st_mode & 07777, 0, 8);
  if (S_ISREG(info.st_mode))
    text +=
        QStringLiteral(" size %1 sha1 %2")
            .arg(info.st_size)
            .arg(QString::fromLatin1(QCryptographicHash::hash(fileContents(path), QCryptographicHash::Sha1).toHex()));
  return text;
}

// The file a window writes after `sheets` was chosen, with the keys it writes today.
QByteArray writtenWithSheets(const QTemporaryDir& scratch, int sheets) {
  const QString file = scratch.filePath(QStringLiteral("written-%1.conf").arg(sheets));
  {
    WatchingPrinter printer;
    Fixture f(&printer, false, file);
    f.prepare();
    f.control<QSpinBox>("SpinEdit3")->setValue(sheets);
  }
  return fileContents(file);
}

// What is put at the settings file's path for the unusable cases.
enum class Thing { Fifo, LinkToFifo, Device, LinkToDevice, Folder, Oversized, LineAcrossLimit };

}  // namespace

Q_DECLARE_METATYPE(Thing)

// The settings file wherever the teacher's settings are kept: what is there is
// read only when it is a regular file within the limit, and written only then.
class TestSettingsFile : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { print::installFontSubstitutions(); }

  // Anything but a regular file is neither read nor written, nor is a file
  // over the limit written: the window comes up, says once why its settings
  // will not be kept, keeps them for the session and leaves the path as it was.
  void unusableFileLeftAlone_data() {
    QTest::addColumn<Thing>("thing");
    QTest::addColumn<QString>("said");
    QTest::newRow("named pipe") << Thing::Fifo << QStringLiteral("ふつうのファイルではなく名前付きパイプ");
    QTest::newRow("link to a named pipe") << Thing::LinkToFifo << QStringLiteral("名前付きパイプ");
    QTest::newRow("device node") << Thing::Device << QStringLiteral("ふつうのファイルではなくデバイスファイル");
    QTest::newRow("link to a device node") << Thing::LinkToDevice << QStringLiteral("デバイスファイル");
    QTest::newRow("folder") << Thing::Folder << QStringLiteral("ふつうのファイルではなくフォルダ");
    QTest::newRow("file over the limit") << Thing::Oversized
                                         << QStringLiteral("はじめの 64 KB だけを読み、このファイルには書き込みません");
    QTest::newRow("line across the limit") << Thing::LineAcrossLimit << QStringLiteral("はじめの 64 KB だけを読み");
  }
  void unusableFileLeftAlone() {
    QFETCH(Thing, thing);
    QFETCH(QString, said);
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    const QString file = home.filePath(QStringLiteral("tolvane.conf"));
    const bool linked = thing == Thing::LinkToFifo || thing == Thing::LinkToDevice;
    const QString target = linked ? elsewhere.filePath(QStringLiteral("target")) : file;
    int expectedSheets = kSheetsSetting.defaultValue;
    switch (thing) {
      case Thing::Fifo:
      case Thing::LinkToFifo:
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        break;
      case Thing::Device:
      case Thing::LinkToDevice:
        if (const int error = test_support::makeCharacterDevice(target, test_support::kNullDevice); error != 0)
          QSKIP(qPrintable(QStringLiteral("cannot make a device node here: %1").arg(qt_error_string(error))));
        break;
      case Thing::Folder:
        QVERIFY(QDir().mkdir(file));
        break;
      case Thing::Oversized: {
        // The settings first, junk past the limit, and then settings that must not be read.
        QByteArray bytes = writtenWithSheets(elsewhere, 3) + "[junk]\n";
        while (bytes.size() < 3 * kSettingsFileLimit)
          bytes += "junk" + QByteArray::number(bytes.size()) + "=~~~~~~~~\n";
        bytes += writtenWithSheets(elsewhere, 9);
        QVERIFY(test_support::writeFileContents(file, bytes));
        expectedSheets = 3;
        break;
      }
      case Thing::LineAcrossLimit: {
        // The limit falls inside 「sheets=37」: what is read ends at the line before, not at 「sheets=3」.
        const QByteArray written = writtenWithSheets(elsewhere, 37);
        const qsizetype cut = kSettingsFileLimit - written.indexOf("=37\n") - 2;
        QByteArray bytes = "[junk]\n";
        while (bytes.size() < cut - 64) bytes += "junk" + QByteArray::number(bytes.size()) + "=~~~~~~~~\n";
        bytes += "pad=" + QByteArray(cut - bytes.size() - 5, '~') + "\n";
        QVERIFY(test_support::writeFileContents(file, bytes + written));
        break;
      }
    }
    if (linked) QVERIFY(QFile::link(target, file));
    const QString before = standing(file);
    const QByteArrayList namesBefore = folderNames(QFile::encodeName(home.path()));
    const bool fifo = thing == Thing::Fifo || thing == Thing::LinkToFifo;
    std::optional<test_support::FifoWatch> watch;
    if (fifo) watch.emplace(target);

    for (int start = 0; start < 2; ++start) {
      WatchingPrinter printer;
      Fixture f(&printer, false, file);
      f.prepare();
      QVERIFY(f.form1().isVisible());
      QCOMPARE(f.form1().currentSettings().sheets, expectedSheets);
      QCOMPARE(f.messages.size(), 1);
      QVERIFY2(f.messages.first().contains(QStringLiteral("「%1」").arg(file)), qPrintable(f.messages.first()));
      QVERIFY2(f.messages.first().contains(said), qPrintable(f.messages.first()));
      QVERIFY2(f.messages.first().contains(QStringLiteral("閉じるまで覚えています")), qPrintable(f.messages.first()));
      // The session goes on with the change, and is told nothing more.
      f.control<QSpinBox>("SpinEdit3")->setValue(7);
      QTest::mouseClick(f.control("Button15"), Qt::LeftButton);
      QCOMPARE(printer.inner.beginDocCalls(), 7);
      QCOMPARE(f.messages.size(), 1);
      QCOMPARE(f.form1().settingsFile(), file);
    }
    QCOMPARE(standing(file), before);
    QCOMPARE(folderNames(QFile::encodeName(home.path())), namesBefore);
    if (fifo) QVERIFY2(!watch->opened(), "the named pipe was opened");
  }

  // A link to a regular file is read and written through: the link stays a
  // link, its target takes the change and keeps its mode, and nothing else is left.
  void linkedFileWrittenThrough_data() {
    QTest::addColumn<int>("links");
    QTest::newRow("link") << 1;
    QTest::newRow("link to a link") << 2;
  }
  void linkedFileWrittenThrough() {
    QFETCH(int, links);
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("kept.conf"));
    QVERIFY(test_support::writeFileContents(target, writtenWithSheets(elsewhere, 3)));
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    const QString file = home.filePath(QStringLiteral("tolvane.conf"));
    QString next = target;
    for (int i = 1; i < links; ++i) {
      const QString between = elsewhere.filePath(QStringLiteral("between-%1").arg(i));
      QVERIFY(QFile::link(next, between));
      next = between;
    }
    QVERIFY(QFile::link(next, file));
    const QByteArrayList namesBefore = folderNames(QFile::encodeName(elsewhere.path()));
    {
      WatchingPrinter printer;
      Fixture f(&printer, false, file);
      f.prepare();
      QVERIFY(f.messages.isEmpty());
      QCOMPARE(f.form1().currentSettings().sheets, 3);
      f.control<QSpinBox>("SpinEdit3")->setValue(5);
    }
    QVERIFY(QFileInfo(file).isSymLink());
    QCOMPARE(QFileInfo(file).symLinkTarget(), next);
    QVERIFY(QFileInfo(target).isFile() && !QFileInfo(target).isSymLink());
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
    QCOMPARE(folderNames(QFile::encodeName(elsewhere.path())), namesBefore);
    WatchingPrinter printer;
    Fixture f(&printer, false, file);
    f.prepare();
    QCOMPARE(f.form1().currentSettings().sheets, 5);
  }

  // Where the settings file is, by the XDG rules: a relative XDG_CONFIG_HOME
  // counts as unset, and without HOME the password database gives the home
  // folder. Where the home is the test's own, the window keeps a change there
  // and nothing in the working folder.
  void placeByXdgRules_data() {
    QTest::addColumn<QString>("configHome");  // "-" for unset; "@" stands for a temporary folder
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected");  // "~" stands for the password database's home
    QTest::newRow("absolute XDG_CONFIG_HOME") << "@/config"
                                              << "@/home"
                                              << "@/config/tolvane/tolvane.conf";
    QTest::newRow("relative XDG_CONFIG_HOME") << "config"
                                              << "@/home"
                                              << "@/home/.config/tolvane/tolvane.conf";
    QTest::newRow("empty XDG_CONFIG_HOME") << ""
                                           << "@/home"
                                           << "@/home/.config/tolvane/tolvane.conf";
    QTest::newRow("HOME ending in a slash") << "-"
                                            << "@/home/"
                                            << "@/home/.config/tolvane/tolvane.conf";
    QTest::newRow("HOME the root folder") << "-"
                                          << "/"
                                          << "/.config/tolvane/tolvane.conf";
    QTest::newRow("HOME unset") << "-"
                                << "-"
                                << "~/.config/tolvane/tolvane.conf";
    QTest::newRow("HOME relative") << "-"
                                   << "home"
                                   << "~/.config/tolvane/tolvane.conf";
  }
  void placeByXdgRules() {
    QFETCH(QString, configHome);
    QFETCH(QString, home);
    QFETCH(QString, expected);
    QTemporaryDir scratch;
    const QString working = scratch.filePath(QStringLiteral("working"));
    QVERIFY(QDir().mkpath(working));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working));
    const auto back = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    const auto value = [&scratch](const QString& text) -> std::optional<QByteArray> {
      if (text == QStringLiteral("-")) return std::nullopt;
      return QFile::encodeName(QString(text).replace(QStringLiteral("@"), scratch.path()));
    };
    const EnvironmentChange config("XDG_CONFIG_HOME", value(configHome));
    const EnvironmentChange homeChange("HOME", value(home));
    const std::optional<UserAccount> account = userAccount();
    QVERIFY(account);
    const QString place = QString(expected)
                              .replace(QStringLiteral("@"), scratch.path())
                              .replace(QStringLiteral("~"), QDir::cleanPath(account->home));
    QCOMPARE(defaultSettingsFile(), QDir::cleanPath(place));

    // Only a home of the test's own is written in.
    if (expected.startsWith('@')) {
      {
        WatchingPrinter printer;
        Fixture f(&printer, false, defaultSettingsFile());
        f.prepare();
        QVERIFY(f.form1().isVisible());
        QVERIFY(f.messages.isEmpty());
        f.control<QSpinBox>("SpinEdit3")->setValue(4);
      }
      QVERIFY(fileContents(place).contains("=4"));
      QCOMPARE(folderNames(QFile::encodeName(working)), QByteArrayList());
    }
  }
};

QTEST_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
