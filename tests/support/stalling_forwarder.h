// SPDX-License-Identifier: MIT
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

// A TCP forwarder on 127.0.0.1 to a print server's local socket, standing for
// a slow network: it passes everything on until asked to stall the next
// document, then holds the first connection that sends a PDF right where the
// PDF begins (the request before it reaches the server, the document never
// does). New connections pass on as before, so the server can still be asked
// to cancel the stalled job.
namespace test_support {

class StallingForwarder {
 public:
  explicit StallingForwarder(const QString& serverSocket) : serverSocket_(serverSocket.toLocal8Bit()) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A small window, as on a slow link: a stalled sender blocks soon instead of filling large buffers.
    constexpr int kWindowBytes = 4096;
    ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &kWindowBytes, sizeof kWindowBytes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, SOMAXCONN) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::pipe2(wake_, O_CLOEXEC) != 0)
      return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { forward(); });
  }
  StallingForwarder(const StallingForwarder&) = delete;
  StallingForwarder& operator=(const StallingForwarder&) = delete;
  ~StallingForwarder() {
    if (thread_.joinable()) {
      const char stop = 0;
      [[maybe_unused]] const ssize_t woken = ::write(wake_[1], &stop, 1);
      thread_.join();
    }
    for (const int fd : {listener_, wake_[0], wake_[1]})
      if (fd >= 0) ::close(fd);
  }

  bool listening() const { return port_ != 0; }
  // "127.0.0.1:port", for CUPS_SERVER.
  QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

  // Holds the next connection that begins to send a PDF.
  void stallNextDocument() { armed_ = true; }
  // True once a document's transfer is held.
  bool stalled() const { return stalled_; }

 private:
  static constexpr std::string_view kPdfStart = "%PDF";

  // A connection from a client and the one it got to the server.
  struct Link {
    int client = -1;
    int server = -1;
    bool held = false;     // the client's bytes are no longer read, the link never closed
    QByteArray lastBytes;  // the end of what the client sent, for a "%PDF" split between reads
  };

  int connectToServer() const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(serverSocket_.size()) >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, serverSocket_.constData(), std::size_t(serverSocket_.size()) + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd);
      return -1;
    }
    return fd;
  }

  static bool sendAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
      const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes += sent;
      size -= std::size_t(sent);
    }
    return true;
  }

  // The client's bytes on to the server, up to the start of a PDF once armed; false when the link ends.
  bool passClientBytes(Link& link) {
    std::array<char, 16384> buffer{};
    const ssize_t got = ::recv(link.client, buffer.data(), buffer.size(), 0);
    if (got <= 0) return false;
    std::size_t passed = std::size_t(got);
    if (armed_) {
      const QByteArray seen = link.lastBytes + QByteArray(buffer.data(), int(got));
      const qsizetype found = seen.indexOf(QByteArray(kPdfStart.data(), qsizetype(kPdfStart.size())));
      if (found >= 0) {
        passed = std::size_t(std::max<qsizetype>(0, found - link.lastBytes.size()));
        link.held = true;
        armed_ = false;
        stalled_ = true;
      }
      link.lastBytes = seen.right(qsizetype(kPdfStart.size()) - 1);
    }
    return sendAll(link.server, buffer.data(), passed);
  }

  static bool passServerBytes(const Link& link) {
    std::array<char, 16384> buffer{};
    const ssize_t got = ::recv(link.server, buffer.data(), buffer.size(), 0);
    return got > 0 && sendAll(link.client, buffer.data(), std::size_t(got));
  }

  void forward() {
    std::vector<Link> links;
    for (;;) {
      std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
      for (const Link& link : links) {
        // A held client is not watched at all (poll skips a negative descriptor), its hang-up included.
        watched.push_back({link.held ? -1 : link.client, POLLIN, 0});
        watched.push_back({link.server, POLLIN, 0});
      }
      if (::poll(watched.data(), nfds_t(watched.size()), -1) < 0) continue;
      if (watched[0].revents != 0) break;
      std::vector<Link> open;
      // A link accepted now is watched from the next round: this round's events belong to the others.
      if ((watched[1].revents & POLLIN) != 0) {
        Link link;
        link.client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        link.server = link.client >= 0 ? connectToServer() : -1;
        if (link.server >= 0) {
          open.push_back(link);
        } else if (link.client >= 0) {
          ::close(link.client);
        }
      }
      for (std::size_t i = 0; i < links.size(); ++i) {
        Link& link = links[i];
        const short fromClient = watched[2 + 2 * i].revents;
        const short fromServer = watched[3 + 2 * i].revents;
        bool alive = true;
        if (fromClient != 0) alive = passClientBytes(link);
        if (alive && fromServer != 0) alive = passServerBytes(link);
        if (alive) {
          open.push_back(link);
        } else {
          ::close(link.client);
          ::close(link.server);
        }
      }
      links = std::move(open);
    }
    for (const Link& link : links) {
      ::close(link.client);
      ::close(link.server);
    }
  }

  QByteArray serverSocket_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  quint16 port_ = 0;
  std::atomic<bool> armed_ = false;
  std::atomic<bool> stalled_ = false;
  std::thread thread_;
};

}  // namespace test_support
