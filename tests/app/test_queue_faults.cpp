// SPDX-License-Identifier: MIT
#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <optional>
#include <vector>

#include "support/private_cupsd.h"
#include "support/stalling_forwarder.h"

using test_support::PrivateCupsd;
using test_support::SilentServer;
using test_support::StallingForwarder;

namespace {

constexpr int kRunTimeoutMs = 120000;
// The print server's time limit for these runs (TOLVANE_CUPS_TIMEOUT), in seconds.
constexpr char kShortTimeout[] = "2";
// Jobs on the server before something happens to a run in progress.
constexpr std::size_t kJobsBeforeEvent = 2;

// The server a row's run is pointed at with CUPS_SERVER.
enum class Server {
  Private,         // a cupsd of the row's own with queue "pq" (its default), jobs held (the queue disabled)
  ClientConf,      // the same, named by ~/.cups/client.conf instead of CUPS_SERVER
  LimitedTo3,      // the same, refusing a printer's fourth job held (MaxJobsPerPrinter 3)
  ThreeActive,     // the same, refusing the fourth job held on the whole server (MaxJobs 3)
  Refusing,        // the same with "pq" refusing jobs
  Forwarded,       // the same, reached through a forwarder on 127.0.0.1 that can stall a document's transfer
  UserNobody,      // the same, "pq" allowing only the user nobody to print
  KLimit,          // the same, "pq" refusing any job once the user has sent 1 KiB this day (a quota)
  KLimitPrinting,  // the same with "pq" enabled: its jobs print (to /dev/null) rather than wait
  SmallRequests,   // the same, the server taking requests of at most 8 KiB
  Silent,          // a socket that takes connections and never answers
  Missing,         // a socket path with nothing there
};

// What happens while the run goes on, once the server holds kJobsBeforeEvent of its jobs.
enum class Event {
  None,
  KillServer,
  StallServer,
  Sigterm,
  Sigint,
  Sighup,
  SigtermInStalledDocument,        // the forwarder stalls the next document's transfer, then SIGTERM
  SigtermInStalledDocumentSilent,  // the same with the server stalled too, so that no cancellation reaches it
};

// The ids in "（ジョブ 1, 2, 3）" of a line; empty when there is none.
std::vector<int> jobsIn(const QString& text) {
  std::vector<int> ids;
  const QRegularExpressionMatch list = QRegularExpression(QStringLiteral("ジョブ ([0-9, ]+)）")).match(text);
  if (!list.hasMatch()) return ids;
  for (const QString& id : list.captured(1).split(QStringLiteral(", "))) ids.push_back(id.toInt());
  return ids;
}

QString shown(const std::vector<int>& ids) {
  QStringList texts;
  for (const int id : ids) texts << QString::number(id);
  return QStringLiteral("[") + texts.join(QStringLiteral(", ")) + QStringLiteral("]");
}

int signalOf(Event event) {
  switch (event) {
    case Event::Sigterm:
    case Event::SigtermInStalledDocument:
    case Event::SigtermInStalledDocumentSilent:
      return SIGTERM;
    case Event::Sigint:
      return SIGINT;
    case Event::Sighup:
      return SIGHUP;
    default:
      return 0;
  }
}

}  // namespace

// The real program against print servers that fail: a private cupsd that
// refuses, holds or loses jobs or is killed mid-run, a server that never
// answers, no server at all; runs stopped by signals. Each row checks the exit
// status (or the signal), the messages and the jobs the server holds.
class QueueFaultsTest : public QObject {
  Q_OBJECT

 private slots:
  void queueRun_data() {
    QTest::addColumn<Server>("server");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Event>("event");
    QTest::addColumn<int>("exitCode");  // for a signal row, the status a shell would see
    QTest::addColumn<QStringList>("messageParts");
    QTest::addColumn<bool>("reportsJobs");  // standard output has "pq に N 枚（ジョブ …）"

    const QStringList category{QStringLiteral("--category"), QStringLiteral("13")};
    const QStringList toQueue = category + QStringList{QStringLiteral("--printer"), QStringLiteral("pq")};
    const QStringList manySheets{QStringLiteral("--sheets"), QStringLiteral("100")};
    const QString unreachable = QStringLiteral("印刷サーバ「{sock}」に接続できません（サーバが動いていません）。");
    const QString silent = QStringLiteral("印刷サーバ「{sock}」が応答しません。");
    const QString stoppedAfterJobs = QStringLiteral("枚をプリンタに送ったあと、中断しました（ジョブ ");

    QTest::newRow("jobs go to CUPS_SERVER's server")
        << Server::Private << toQueue + QStringList{QStringLiteral("--sheets"), QStringLiteral("2")} << Event::None << 0
        << QStringList() << true;
    QTest::newRow("jobs go to client.conf's server")
        << Server::ClientConf << toQueue << Event::None << 0 << QStringList() << true;
    QTest::newRow("the default printer of CUPS_SERVER's server")
        << Server::Private << category << Event::None << 0 << QStringList() << true;
    // Jobs a paused queue keeps were sent, not printed. A refusal a teacher may meet is told in our
    // words; any other in the server's, marked as its own.
    QTest::newRow("queue that refuses its fourth job")
        << Server::LimitedTo3 << toQueue + QStringList{QStringLiteral("--sheets"), QStringLiteral("10")} << Event::None
        << 3
        << QStringList{QStringLiteral("3 枚をプリンタに送ったあと、プリンタ「pq」に印刷を送れなくなりました"
                                      "（印刷できる量の上限に達しました）（ジョブ 1, 2, 3）。")}
        << true;
    QTest::newRow("server that refuses its fourth job")
        << Server::ThreeActive << toQueue + QStringList{QStringLiteral("--sheets"), QStringLiteral("10")} << Event::None
        << 3
        << QStringList{QStringLiteral("3 枚をプリンタに送ったあと、プリンタ「pq」に印刷を送れなくなりました"
                                      "（プリンタからの理由: Too many active jobs）（ジョブ 1, 2, 3）。")}
        << true;
    QTest::newRow("user not allowed to print")
        << Server::UserNobody << toQueue << Event::None << 1
        << QStringList{QStringLiteral(
               "プリンタ「pq」に印刷を送れませんでした（このプリンタで印刷する権限がありません）。")}
        << false;
    QTest::newRow("quota reached on a paused queue")
        << Server::KLimit << toQueue + QStringList{QStringLiteral("--sheets"), QStringLiteral("3")} << Event::None << 3
        << QStringList{QStringLiteral("1 枚をプリンタに送ったあと、プリンタ「pq」に印刷を送れなくなりました"
                                      "（印刷できる量の上限に達しました）（ジョブ 1）。")}
        << true;
    QTest::newRow("quota reached on a printing queue")
        << Server::KLimitPrinting << toQueue + QStringList{QStringLiteral("--sheets"), QStringLiteral("3")}
        << Event::None << 3
        << QStringList{QStringLiteral("1 枚印刷したあと、プリンタ「pq」に印刷を送れなくなりました"
                                      "（印刷できる量の上限に達しました）（ジョブ 1）。")}
        << true;
    QTest::newRow("sheet larger than the server takes")
        << Server::SmallRequests << toQueue << Event::None << 1
        << QStringList{QStringLiteral(
               "プリンタ「pq」に印刷を送れませんでした（印刷データが大きすぎてプリンタが受け取れません）。")}
        << false;
    QTest::newRow("queue that refuses every job")
        << Server::Refusing << toQueue << Event::None << 1
        << QStringList{QStringLiteral("プリンタ「pq」が印刷を受け付けていません。")} << false;
    QTest::newRow("printer not on the server")
        << Server::Private << category + QStringList{QStringLiteral("--printer"), QStringLiteral("nosuch")}
        << Event::None << 1 << QStringList{QStringLiteral("プリンタ「nosuch」が見つかりません。")} << false;
    QTest::newRow("no server at the socket")
        << Server::Missing << toQueue << Event::None << 1 << QStringList{unreachable} << false;
    QTest::newRow("no server at the socket, default printer")
        << Server::Missing << category << Event::None << 1 << QStringList{unreachable} << false;
    QTest::newRow("server that never answers")
        << Server::Silent << toQueue << Event::None << 1 << QStringList{silent} << false;
    QTest::newRow("server that never answers, default printer")
        << Server::Silent << category << Event::None << 1 << QStringList{silent} << false;
    QTest::newRow("server killed mid-run")
        << Server::Private << toQueue + manySheets << Event::KillServer << 3
        << QStringList{QStringLiteral("枚をプリンタに送ったあと、印刷サーバ「{sock}」に接続できなくなりました")}
        << true;
    // The stalled step times out; a job the server took half of cannot be cancelled, and the message says so.
    QTest::newRow("server stalls mid-run")
        << Server::Private << toQueue + manySheets << Event::StallServer << 3
        << QStringList{QStringLiteral("枚をプリンタに送ったあと、印刷サーバ「{sock}」が応答しなくなりました")} << true;
    QTest::newRow("SIGTERM mid-run") << Server::Private << toQueue + manySheets << Event::Sigterm << 128 + SIGTERM
                                     << QStringList{stoppedAfterJobs} << true;
    QTest::newRow("SIGINT mid-run") << Server::Private << toQueue + manySheets << Event::Sigint << 128 + SIGINT
                                    << QStringList{stoppedAfterJobs} << true;
    // The stalled job is cancelled over a second connection; when even that finds no answer, the message names it.
    QTest::newRow("SIGTERM while a sheet's transfer stalls")
        << Server::Forwarded << toQueue + manySheets << Event::SigtermInStalledDocument << 128 + SIGTERM
        << QStringList{stoppedAfterJobs} << true;
    QTest::newRow("SIGTERM while a sheet's transfer and the server stall")
        << Server::Forwarded << toQueue + manySheets << Event::SigtermInStalledDocumentSilent << 128 + SIGTERM
        << QStringList{stoppedAfterJobs, QStringLiteral("は取り消せませんでした）")} << true;
    QTest::newRow("SIGHUP while the server never answers")
        << Server::Silent << toQueue << Event::Sighup << 128 + SIGHUP
        << QStringList{QStringLiteral("中断しました。何も印刷しませんでした。")} << false;
  }

  void queueRun() {
    QFETCH(Server, server);
    QFETCH(QStringList, arguments);
    QFETCH(Event, event);
    QFETCH(int, exitCode);
    QFETCH(QStringList, messageParts);
    QFETCH(bool, reportsJobs);

    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QString dir = temporary.path();
    QVERIFY(QDir(dir).mkpath(QStringLiteral("home")));
    QVERIFY(QDir(dir).mkpath(QStringLiteral("server")));
    const QString serverDir = dir + QStringLiteral("/server");
    const QString socket = serverDir + QStringLiteral("/cups.sock");

    std::optional<PrivateCupsd> cupsd;
    std::optional<SilentServer> silentServer;
    std::optional<StallingForwarder> forwarder;
    const bool hasCupsd = server != Server::Silent && server != Server::Missing;
    // A queue that prints: its jobs leave the server as they complete.
    const bool queuePrints = server == Server::KLimitPrinting;
    if (hasCupsd) {
      cupsd.emplace(serverDir, server == Server::LimitedTo3 ? 3 : 0,
                    server == Server::SmallRequests ? QStringLiteral("MaxRequestSize 8k\n")
                    : server == Server::ThreeActive ? QStringLiteral("MaxJobs 3\n")
                                                    : QString());
      if (const auto why = cupsd->start()) QSKIP(qPrintable(QStringLiteral("no private cupsd: ") + *why));
      QString said = cupsd->addQueue(QStringLiteral("pq"), queuePrints, server != Server::Refusing, true);
      if (server == Server::UserNobody)
        said += cupsd->client({QStringLiteral("lpadmin"), QStringLiteral("-p"), QStringLiteral("pq"),
                               QStringLiteral("-u"), QStringLiteral("allow:nobody")});
      if (server == Server::KLimit || server == Server::KLimitPrinting)
        said += cupsd->client({QStringLiteral("lpadmin"), QStringLiteral("-p"), QStringLiteral("pq"),
                               QStringLiteral("-o"), QStringLiteral("job-quota-period=86400"), QStringLiteral("-o"),
                               QStringLiteral("job-k-limit=1")});
      QVERIFY2(said.isEmpty(), qPrintable(said));
      if (server == Server::Forwarded) {
        forwarder.emplace(socket);
        QVERIFY(forwarder->listening());
      }
    } else if (server == Server::Silent) {
      silentServer.emplace(socket);
      QVERIFY(silentServer->listening());
    }
    for (QString& part : messageParts) part.replace(QStringLiteral("{sock}"), socket);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (server == Server::ClientConf) {
      QVERIFY(QDir(dir).mkpath(QStringLiteral("home/.cups")));
      QFile conf(dir + QStringLiteral("/home/.cups/client.conf"));
      QVERIFY(conf.open(QIODevice::WriteOnly));
      conf.write(QStringLiteral("ServerName %1\n").arg(socket).toUtf8());
      environment.remove(QStringLiteral("CUPS_SERVER"));
    } else {
      environment.insert(QStringLiteral("CUPS_SERVER"), forwarder ? forwarder->address() : socket);
    }
    environment.insert(QStringLiteral("TOLVANE_CUPS_TIMEOUT"), QLatin1String(kShortTimeout));
    environment.insert(QStringLiteral("HOME"), dir + QStringLiteral("/home"));
    environment.remove(QStringLiteral("PRINTER"));
    environment.remove(QStringLiteral("LPDEST"));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.start(QStringLiteral(TOLVANE_BINARY), arguments);
    QVERIFY(run.waitForStarted());

    if (event != Event::None) {
      // Once the server holds some of the run's jobs (or, silent, once the run waits on it).
      const QDeadlineTimer deadline(kRunTimeoutMs);
      if (cupsd) {
        while (cupsd->jobIds(QStringLiteral("pq")).size() < kJobsBeforeEvent && run.state() == QProcess::Running &&
               !deadline.hasExpired())
          QThread::msleep(10);
      } else {
        QThread::msleep(500);
      }
      QVERIFY2(run.state() == QProcess::Running, "the run ended before the event");
      const bool documentStalls =
          event == Event::SigtermInStalledDocument || event == Event::SigtermInStalledDocumentSilent;
      if (documentStalls) {
        forwarder->stallNextDocument();
        while (!forwarder->stalled() && run.state() == QProcess::Running && !deadline.hasExpired()) QThread::msleep(5);
        QVERIFY2(forwarder->stalled(), "no sheet's transfer stalled");
      }
      if (event == Event::KillServer)
        cupsd->kill();
      else if (event == Event::StallServer || event == Event::SigtermInStalledDocumentSilent)
        cupsd->pause();
      if (signalOf(event) != 0) ::kill(pid_t(run.processId()), signalOf(event));
    }
    const bool ended = run.waitForFinished(kRunTimeoutMs);
    if (event == Event::StallServer || event == Event::SigtermInStalledDocumentSilent) cupsd->resume();
    QVERIFY2(ended, "the program did not end within two minutes");
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    const QString err = QString::fromUtf8(run.readAllStandardError());

    const int status = run.exitStatus() == QProcess::CrashExit ? 128 + run.exitCode() : run.exitCode();
    QVERIFY2(status == exitCode,
             qPrintable(QStringLiteral("status %1, not %2; stderr: %3").arg(status).arg(exitCode).arg(err)));
    if (messageParts.isEmpty()) QVERIFY2(err.isEmpty(), qPrintable(err));
    for (const QString& part : messageParts)
      QVERIFY2(err.contains(part), qPrintable(QStringLiteral("stderr lacks \"%1\": %2").arg(part, err)));
    // Every cause in words: no error number alone.
    QVERIFY2(!err.contains(QStringLiteral("エラー番号")), qPrintable(err));

    const std::vector<int> reported = jobsIn(out);
    if (!reportsJobs) {
      QCOMPARE(out, QString());
    } else {
      QVERIFY2(out.startsWith(QStringLiteral("pq に %1 枚（ジョブ ").arg(reported.size())), qPrintable(out));
      QVERIFY(!reported.empty());
      // The message names the same jobs as the report.
      if (!err.isEmpty()) {
        QCOMPARE(shown(jobsIn(err)), shown(reported));
        const QString afterJobs =
            queuePrints ? QStringLiteral("枚印刷したあと、") : QStringLiteral("枚をプリンタに送ったあと、");
        QVERIFY2(err.startsWith(QString::number(reported.size()) + QLatin1Char(' ') + afterJobs), qPrintable(err));
      }
    }
    // The server holds exactly the jobs reported (none once a printing queue has printed them): none
    // lost, none left half-sent (but the one the server could not be told to cancel, stalled or already
    // done, which the message names).
    if (cupsd && event != Event::KillServer) {
      std::vector<int> held = cupsd->jobIds(QStringLiteral("pq"));
      for (const QDeadlineTimer printing(kRunTimeoutMs); queuePrints && !held.empty() && !printing.hasExpired();
           held = cupsd->jobIds(QStringLiteral("pq")))
        QThread::msleep(100);
      const QRegularExpressionMatch uncancelled =
          QRegularExpression(QStringLiteral("（ジョブ (\\d+) は取り消せませんでした）")).match(err);
      if (uncancelled.hasMatch())
        held.erase(std::remove(held.begin(), held.end(), uncancelled.captured(1).toInt()), held.end());
      // A job whose making the server did not answer for: at most one, after the reported ones.
      if (event == Event::StallServer &&
          err.contains(QStringLiteral("作りかけのジョブが印刷サーバに残っているかもしれません")) &&
          held.size() == reported.size() + 1)
        held.pop_back();
      const std::vector<int> expected = queuePrints ? std::vector<int>() : reported;
      QVERIFY2(held == expected,
               qPrintable(QStringLiteral("held %1, reported %2; stderr: %3").arg(shown(held), shown(reported), err)));
    }
    // The stalled job was made, then cancelled: the server knows it, and it is no longer held.
    if (event == Event::SigtermInStalledDocument) {
      QVERIFY2(!err.contains(QStringLiteral("取り消せませんでした")), qPrintable(err));
      QCOMPARE(cupsd->jobIds(QStringLiteral("pq"), true).size(), reported.size() + 1);
    }
  }
};

QTEST_GUILESS_MAIN(QueueFaultsTest)
#include "test_queue_faults.moc"
