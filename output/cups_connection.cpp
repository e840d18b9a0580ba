// SPDX-License-Identifier: MIT
#include "output/cups_connection.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "output/cups_api.h"
#include "output/error_words.h"
#include "output/file_descriptor.h"
#include "output/printer_messages.h"
#include "output/stop_signals.h"

namespace tolvane::print {

namespace {

// Used when TOLVANE_CUPS_TIMEOUT is unset or not accepted; the next constant is the largest value
// that variable may set.
constexpr int kDefaultTimeoutSeconds = 30;
constexpr int kLongestTimeoutSeconds = 300;
// How often a wait looks at the clock and for a stop signal.
constexpr double kWaitStepSeconds = 0.25;

// Builds a message that names the server in corner brackets, followed by the rest of the sentence.
std::string serverMessage(std::string_view server, std::string_view after) {
  return "印刷サーバ「" + std::string(server) + "」" + std::string(after);
}

// How long the probe below waits for a connection over the network.
constexpr int kProbeMilliseconds = 2000;
// The pause before fail() probes the server a second time.
constexpr std::chrono::milliseconds kSecondProbeDelay{100};

// Why connecting failed, found by trying once more with a socket of our own:
// libcups's connect leaves no usable errno. 0 when it connects now.
int connectError(const char* host, int port) {
  // A host that starts with '/' is a socket path. This socket is blocking, so connect() reports
  // its result directly. sun_path must also hold the closing NUL, which is why a path as long as
  // the buffer is rejected.
  if (host[0] == '/') {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(host) >= sizeof address.sun_path) return ENAMETOOLONG;
    std::strcpy(address.sun_path, host);
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    return ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0 : errno;
  }
  // The zeroed hints leave the family unspecified, so every address the name resolves to is tried.
  // A failed lookup is reported as EADDRNOTAVAIL.
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host, std::to_string(port).c_str(), &hints, &found) != 0) return EADDRNOTAVAIL;
  const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);
  // This is the result when no address yields a socket at all. Otherwise the cause from the last
  // address tried replaces it.
  int error = ECONNREFUSED;
  for (const addrinfo* address = found; address != nullptr; address = address->ai_next) {
    // The socket is non-blocking, so connect() returns EINPROGRESS and poll() limits each address
    // to kProbeMilliseconds instead of the system's own connect timeout.
    const Descriptor socket(::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid()) continue;
    if (::connect(socket.get(), address->ai_addr, address->ai_addrlen) == 0) return 0;
    if (errno != EINPROGRESS) {
      error = errno;
      continue;
    }
    pollfd wait{socket.get(), POLLOUT, 0};
    // A poll() that times out (0) or fails (-1) is counted as no answer.
    if (::poll(&wait, 1, kProbeMilliseconds) != 1) {
      error = ETIMEDOUT;
      continue;
    }
    socklen_t length = sizeof error;
    // SO_ERROR is written straight into error, so an address that fails after the wait leaves its
    // own cause as the result.
    if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) return 0;
  }
  return error;
}

// Throws two messages: one for a run that printed nothing, one for a run that already had jobs
// accepted. ENOENT gets its own wording; every other code is put into words by errorInWords.
[[noreturn]] void failUnreachable(const std::string& server, int error) {
  // A socket's path that names nothing: no server has made it.
  const std::string cause =
      "（" + (error == ENOENT ? std::string("サーバが動いていません") : errorInWords(error)) + "）";
  throw QueueError(serverMessage(server, "に接続できません" + cause + "。"),
                   serverMessage(server, "に接続できなくなりました" + cause));
}

// Used for every timeout, whether the connection or an answer was too slow.
[[noreturn]] void failSilent(const std::string& server) {
  throw QueueError(serverMessage(server, "が応答しません。"), serverMessage(server, "が応答しなくなりました"));
}

// These are the errno values that mean the server was refused, lost or not reachable, as opposed
// to a failure of the request itself.
bool isConnectionError(int error) {
  switch (error) {
    case ECONNREFUSED:
    case ECONNRESET:
    case ECONNABORTED:
    case ENOENT:
    case EPIPE:
    case ENOTCONN:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ENETDOWN:
    case EACCES:
    case ENOTSOCK:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The whole text must be a base-10 number. For example, "45" gives 45 s, while "45s" leaves end at
// 's', and "0" or "301" are out of range; all of these fall back to 30 s.
std::chrono::seconds cupsTimeout() {
  if (const char* text = std::getenv("TOLVANE_CUPS_TIMEOUT"); text != nullptr && *text != '\0') {
    char* end = nullptr;
    const long seconds = std::strtol(text, &end, 10);
    if (*end == '\0' && seconds >= 1 && seconds <= kLongestTimeoutSeconds) return std::chrono::seconds(seconds);
  }
  return std::chrono::seconds(kDefaultTimeoutSeconds);
}

// A port is added only to a host name, and only when it is not IPP_PORT. For example, host
// "printhost" on port 8631 gives "printhost:8631". A socket path never gets a port.
std::string cupsServerName() {
  const char* server = cupsApi().cupsServer();
  std::string name = server != nullptr && *server != '\0' ? server : "localhost";
  if (!name.starts_with('/') && cupsApi().ippPort() != IPP_PORT)
    name.append(":").append(std::to_string(cupsApi().ippPort()));
  return name;
}

// allow() runs before httpConnect2, so the same deadline covers connecting. The stop flag is
// handed to libcups only without afterStop, so that a stop can interrupt the connect. On failure,
// a stop is reported first, then an expired deadline, then the cause found by a fresh probe. A
// probe that now succeeds is still reported as refused.
CupsConnection::CupsConnection(bool afterStop) : server_(cupsServerName()) {
  allow(afterStop);
  const char* host = cupsApi().cupsServer();
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(cupsTimeout()).count();
  http_ = cupsApi().httpConnect2(host, cupsApi().ippPort(), nullptr, AF_UNSPEC, cupsApi().cupsEncryption(), 1,
                                 int(milliseconds), afterStop ? nullptr : stopFlag());
  if (http_ == nullptr) {
    throwIfStopped();
    if (std::chrono::steady_clock::now() >= deadline_) failSilent(server_);
    const int error = connectError(host, cupsApi().ippPort());
    if (error == ETIMEDOUT) failSilent(server_);
    failUnreachable(server_, error != 0 ? error : ECONNREFUSED);
  }
  // Every kWaitStepSeconds libcups calls keepWaiting with this object's address, so the object
  // must not move; copying is deleted.
  cupsApi().httpSetTimeout(http_, kWaitStepSeconds, &CupsConnection::keepWaiting, this);
}

CupsConnection::~CupsConnection() {
  if (http_ != nullptr) cupsApi().httpClose(http_);
}

// Resets the deadline for the calls that follow and sets whether keepWaiting ignores a stop
// signal.
void CupsConnection::allow(bool afterStop) {
  deadline_ = std::chrono::steady_clock::now() + cupsTimeout();
  afterStop_ = afterStop;
}

// Returning 0 makes libcups abandon the current wait. This happens on a stop signal, unless
// afterStop is set, or once the deadline has passed.
int CupsConnection::keepWaiting(http_t*, void* connection) {
  const auto* self = static_cast<const CupsConnection*>(connection);
  return (stopSignal() == 0 || self->afterStop_) && std::chrono::steady_clock::now() < self->deadline_ ? 1 : 0;
}

// Broader than cutOff(): it also counts an expired deadline and a server that answered "service
// unavailable".
bool CupsConnection::serverFailed() const {
  const int error = cupsApi().httpError(http_);
  return std::chrono::steady_clock::now() >= deadline_ || error == ETIMEDOUT || isConnectionError(error) ||
         cupsApi().cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

bool CupsConnection::cutOff() const {
  const int error = cupsApi().httpError(http_);
  return error == ETIMEDOUT || isConnectionError(error);
}

// Only a broken pipe or reset can hide such an answer. Up to 32 bytes are peeked without consuming
// them or blocking; a failed recv() counts as no bytes. kCodeAt is 7 + 2 = 9, so "HTTP/1.1 413"
// needs at least 12 bytes and yields the code "413".
std::optional<ipp_status_t> CupsConnection::refusalBeforeClose() const {
  const int error = cupsApi().httpError(http_);
  if (error != EPIPE && error != ECONNRESET) return std::nullopt;
  // "HTTP/1.1 413 …", left unread in the socket by a request that could not be sent whole.
  std::array<char, 32> answer{};
  const ssize_t got = ::recv(cupsApi().httpGetFd(http_), answer.data(), answer.size(), MSG_PEEK | MSG_DONTWAIT);
  constexpr std::string_view kHttp = "HTTP/1.";
  constexpr std::size_t kCodeAt = kHttp.size() + 2;
  const std::string_view text(answer.data(), got > 0 ? std::size_t(got) : 0);
  if (text.size() < kCodeAt + 3 || !text.starts_with(kHttp)) return std::nullopt;
  // atoi reads the three code characters. Anything that is not a number gives 0, which falls to
  // the default case.
  switch (std::atoi(std::string(text.substr(kCodeAt, 3)).c_str())) {
    case HTTP_STATUS_REQUEST_TOO_LARGE:
      return IPP_STATUS_ERROR_REQUEST_ENTITY;
    case HTTP_STATUS_FORBIDDEN:
      return IPP_STATUS_ERROR_FORBIDDEN;
    case HTTP_STATUS_UNAUTHORIZED:
      return IPP_STATUS_ERROR_NOT_AUTHENTICATED;
    default:
      return std::nullopt;
  }
}

// The order matters: a stop wins over everything, then a timeout, then a known connection errno.
// Only when none of these applies is the server probed.
void CupsConnection::fail(const std::string& otherwise, const std::string& otherwiseAfterJobs) const {
  throwIfStopped();
  const int error = cupsApi().httpError(http_);
  if (std::chrono::steady_clock::now() >= deadline_ || error == ETIMEDOUT) failSilent(server_);
  if (isConnectionError(error)) failUnreachable(server_, error);
  // libcups's status after a lost connection varies: whether the server can be reached now tells,
  // asked twice a moment apart (a server that is ending takes connections a few milliseconds longer).
  for (int asked = 0; asked < 2; ++asked) {
    // Only the second probe is delayed.
    if (asked > 0) std::this_thread::sleep_for(kSecondProbeDelay);
    if (const int now = connectError(cupsApi().cupsServer(), cupsApi().ippPort()); now != 0)
      failUnreachable(server_, now);
  }
  // The server answers connections but said it cannot serve, so it is reported as refusing.
  if (cupsApi().cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) failUnreachable(server_, ECONNREFUSED);
  throw QueueError(otherwise, otherwiseAfterJobs);
}

}  // namespace tolvane::print
