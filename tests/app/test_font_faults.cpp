// SPDX-License-Identifier: MIT
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/damaged_font.h"
#include "support/file_fault_tools.h"

namespace {

// The start every damaged row expects on standard error; it is checked with startsWith, and the
// damaged file's path, which follows in the message, is checked separately with contains.
constexpr char kFontsMessage[] = "ワークシートの文字を描ける日本語フォントがありません（";
// The user and group id that the Unreadable row runs the program as through setpriv, so that a
// root-owned copy with mode 0600 is out of its reach.
constexpr uid_t kNobody = 65534;

// The fonts that stand in for the sheets' names (the digits', the signs', the labels' and the key's).
struct FontCopy {
  // Absolute path of the system font that is copied; every row is skipped unless all three of
  // these exist.
  const char* source;
  // File name of the copy in the private fonts folder, and the value a row's `font` column must
  // equal to pick this copy for damage.
  const char* name;
};
constexpr FontCopy kFonts[] = {
    {"/usr/share/fonts/truetype/bizud-gothic/BIZUDGothic-Regular.ttf", "BIZUDGothic-Regular.ttf"},
    {"/usr/share/fonts/truetype/bizud-gothic/BIZUDPGothic-Regular.ttf", "BIZUDPGothic-Regular.ttf"},
    {"/usr/share/fonts/truetype/bizud-mincho/BIZUDMincho-Regular.ttf", "BIZUDMincho-Regular.ttf"},
};

// How a row damages one of the copies.
enum class Damage {
  // The control row: the same private setup with intact copies must print normally, so the damaged
  // rows fail only through their damage.
  None,
  NoOutlines,  // the glyphs of `characters` emptied, the character map intact
  Unparsable,  // the file's bytes replaced by others after fontconfig has listed it
  Unreadable,  // mode 0600, root's, and the run a user's (nobody)
};

}  // namespace

// The real program with fonts of a private fontconfig configuration (copies
// of the BIZ UD fonts), one of them damaged: every run stops before the first
// page with the fonts message naming the file, and writes nothing.
class FontFaultsTest : public QObject {
  Q_OBJECT

 private slots:
  // A row names the copy to damage by its file name and, for NoOutlines, the characters that lose
  // their outlines; rows that need neither leave them empty.
  void damagedFont_data() {
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("characters");

    QTest::newRow("fonts intact") << Damage::None << QString() << QString();
    QTest::newRow("digits without outlines")
        << Damage::NoOutlines << QStringLiteral("BIZUDGothic-Regular.ttf") << QStringLiteral("0123456789");
    QTest::newRow("one digit without an outline")
        << Damage::NoOutlines << QStringLiteral("BIZUDGothic-Regular.ttf") << QStringLiteral("7");
    QTest::newRow("the plus sign without an outline")
        << Damage::NoOutlines << QStringLiteral("BIZUDMincho-Regular.ttf") << QStringLiteral("+");
    QTest::newRow("解答 without outlines")
        << Damage::NoOutlines << QStringLiteral("BIZUDPGothic-Regular.ttf") << QStringLiteral("解答");
    QTest::newRow("a font file that fails to parse")
        << Damage::Unparsable << QStringLiteral("BIZUDGothic-Regular.ttf") << QString();
    QTest::newRow("an unreadable font file")
        << Damage::Unreadable << QStringLiteral("BIZUDMincho-Regular.ttf") << QString();
  }

  void damagedFont() {
    QFETCH(Damage, damage);
    QFETCH(QString, font);
    QFETCH(QString, characters);
    for (const FontCopy& copy : kFonts)
      if (!QFileInfo::exists(QLatin1String(copy.source))) QSKIP(qPrintable(QStringLiteral("no ") + copy.source));
    // The copy keeps the test user's ownership, so mode 0600 keeps it from the run only when that
    // user is root and the run is nobody; setpriv also needs root to change ids.
    if (damage == Damage::Unreadable && ::geteuid() != 0) QSKIP("needs root: the run is another user's");

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QString dir = temporary.path();
    // The run may be nobody's: it must reach the fonts and write its output.
    QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString fonts = dir + QStringLiteral("/fonts");
    const QString output = dir + QStringLiteral("/out");
    // The cache folder is the one fonts.conf names, so fontconfig writes its cache here and not to
    // the user's.
    QVERIFY(QDir().mkpath(fonts) && QDir().mkpath(output) && QDir().mkpath(dir + QStringLiteral("/cache")));
    // chmod sets 0777 whatever the umask was when mkpath made the folder, so a run as nobody can
    // write the PDF here and fontconfig can write its cache.
    QCOMPARE(::chmod(QFile::encodeName(output).constData(), 0777), 0);
    QCOMPARE(::chmod(QFile::encodeName(dir + QStringLiteral("/cache")).constData(), 0777), 0);
    for (const FontCopy& copy : kFonts) {
      const QString path = fonts + QLatin1Char('/') + QLatin1String(copy.name);
      // Only the copy the row names is rewritten; writeFontWithoutOutlines returns an empty string
      // on success and otherwise a message that QVERIFY2 shows.
      if (damage == Damage::NoOutlines && font == QLatin1String(copy.name)) {
        const QString failed = test_support::writeFontWithoutOutlines(QLatin1String(copy.source), path, characters);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
      } else {
        QVERIFY(QFile::copy(QLatin1String(copy.source), path));
      }
    }
    // The configuration names only the private fonts folder, so the program can draw only with
    // these three copies and not with the system's fonts.
    const QString config = dir + QStringLiteral("/fonts.conf");
    QVERIFY(test_support::writeFileContents(
        config, QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir><cachedir>%2/cache</cachedir>"
                               "</fontconfig>\n")
                    .arg(fonts, dir)
                    .toUtf8()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);

    // fontconfig lists the font before it is damaged, as a system's cache would.
    QProcess list;
    list.setProcessEnvironment(environment);
    list.start(QStringLiteral("fc-list"), {QStringLiteral(":"), QStringLiteral("file")});
    QVERIFY(list.waitForFinished(60000));
    // Three ".ttf" matches, one for each file path that fc-list prints, prove that fontconfig has
    // indexed every copy before any is damaged.
    QVERIFY2(list.readAllStandardOutput().count(".ttf") == 3, "fc-list does not list the three copies");
    const QString damaged = fonts + QLatin1Char('/') + font;
    // 4096 bytes of 'x' replace the font while the cache still lists it, so the failure comes when
    // the file is opened, not when fonts are listed.
    if (damage == Damage::Unparsable) QVERIFY(test_support::writeFileContents(damaged, QByteArray(4096, 'x')));
    if (damage == Damage::Unreadable) QCOMPARE(::chmod(QFile::encodeName(damaged).constData(), 0600), 0);

    const QString target = output + QStringLiteral("/key.pdf");
    QProcess run;
    run.setProcessEnvironment(environment);
    // With --answer-key one sheet makes two pages, the sheet and then its key, which is the 2 that
    // the control row expects.
    const QStringList arguments{QStringLiteral("--category"), QStringLiteral("13"), QStringLiteral("--answer-key"),
                                QStringLiteral("--pdf"), target};
    // setpriv sets the real and effective user and group ids to nobody and clears the
    // supplementary groups, then runs the program with the same arguments.
    if (damage == Damage::Unreadable) {
      const QString nobody = QString::number(kNobody);
      run.start(QStringLiteral("setpriv"),
                QStringList{QStringLiteral("--reuid=") + nobody, QStringLiteral("--regid=") + nobody,
                            QStringLiteral("--clear-groups"), QStringLiteral(TOLVANE_BINARY)} +
                    arguments);
    } else {
      run.start(QStringLiteral(TOLVANE_BINARY), arguments);
    }
    QVERIFY(run.waitForFinished(120000));
    // A crash fails here rather than showing up later as an unexpected exit code.
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(run.readAllStandardError());
    const QString out = QString::fromUtf8(run.readAllStandardOutput());

    if (damage == Damage::None) {
      QVERIFY2(run.exitCode() == 0, qPrintable(err));
      QCOMPARE(test_support::pdfPageCount(target), 2);
      return;
    }
    // Exit 1 for a fonts failure; the message shows the actual status and standard error.
    QVERIFY2(run.exitCode() == 1, qPrintable(QStringLiteral("status %1: %2").arg(run.exitCode()).arg(err)));
    QVERIFY2(err.startsWith(QString::fromUtf8(kFontsMessage)), qPrintable(err));
    // The message must name the full path of the damaged copy, such as
    // <dir>/fonts/BIZUDMincho-Regular.ttf.
    QVERIFY2(err.contains(damaged), qPrintable(err));
    QCOMPARE(out, QString());
    // The output folder must stay empty: no PDF, not even a partial one, is left behind.
    QCOMPARE(test_support::folderNames(QFile::encodeName(output)), QByteArrayList());
  }
};

QTEST_GUILESS_MAIN(FontFaultsTest)
#include "test_font_faults.moc"
