// SPDX-License-Identifier: MIT
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <QTest>

// The window's program against an X server that takes the connection and never
// answers (a loopback socket listened on and never accepted from): it gives up
// with its display message instead of waiting for ever.
class SilentDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void windowGivesUpOnASilentDisplay() {
    constexpr int kFirstDisplay = 50;
    constexpr int kLastDisplay = 99;
    constexpr int kX11Port = 6000;
    // SOCK_CLOEXEC keeps the socket out of the started program, so only this test holds the port.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(fd >= 0);
    int display = kFirstDisplay;
    // Tries displays 50 to 99, which are ports 6050 to 6099, and stops at the first port that
    // binds; if none binds, the loop leaves display at 100.
    for (; display <= kLastDisplay; ++display) {
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(std::uint16_t(kX11Port + display));
      if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) break;
    }
    // Listening without ever accepting lets the kernel complete the connection from its backlog,
    // so the program connects but never gets a reply.
    if (display > kLastDisplay || ::listen(fd, SOMAXCONN) != 0) {
      ::close(fd);
      QSKIP("no free X11 port on the loopback address");
    }

    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral("127.0.0.1:%1").arg(display));
    // Forcing xcb and dropping WAYLAND_DISPLAY makes the program use the silent X socket.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    window.setProcessEnvironment(environment);
    window.start(QStringLiteral(TOLVANE_BINARY), {});
    // The socket is closed only after the wait, so it stays silent for the whole minute.
    const bool ended = window.waitForFinished(60000);
    ::close(fd);
    QVERIFY2(ended, "the window still waits for the display after a minute");
    const QString err = QString::fromUtf8(window.readAllStandardError());
    QCOMPARE(window.exitStatus(), QProcess::NormalExit);
    QVERIFY2(window.exitCode() == 1, qPrintable(err));
    QVERIFY2(err.startsWith(QStringLiteral("画面（ディスプレイ）に接続できないため、ウィンドウを開けません。")),
             qPrintable(err));
  }
};

QTEST_GUILESS_MAIN(SilentDisplayTest)
#include "test_silent_display.moc"
