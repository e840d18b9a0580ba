// SPDX-License-Identifier: MIT
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <utility>

#include "core/categories.h"
#include "core/settings_table.h"
#include "forms/application_info.h"
#include "forms/main_window_layout.h"
#include "forms/run_report.h"
#include "forms/window_look.h"
#include "qt/font_mapping.h"
#include "sheet/sheet_settings.h"
#include "support/category_lookup.h"
#include "support/main_window_fixture.h"
#include "support/std_strings.h"

using namespace tolvane;
using namespace tolvane::forms;
using tolvane::test::Fixture;
using tolvane::test::WatchingPrinter;

namespace {

// Clicks 8 pixels in from the left edge and halfway down, rather than at the centre that QTest
// uses by default; for a control 20 pixels high the press lands at (8, 10). No modifier key is
// held.
void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2)); }

// The set-up dialog accepted with a PDF file, or with `queue` on B5 paper.
void chooseInSetup(Fixture& f, const QString& pdfPath, const QString& queue = {}) {
  // The path and queue are captured by value because the lambda is kept in the fixture after this
  // helper returns. Returning true stands for the teacher accepting the dialog.
  f.setupDialog = [pdfPath, queue](QPrinter& printer) {
    // An empty queue selects PDF output into pdfPath. Any other queue name selects native printing
    // to that queue, and pdfPath is then ignored.
    if (queue.isEmpty()) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdfPath);
    } else {
      printer.setOutputFormat(QPrinter::NativeFormat);
      printer.setPrinterName(queue);
    }
    // Both branches choose B5 paper. A test that reads the page size back can then tell the chosen
    // paper from any default, as printerSurvivesRestart does after a restart.
    printer.setPageSize(QPageSize(QPageSize::JisB5));
    return true;
  };
  // The callback must be stored before this click. The tests that call this helper then expect the
  // printer to count as chosen.
  QTest::mouseClick(f.control("BitBtn1"), Qt::LeftButton);
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // On failure QVERIFY returns from this void helper, so nothing is written and the failure is
  // recorded against the running test.
  QVERIFY(file.open(QIODevice::WriteOnly));
  // The file is closed when `file` goes out of scope, so the bytes are on disk before a fixture
  // opens the path.
  file.write(bytes);
}

// Returns empty when the variable is unset. The queue tests take that as their reason to skip.
QString testQueue() { return qEnvironmentVariable("TOLVANE_TEST_PRINTER"); }

}  // namespace

// What a teacher finds on the second day: the choices of the first, and a word on every run.
class TestTeacherChoices : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, before the first test function and ahead of every fixture that lays out text.
  void initTestCase() { print::installFontSubstitutions(); }

  // Every setting of the window and both print options come back after a restart,
  // put back after the banks were built for 25 and 60.
  void settingsSurviveRestart() {
    // Each test keeps its settings file in a fresh temporary folder, removed with `home`, so no
    // test sees another's choices.
    QTemporaryDir home;
    const QString file = home.filePath(QStringLiteral("tolvane.conf"));
    // Declared before all three fixtures, so this one printer outlives each of them.
    WatchingPrinter printer;
    {
      // The inner block destroys this first fixture before the second is built on the same file.
      Fixture f(&printer, false, file);
      f.prepare();
      f.control<QSpinBox>("spinedit1")->setValue(12);
      f.control<QSpinBox>("SpinEdit2")->setValue(30);
      f.control<QSpinBox>("SpinEdit3")->setValue(3);
      f.control<QSpinBox>("SpinEdit4")->setValue(9);
      // The radio items are changed by clicks, as a teacher would change them. They are read back
      // below as a 10 by 2 grid and a reduction filter of 2.
      click(f.control("RadioGroup1Item3"));
      click(f.control("RadioGroup3Item2"));
      // Clicking the checked name box unchecks it, while the two print options start unchecked and
      // are turned on. That matches nameLine false and preview and answerKey true after the
      // restart.
      click(f.control("name"));
      click(f.control("PreviewCheckBox"));
      click(f.control("AnswerKeyCheckBox"));
    }
    Fixture f(&printer, false, file);
    f.prepare();
    // The bank sizes are fixed counts that must not follow the restored limits of 12 and 30. A
    // restore that rebuilt the banks from those values would fail here.
    QCOMPARE(f.form1().banks().BaseFractions.count(), 199);
    QCOMPARE(f.form1().banks().AddBank.count(), 3724);
    const print::SheetSettings settings = f.form1().currentSettings();
    QCOMPARE(settings.maxDen, 12);
    QCOMPARE(settings.maxAnswerDen, 30);
    QCOMPARE(settings.sheets, 3);
    QCOMPARE(settings.maxWhole, 9);
    QCOMPARE(settings.grid.rows, 10);
    QCOMPARE(settings.grid.columns, 2);
    QCOMPARE(settings.reductionFilter, 2);
    QVERIFY(!settings.nameLine);
    QVERIFY(settings.answerKey);
    // Preview is read from its check box, not from the sheet settings.
    QVERIFY(f.control<QCheckBox>("PreviewCheckBox")->isChecked());
    // With the key on its own page 答え decides nothing, and says so.
    QVERIFY(!f.control("CheckBox1")->isEnabled());
    QVERIFY(!f.control("CheckBox1")->toolTip().isEmpty());

    // 設定を初期値に戻す: the first start's values, kept for the next start too.
    click(f.control("ResetSettingsButton"));
    // The reset takes effect at once: currentSettings right after the click already holds the
    // defaults.
    const print::SheetSettings reset = f.form1().currentSettings();
    QCOMPARE(reset.maxDen, kMaxDenSetting.defaultValue);
    QCOMPARE(reset.sheets, kSheetsSetting.defaultValue);
    QCOMPARE(reset.grid, print::kDefaultGrid);
    QVERIFY(reset.nameLine);
    QVERIFY(!reset.answerKey);
    // With answerKey off again, CheckBox1 is enabled once more, the converse of the check before
    // the reset.
    QVERIFY(f.control("CheckBox1")->isEnabled());
    // A third fixture on the same file is built while `f` still lives. This shows the reset was
    // written out at once, not only when `f` is destroyed.
    Fixture again(&printer, false, file);
    again.prepare();
    QCOMPARE(again.form1().currentSettings().sheets, kSheetsSetting.defaultValue);
    // The preview box was checked before the reset and must come back unchecked, so the reset
    // reached it in the file too.
    QVERIFY(!again.control<QCheckBox>("PreviewCheckBox")->isChecked());
  }

  // The settings file an earlier version wrote: every setting comes back, each
  // changed from its default there, so none of its keys may have been renamed.
  void earlierSettingsFileReadBack() {
    QTemporaryDir home;
    const QString file = home.filePath(QStringLiteral("tolvane.conf"));
    // QFile::copy does not overwrite an existing file; the temporary folder starts empty, so the
    // copy succeeds.
    QVERIFY(QFile::copy(QFINDTESTDATA("fixtures/earlier_settings.conf"), file));
    WatchingPrinter printer;
    Fixture f(&printer, false, file);
    f.prepare();
    const print::SheetSettings settings = f.form1().currentSettings();
    QCOMPARE(settings.maxDen, 12);
    QCOMPARE(settings.maxAnswerDen, 30);
    QCOMPARE(settings.sheets, 3);
    QCOMPARE(settings.maxWhole, 9);
    // The extra parentheses keep the brace initializer's comma from splitting the macro's
    // arguments.
    QCOMPARE(settings.grid, (print::SheetGrid{10, 2}));
    QCOMPARE(settings.reductionFilter, 2);
    QVERIFY(!settings.nameLine);
    QVERIFY(!settings.answers);
    QVERIFY(settings.preview);
    QVERIFY(settings.answerKey);
    // settingValue reads a table row's value out of SheetSettings as an int. The loop therefore
    // covers every row of kSettings, including rows with no comparison of their own above, and
    // names the failing key.
    for (const Setting* setting : kSettings)
      QVERIFY2(print::settingValue(settings, *setting) != setting->defaultValue, setting->key.data());
  }

  // Every row of the settings table reaches the window: a value other than its
  // default, kept under the row's key, is what the window's settings hold after a start.
  void everySettingHasItsControl() {
    QTemporaryDir home;
    const QString file = home.filePath(QStringLiteral("tolvane.conf"));
    // Uses one step above the default where the row allows it, otherwise one below. For a row with
    // default 60 and maximum 60, that gives 59.
    const auto otherValue = [](const Setting& setting) {
      return setting.allows(setting.defaultValue + 1) ? setting.defaultValue + 1 : setting.defaultValue - 1;
    };
    {
      // Scoped so that the QSettings destructor writes the keys to disk before the fixture opens
      // the same file.
      QSettings kept(file, QSettings::IniFormat);
      for (const Setting* setting : kSettings) {
        // Every row is kept under the "sheet/" group, followed by the row's own key.
        const QString key = QStringLiteral("sheet/") + test::qs(setting->key);
        const int value = otherValue(*setting);
        // Switch rows are written as booleans, so a default of 1 moved to 0 is stored as false.
        // Other kinds are written as ints.
        kept.setValue(key, setting->kind == SettingKind::Switch ? QVariant(value != 0) : QVariant(value));
      }
    }
    WatchingPrinter printer;
    Fixture f(&printer, false, file);
    f.prepare();
    const print::SheetSettings settings = f.form1().currentSettings();
    for (const Setting* setting : kSettings)
      QVERIFY2(print::settingValue(settings, *setting) == otherValue(*setting), setting->key.data());
  }

  // Every setting's control explains it: the table's explanation as its tooltip.
  void controlsExplainTheirSettings_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("row");
    // Pairs each control's object name with its table row. Each row pointer is stored as its index
    // into kSettings and looked up again in the test function.
    const std::array<std::pair<const char*, const Setting*>, 10> controls{{{"spinedit1", &kMaxDenSetting},
                                                                           {"SpinEdit2", &kMaxAnswerDenSetting},
                                                                           {"SpinEdit3", &kSheetsSetting},
                                                                           {"SpinEdit4", &kMaxWholeSetting},
                                                                           {"RadioGroup1", &kPerSheetSetting},
                                                                           {"RadioGroup3", &kReducedSetting},
                                                                           {"name", &kNameLineSetting},
                                                                           {"CheckBox1", &kAnswersSetting},
                                                                           {"PreviewCheckBox", &kPreviewSetting},
                                                                           {"AnswerKeyCheckBox", &kAnswerKeySetting}}};
    // Each setting listed must be a row of kSettings; the distance from begin to the found row is
    // its index.
    for (const auto& [name, setting] : controls)
      QTest::newRow(name) << QString::fromLatin1(name)
                          << int(std::find(kSettings.begin(), kSettings.end(), setting) - kSettings.begin());
  }
  void controlsExplainTheirSettings() {
    QFETCH(QString, control);
    QFETCH(int, row);
    WatchingPrinter printer;
    Fixture f(&printer);
    f.prepare();
    const Setting& setting = *kSettings[std::size_t(row)];
    // Object names are ASCII, so the Latin-1 round trip gives back the same name for the lookup.
    QCOMPARE(f.control(control.toLatin1().constData())->toolTip(), test::qs(setting.explanation));
  }

  // the window: what cannot be read is the first start's.
  void badSettingsFileSurvived_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("writable");
    // The explicit length of 11 keeps the embedded zero byte and every byte after it, where the
    // char-pointer constructor alone would stop.
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe[[[\x01=\n\x80", 11) << true;
    // Every value here is of the wrong kind or outside its row's range. All the settings compared
    // afterwards must still be defaults, and the hint must still show.
    QTest::newRow("values out of range") << QByteArray(
                                                "[sheet]\nmax-den=999\nsheets=-4\nper-sheet=7\nreduced=x\n"
                                                "name-line=perhaps\n[printer]\npdf=true\nqueue=lp\n")
                                         << true;
    // This row's content is unused: writable false builds a path that cannot be created instead.
    QTest::newRow("folder that cannot be made") << QByteArray() << false;
  }
  void badSettingsFileSurvived() {
    QFETCH(QByteArray, content);
    QFETCH(bool, writable);
    QTemporaryDir home;
    QString file = home.filePath(QStringLiteral("tolvane.conf"));
    if (writable) {
      writeFile(file, content);
    } else {
      // A regular file where the settings' folder should be.
      writeFile(home.filePath(QStringLiteral("not-a-folder")), "x");
      file = home.filePath(QStringLiteral("not-a-folder/tolvane.conf"));
    }
    WatchingPrinter printer;
    Fixture f(&printer, false, file);
    f.prepare();
    // The window must finish starting despite a file it cannot read or write.
    QVERIFY(f.form1().isPrepared());
    const print::SheetSettings settings = f.form1().currentSettings();
    QCOMPARE(settings.maxDen, kMaxDenSetting.defaultValue);
    QCOMPARE(settings.sheets, kSheetsSetting.defaultValue);
    QCOMPARE(settings.grid, print::kDefaultGrid);
    QCOMPARE(settings.reductionFilter, kReducedSetting.defaultValue);
    QVERIFY(settings.nameLine);
    // The hint still shows, as at a first start.
    QVERIFY(f.windows->form2.isVisible());
    // With sheets set to 2, a run must reach beginDoc twice and show no message, so printing works
    // even when the settings are unusable.
    f.control<QSpinBox>("SpinEdit3")->setValue(2);
    QTest::mouseClick(f.control("Button15"), Qt::LeftButton);
    QCOMPARE(printer.inner.beginDocCalls(), 2);
    QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
  }

  // The printer, its paper and the hint read come back; a queue that went away
  // leaves the printer unchosen and the hint shown, as at the first start.
  void printerSurvivesRestart_data() {
    QTest::addColumn<bool>("pdf");
    QTest::newRow("PDF file") << true;
    QTest::newRow("print queue") << false;
  }
  void printerSurvivesRestart() {
    QFETCH(bool, pdf);
    // The queue row needs a real CUPS queue named in TOLVANE_TEST_PRINTER; the PDF row runs
    // anywhere.
    if (!pdf && testQueue().isEmpty()) QSKIP("needs the CUPS test queue (scripts/cups-test-queue.sh)");
    QTemporaryDir home;
    const QString file = home.filePath(QStringLiteral("tolvane.conf"));
    {
      // With nullptr passed, the printer checked after the restart is the window's own, reached
      // through applicationPrinter().
      Fixture f(nullptr, false, file);
      f.prepare();
      QVERIFY(f.windows->form2.isVisible());
      // Both rows pass a PDF path; the queue row ignores it.
      chooseInSetup(f, home.filePath(QStringLiteral("a.pdf")), pdf ? QString() : testQueue());
    }
    {
      Fixture f(nullptr, false, file);
      f.prepare();
      QVERIFY(f.form1().printerChosen());
      QVERIFY(!f.windows->form2.isVisible());
      QPrinter& printer = f.form1().applicationPrinter()->qprinter();
      // Comparing the bool with pdf checks both rows in one line: PdfFormat for the file row,
      // anything else for the queue row.
      QCOMPARE(printer.outputFormat() == QPrinter::PdfFormat, pdf);
      if (!pdf) QCOMPARE(printer.printerName(), testQueue());
      QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::JisB5);
    }
    // Edited after both fixtures are gone, naming a queue that no CUPS set-up has. sync() writes
    // the change before the third start reads it.
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QStringLiteral("printer/pdf"), false);
    settings.setValue(QStringLiteral("printer/queue"), QStringLiteral("tolvane-no-such-queue"));
    settings.sync();
    Fixture f(nullptr, false, file);
    f.prepare();
    QVERIFY(!f.form1().printerChosen());
    QVERIFY(f.windows->form2.isVisible());
  }

  // A PDF run says what it saved, where, and opens its folder; the next
  // suggestion never names the file just written; the folder is remembered.
  void savedRunIsConfirmed() {
    QTemporaryDir home;
    const QString file = home.filePath(QStringLiteral("tolvane.conf"));
    const QString folder = home.filePath(QStringLiteral("sheets"));
    // Creates the sheets folder, so the first PDF path has an existing parent.
    QVERIFY(QDir().mkpath(folder));
    {
      Fixture f(nullptr, false, file);
      f.prepare();
      chooseInSetup(f, QDir(folder).filePath(QStringLiteral("first.pdf")));
      f.control<QSpinBox>("SpinEdit3")->setValue(3);
      // Each suggestion is accepted unchanged, so the written file is exactly the name recorded in
      // pdfSuggestions.
      f.pdfDialog = [](const QString& suggested) { return suggested; };
      QTest::mouseClick(f.control("Button30"), Qt::LeftButton);
      QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
      // Each Button30 run adds one suggestion, so this counts the save dialogs that were opened.
      QCOMPARE(f.pdfSuggestions.size(), 1);
      const QString written = f.pdfSuggestions.first();
      QVERIFY(QFile::exists(written));
      // The expected text is built from the sheet count of 3 and the file's name without its
      // folder.
      QCOMPARE(f.form1().statusText(), QStringLiteral("3 枚を %1 に保存しました").arg(QFileInfo(written).fileName()));
      QVERIFY(f.control("StatusLine")->isVisible());
      QVERIFY(f.control("OpenFolderButton")->isVisible());
      // The window with its confirmation, for a look: TOLVANE_SCREENSHOTS names the folder.
      if (const QString keep = qEnvironmentVariable("TOLVANE_SCREENSHOTS"); !keep.isEmpty())
        f.form1().grab().save(QDir(keep).filePath(QStringLiteral("status-line.png")));
      // A second run into the same folder must not suggest the file just written, so _2 is added
      // to its base name; X.pdf becomes X_2.pdf.
      QTest::mouseClick(f.control("Button30"), Qt::LeftButton);
      QCOMPARE(f.pdfSuggestions.size(), 2);
      QCOMPARE(QFileInfo(f.pdfSuggestions.last()).completeBaseName(),
               QFileInfo(written).completeBaseName() + QStringLiteral("_2"));
    }
    // After the restart the folder of the last save comes back from the settings file.
    Fixture f(nullptr, false, file);
    f.prepare();
    // Returning an empty name cancels the save dialog. Nothing is written, and the status stays
    // empty, as the last check shows.
    f.pdfDialog = [](const QString&) { return QString(); };
    QTest::mouseClick(f.control("Button30"), Qt::LeftButton);
    QCOMPARE(QFileInfo(f.pdfSuggestions.last()).absolutePath(), QFileInfo(folder).absoluteFilePath());
    // The base name is the button's category caption, an underscore, today's ISO date and then _3,
    // since the plain name and its _2 form already exist there.
    QCOMPARE(QFileInfo(f.pdfSuggestions.last()).completeBaseName(),
             test::categoryCaption(30) + '_' + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral("_3"));
    QCOMPARE(f.form1().statusText(), QString());
  }

  // A queue run names the queue and the jobs CUPS accepted.
  void queuedRunIsConfirmed() {
    // Skipped without the CUPS test queue.
    if (testQueue().isEmpty()) QSKIP("needs the CUPS test queue (scripts/cups-test-queue.sh)");
    Fixture f(nullptr);
    f.prepare();
    // The PDF path is empty; the queue argument selects native printing.
    chooseInSetup(f, {}, testQueue());
    f.control<QSpinBox>("SpinEdit3")->setValue(2);
    QTest::mouseClick(f.control("Button15"), Qt::LeftButton);
    QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join('\n')));
    // Job numbers are captured rather than fixed because CUPS assigns them. Two sheets must give
    // consecutive numbers, so the second equals the first plus one.
    const QRegularExpression confirmation(
        QStringLiteral("^%1 に 2 枚送りました（ジョブ (\\d+)〜(\\d+)）$").arg(QRegularExpression::escape(testQueue())));
    const QRegularExpressionMatch match = confirmation.match(f.form1().statusText());
    QVERIFY2(match.hasMatch(), qPrintable(f.form1().statusText()));
    QCOMPARE(match.captured(2).toInt(), match.captured(1).toInt() + 1);
    // After a queue run there is no folder to open, unlike after a PDF save.
    QVERIFY(!f.control("OpenFolderButton")->isVisible());
  }

  // Settings no problem matches are told before any dialog: no file is asked for, none written.
  void nothingMatchingAsksNothing() {
    QTemporaryDir home;
    Fixture f(nullptr);
    f.prepare();
    chooseInSetup(f, home.filePath(QStringLiteral("a.pdf")));
    // Preview is turned on, so the test also shows that no preview opens when nothing matches.
    f.control<QCheckBox>("PreviewCheckBox")->setChecked(true);
    // Coprime denominators have a common denominator of at least 6.
    f.control<QSpinBox>("SpinEdit2")->setValue(3);
    // The run must stop at a single message: no suggestion means no save dialog opened.
    QTest::mouseClick(f.control("Button37"), Qt::LeftButton);
    QCOMPARE(f.messages.size(), 1);
    QVERIFY(f.messages.first().contains(QStringLiteral("問題がありません")));
    QVERIFY(f.pdfSuggestions.isEmpty());
    QVERIFY(f.previews.empty());
    // The set-up dialog only named a.pdf; an empty home shows that no file was written.
    QVERIFY(QDir(home.path()).isEmpty());
    QCOMPARE(f.form1().statusText(), QString());
  }

  // Fewer different problems than a sheet holds: asked first, and cancelling prints nothing.
  void repeatWarning() {
    WatchingPrinter printer;
    Fixture f(&printer);
    f.prepare();
    f.control<QSpinBox>("spinedit1")->setValue(3);
    // Setting false answers the repeat warning with cancel.
    f.repeatAnswer = false;
    QTest::mouseClick(f.control("Button15"), Qt::LeftButton);
    // With the maximum denominator at 3, the warning names 2 problems.
    QCOMPARE(f.repeatWarnings,
             QStringList{QStringLiteral("この設定では 2 題しかないため、同じ問題がくり返し出ます。")});
    QCOMPARE(printer.inner.beginDocCalls(), 0);
    // After cancelling, no document begins and SheetCursor stays at 0.
    QCOMPARE(f.form1().runState().SheetCursor, 0);
    f.repeatAnswer = true;
    QTest::mouseClick(f.control("Button15"), Qt::LeftButton);
    // The warning is asked again on the second run: every run asks, not only the first.
    QCOMPARE(f.repeatWarnings.size(), 2);
    QCOMPARE(printer.inner.beginDocCalls(), 1);
    QCOMPARE(f.form1().statusText(), QStringLiteral("1 枚を印刷しました"));
    // With the default settings the pool is large: nothing is asked.
    f.control<QSpinBox>("spinedit1")->setValue(kMaxDenSetting.defaultValue);
    QTest::mouseClick(f.control("Button15"), Qt::LeftButton);
    QCOMPARE(f.repeatWarnings.size(), 2);
    QVERIFY(f.messages.isEmpty());
  }

  // 情報 (Button42Click): the version from the build, the licences (ours MIT, as the conditions above say) and where
  // the settings are kept.
  void aboutWindow() {
    QTemporaryDir home;
    const QString file = home.filePath(QStringLiteral("tolvane.conf"));
    WatchingPrinter printer;
    Fixture f(&printer, false, file);
    f.prepare();
    QVERIFY(!f.windows->form3.isVisible());
    // Button42 shows form3, which stays hidden until then.
    QTest::mouseClick(f.control("Button42"), Qt::LeftButton);
    QVERIFY(f.windows->form3.isVisible());
    const QString about = f.windows->form3.aboutText();
    // TOLVANE_TEST_VERSION is given by the build, so the text must carry the version under test.
    QVERIFY2(about.contains(QStringLiteral(TOLVANE_TEST_VERSION)), qPrintable(about));
    QVERIFY(about.contains(QStringLiteral("このソフト: MIT ライセンス")));
    QVERIFY(f.windows->form3.findChild<QLabel*>(QStringLiteral("Label1"))->text().contains(QStringLiteral("MIT")));
    QVERIFY(about.contains(QStringLiteral("SIL Open Font License")));
    QVERIFY(about.contains(QStringLiteral("Qt 6")));
    // The settings path is shown with native separators, so the check converts the path the same
    // way.
    QVERIFY(about.contains(QDir::toNativeSeparators(file)));
  }

  // Every category and the choices that puzzle explain themselves; the frames'
  // headings sit in their top lines clear of every control, at every screen size.
  void headingsAndTooltips_data() {
    QTest::addColumn<QSize>("screen");
    // Each size becomes a data row named like 1024x768.
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080), QSize(2560, 1440)})
      QTest::addRow("%dx%d", size.width(), size.height()) << size;
  }
  void headingsAndTooltips() {
    QFETCH(QSize, screen);
    WatchingPrinter printer;
    MainWindow::Options options;
    options.printer = &printer;
    options.screenSize = screen;
    // The timer is not started; Timer1Timer is called by hand below, so its step runs once,
    // synchronously.
    options.startTimer = false;
    ApplicationWindows windows(std::move(options));
    windows.form1.show();
    windows.form1.Timer1Timer();
    for (const CategoryInfo& category : categories()) {
      QAbstractButton* button = windows.form1.categoryButtons().button(category.button);
      // The tooltip text is a string_view, which need not end in a zero byte, so it is converted
      // using its explicit length.
      QCOMPARE(button->toolTip(), QString::fromUtf8(category.tooltip.data(), qsizetype(category.tooltip.size())));
      QVERIFY(!button->toolTip().isEmpty());
    }
    for (const char* name : {"RadioGroup3Item0", "RadioGroup3Item1", "RadioGroup3Item2", "SpinEdit4", "Label4"})
      QVERIFY2(!windows.form1.findChild<QWidget*>(QString::fromLatin1(name))->toolTip().isEmpty(), name);

    const LayoutUnits units = windows.form1.units();
    // The heading width is measured in the heading font sized from the window's own units.
    const QFontMetrics metrics(cellHeightFont(proportionalGothic(), frameHeadingHeight(units)));
    const std::array<FrameRect, 4> frames = groupFrames(units);
    // Listed in the order groupFrames returns its frames: frame i takes heading i.
    constexpr std::array<CategoryFrame, 4> kHeadings{CategoryFrame::Totals, CategoryFrame::DifferentDen,
                                                     CategoryFrame::SameDen, CategoryFrame::CommonDen};
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const std::string_view text = frameHeading(kHeadings[i]);
      const FrameHeading place = frameHeadingPlace(
          frames[i], units, metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size()))));
      const QRect heading(place.left, place.top, place.width, place.height);
      // The heading must straddle the frame's top edge y1, starting at or above it and ending at
      // or below it.
      QVERIFY(heading.top() <= frames[i].y1 && heading.bottom() >= frames[i].y1);
      QVERIFY(heading.right() < frames[i].x2);
      // Only visible direct children are checked against the heading.
      for (const QWidget* control : windows.form1.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisible()) continue;
        QVERIFY2(!control->geometry().intersects(heading), qPrintable(control->objectName()));
      }
    }
  }

  // The hint goes with the main window when it moves, its lines breaking between phrases.
  void hintFollowsTheWindow() {
    WatchingPrinter printer;
    Fixture f(&printer);
    f.prepare();
    HintWindow& hint = f.windows->form2;
    QVERIFY(hint.isVisible());
    // The offset is taken before moving by (57, 31) and compared after, so the hint moved by
    // exactly the same amount.
    const QPoint offset = hint.pos() - f.form1().pos();
    f.form1().move(f.form1().pos() + QPoint(57, 31));
    QCOMPARE(hint.pos() - f.form1().pos(), offset);
    QString sentence;
    // The lines joined without separators must give back the whole sentence, so no character is
    // lost or doubled at a break. Each label must also end inside the hint's width.
    for (int line = 0; line < kHintLineCount; ++line) {
      const QLabel* label = hint.line(line);
      sentence += label->text();
      QVERIFY2(label->geometry().right() < hint.width(), qPrintable(label->text()));
    }
    QCOMPARE(sentence,
             QStringLiteral(
                 "はじめにプリンタセットアップボタンをクリックして使うプリンタの種類と用紙の大きさを決めてください"));
  }

  // Enter and Return press a focused category button as Space does; held down, once.
  void enterPressesAButton() {
    WatchingPrinter printer;
    Fixture f(&printer);
    f.prepare();
    QWidget* button = f.control("Button17");
    button->setFocus();
    // Each accepted key press starts one run, so beginDoc counts 1, 2 and then 3.
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(printer.inner.beginDocCalls(), 1);
    QTest::keyClick(button, Qt::Key_Enter);
    QCOMPARE(printer.inner.beginDocCalls(), 2);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(printer.inner.beginDocCalls(), 3);
    // The last argument marks the event as an auto-repeat, as when a key is held; it must not
    // start a fourth run.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(button, &repeated);
    QCOMPARE(printer.inner.beginDocCalls(), 3);
  }

  void reportTexts() {
    // Consecutive jobs are shown as a range from first to last. Jobs 12 and 15 are not
    // consecutive, so they are listed, and a single job stands alone.
    QCOMPARE(queuedReport(3, QStringLiteral("tolvane-pdf"), {12, 13, 14}).text,
             QStringLiteral("tolvane-pdf に 3 枚送りました（ジョブ 12〜14）"));
    QCOMPARE(queuedReport(2, QStringLiteral("q"), {12, 15}).text,
             QStringLiteral("q に 2 枚送りました（ジョブ 12, 15）"));
    QCOMPARE(queuedReport(1, QStringLiteral("q"), {7}).text, QStringLiteral("q に 1 枚送りました（ジョブ 7）"));
    // The saved report keeps the folder apart from the text, and the text shows only the file
    // name.
    const RunReport saved = savedReport(3, QStringLiteral("/tmp/a/真分数足し算総合_2026-12-17.pdf"));
    QCOMPARE(saved.text, QStringLiteral("3 枚を 真分数足し算総合_2026-12-17.pdf に保存しました"));
    QCOMPARE(saved.folder, QStringLiteral("/tmp/a"));
  }
};

// QTEST_MAIN creates the application and runs every private slot in order. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTeacherChoices)
#include "test_teacher_choices.moc"
