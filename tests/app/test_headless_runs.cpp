#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
  int exitCode = -1;
  QString out;
  QString err;
};

Run runTolvane(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(TOLVANE_BINARY), arguments);
  if (!process.waitForFinished(120000)) return {};
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

QString runTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString& path) {
  const QString info = runTool(QStringLiteral("pdfinfo"), {path});
  for (const QString& line : info.split(QLatin1Char('\n')))
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

}  // namespace

class HeadlessRunsTest : public QObject {
  Q_OBJECT

 private slots:
  void listsTheCategories() {
    const Run run = runTolvane({QStringLiteral("--list-categories")});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.trimmed().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 28);
    QVERIFY(run.out.contains(QStringLiteral("38\t通分\t両分母>最大公約数>１")));
    QVERIFY(run.out.contains(QStringLiteral("22\t異分母引き算\t１と分数繰り下がりあり")));
  }

  // A usage error prints one line and nothing else happens.
  void usageErrorPrintsNothing() {
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("t.txt"));
    const Run run = runTolvane({QStringLiteral("--category"), QStringLiteral("17"), QStringLiteral("--sheets"),
                                QStringLiteral("0"), QStringLiteral("--trace"), trace});
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains(QStringLiteral("--sheets")));
    QVERIFY(!QFile::exists(trace));
  }

  void nothingMatchingPrintsNothing() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("none.pdf"));
    // Coprime denominators have a common denominator of at least 6.
    const Run run = runTolvane({QStringLiteral("--category"), QStringLiteral("37"), QStringLiteral("--max-answer-den"),
                                QStringLiteral("3"), QStringLiteral("--pdf"), pdf});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains(QStringLiteral("問題がありません")));
    QVERIFY(!QFile::exists(pdf));
  }

  void sameSeedSameSheets() {
    QTemporaryDir dir;
    auto trace = [&](const QString& name, const QString& seed) {
      const QString path = dir.filePath(name);
      const Run run = runTolvane({QStringLiteral("--category"), QStringLiteral("19"), QStringLiteral("--sheets"),
                                  QStringLiteral("2"), QStringLiteral("--seed"), seed, QStringLiteral("--trace"), path});
      QFile file(path);
      return run.exitCode == 0 && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray first = trace(QStringLiteral("a.txt"), QStringLiteral("123"));
    QVERIFY(first.startsWith("page 6697 4798\npicture name "));
    QCOMPARE(first.count("endpage\n"), 2);
    QCOMPARE(trace(QStringLiteral("b.txt"), QStringLiteral("123")), first);
    QVERIFY(trace(QStringLiteral("c.txt"), QStringLiteral("124")) != first);
  }

  void traceOfAPresetIsOnThePresetPage() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.txt"));
    const Run run = runTolvane({QStringLiteral("--category"), QStringLiteral("35"), QStringLiteral("--preset"),
                                QStringLiteral("1"), QStringLiteral("--trace"), path});
    QCOMPARE(run.exitCode, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray trace = file.readAll();
    // The name line of a 3403 × 2494 page: 名前 from W div 4 at H div 30, N = H div 46 high.
    QVERIFY2(trace.startsWith("page 3403 2494\npicture name 623 113 842 186\n"), trace.left(80).constData());
  }

  // Every sheet of one run lands in the one file, answers included.
  void pdfEndToEnd() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
    const Run run = runTolvane({QStringLiteral("--category"), QStringLiteral("35"), QStringLiteral("--sheets"),
                                QStringLiteral("3"), QStringLiteral("--per-sheet"), QStringLiteral("15"),
                                QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("--pdf"), pdf});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(pdfPages(pdf), 3);
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("3"),
                                                                QStringLiteral("-l"), QStringLiteral("3"), pdf,
                                                                QStringLiteral("-")});
    // The answer strip: labels (1) … (15) with the converted fractions.
    QVERIFY2(text.contains(QStringLiteral("(15)")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("(1)")));
  }

  void everyCategoryPrintsAPage_data() {
    QTest::addColumn<int>("category");
    const QList<int> categories{10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
    for (int c : categories) QTest::newRow(QByteArray::number(c)) << c;
  }
  void everyCategoryPrintsAPage() {
    QFETCH(int, category);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("c.pdf"));
    const Run run = runTolvane({QStringLiteral("--category"), QString::number(category), QStringLiteral("--per-sheet"),
                                QStringLiteral("20"), QStringLiteral("--seed"), QStringLiteral("7"),
                                QStringLiteral("--pdf"), pdf});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(pdfPages(pdf), 1);
    const QString text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("(20)")), qPrintable(text));
  }

  void missingPrinterIsReported() {
    const Run run = runTolvane({QStringLiteral("--category"), QStringLiteral("10"), QStringLiteral("--printer"),
                                QStringLiteral("no-such-queue-here")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains(QStringLiteral("no-such-queue-here")));
  }
};

QTEST_GUILESS_MAIN(HeadlessRunsTest)
#include "test_headless_runs.moc"
