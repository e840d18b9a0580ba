// SPDX-License-Identifier: MIT
#pragma once

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

// A CUPS scheduler of a test's own, on a socket in the test's folder, with
// queues that print to /dev/null: a server the test may refuse, stop and kill
// without touching the machine's scheduler. Needs root (cupsd).
namespace test_support {

class PrivateCupsd {
 public:
  // `folder` must exist and be empty; `maxJobsPerPrinter` 0 for no limit;
  // `moreConfiguration` lines for cupsd.conf ("MaxRequestSize 8k\n").
  explicit PrivateCupsd(const QString& folder, int maxJobsPerPrinter = 0, const QString& moreConfiguration = {})
      : folder_(folder) {
    for (const char* sub : {"spool", "cache", "state", "tmp", "log", "conf"}) QDir(folder_).mkpath(QLatin1String(sub));
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                       QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                       QFileDevice::ExeOther);
    QString conf = QStringLiteral(
                       "Listen %1\nLogLevel warn\nBrowsing No\nBrowseLocalProtocols none\nDefaultAuthType None\n"
                       "WebInterface No\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n")
                       .arg(socketPath());
    if (maxJobsPerPrinter > 0) conf += QStringLiteral("MaxJobsPerPrinter %1\n").arg(maxJobsPerPrinter);
    conf += moreConfiguration;
    const QString files = QStringLiteral(
                              "ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                              "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                              "PageLog %1/log/page_log\nFileDevice Yes\nSystemGroup root\n")
                              .arg(folder_);
    write(QStringLiteral("conf/cupsd.conf"), conf);
    write(QStringLiteral("conf/cups-files.conf"), files);
  }
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;
  ~PrivateCupsd() { kill(); }

  QString socketPath() const { return folder_ + QStringLiteral("/cups.sock"); }

  // Starts the scheduler and waits until it answers; the reason when it does not.
  std::optional<QString> start() {
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd"))) return QStringLiteral("no /usr/sbin/cupsd");
    QFile::remove(socketPath());
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral("/usr/sbin/cupsd"),
                   {QStringLiteral("-f"), QStringLiteral("-c"), folder_ + QStringLiteral("/conf/cupsd.conf"),
                    QStringLiteral("-s"), folder_ + QStringLiteral("/conf/cups-files.conf")});
    if (!process_.waitForStarted()) return QStringLiteral("cupsd did not start");
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
      if (process_.state() != QProcess::Running)
        return QStringLiteral("cupsd ended: ") + QString::fromLocal8Bit(process_.readAll()) + errorLog();
      if (client({QStringLiteral("lpstat"), QStringLiteral("-r")}).contains(QStringLiteral("scheduler is running")))
        return std::nullopt;
      QThread::msleep(50);
    }
    return QStringLiteral("cupsd does not answer: ") + errorLog();
  }

  // Ends the scheduler at once, as a crash would.
  void kill() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished();
  }

  // Stops the scheduler without ending it (SIGSTOP): it takes connections and answers nothing until resumed.
  void pause() { ::kill(pid_t(process_.processId()), SIGSTOP); }
  void resume() { ::kill(pid_t(process_.processId()), SIGCONT); }

  // A queue that prints to /dev/null; `enabled` false keeps its jobs pending,
  // `accepting` false refuses them. Empty on success, else lpadmin's words.
  QString addQueue(const QString& name, bool enabled = true, bool accepting = true, bool isDefault = false) {
    QString said = client({QStringLiteral("lpadmin"), QStringLiteral("-p"), name, QStringLiteral("-E"),
                           QStringLiteral("-v"), QStringLiteral("file:///dev/null")});
    if (isDefault) said += client({QStringLiteral("lpadmin"), QStringLiteral("-d"), name});
    if (!enabled) said += client({QStringLiteral("cupsdisable"), name});
    if (!accepting) said += client({QStringLiteral("cupsreject"), name});
    const QString state = client({QStringLiteral("lpstat"), QStringLiteral("-p"), name});
    return state.contains(QStringLiteral("printer ") + name) ? QString() : said + state;
  }

  // The ids of the jobs the server holds on `queue`: those not yet completed,
  // or with `all`, every one it knows of (cancelled ones included).
  std::vector<int> jobIds(const QString& queue, bool all = false) {
    QStringList arguments{QStringLiteral("lpstat")};
    if (all) arguments << QStringLiteral("-W") << QStringLiteral("all");
    arguments << QStringLiteral("-o") << queue;
    std::vector<int> ids;
    const QRegularExpression line(QStringLiteral("^%1-(\\d+)\\s").arg(QRegularExpression::escape(queue)),
                                  QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(client(arguments)); match.hasNext();)
      ids.push_back(match.next().captured(1).toInt());
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // A CUPS client run against this server (lpadmin, lpstat, cupsreject…): its output and errors.
  QString client(QStringList command) const {
    const QString program = command.takeFirst();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), socketPath());
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, command);
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAll());
  }

  QString errorLog() const {
    QFile log(folder_ + QStringLiteral("/log/error_log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000)) : QString();
  }

 private:
  void write(const QString& name, const QString& text) {
    QFile file(folder_ + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
  }

  QString folder_;
  QProcess process_;
};

// A server that takes connections and never answers: a socket listened on and
// never accepted from (the kernel completes the connections by itself).
class SilentServer {
 public:
  explicit SilentServer(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(name.size()) >= sizeof address.sun_path) return;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()) + 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ >= 0 && (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
                     ::listen(fd_, SOMAXCONN) != 0)) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool listening() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace test_support
