#include "web/connection_gate.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "web/sheet_json.h"

namespace vordane {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The connection this thread is answering, for the handlers.
thread_local int current_socket = -1;
thread_local SteadyClock::time_point current_start;

// How long a refused client may go on sending before the gate closes its
// connection: closing with bytes unread would reset it, and the client
// might never read the answer.
constexpr std::chrono::milliseconds kLinger{200};

// "127.0.0.1", "::1"; an IPv4 address reached over IPv6 as IPv4.
std::string AddressText(const sockaddr_storage& address, int* port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    if (port != nullptr) *port = ntohs(v4->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    if (port != nullptr) *port = ntohs(v6->sin6_port);
  }
  std::string_view address_text = text;
  if (address_text.starts_with("::ffff:") && address_text.find('.') != std::string_view::npos) {
    address_text.remove_prefix(7);
  }
  return std::string(address_text);
}

// The address of a socket's end (`get` is getsockname or getpeername).
std::string EndOf(int fd, int (*get)(int, sockaddr*, socklen_t*), int* port = nullptr) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (get(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  if (address.ss_family != AF_INET && address.ss_family != AF_INET6) return {};
  return AddressText(address, port);
}

void SetReceiveLowWater(int fd, int bytes) {
  ::setsockopt(fd, SOL_SOCKET, SO_RCVLOWAT, &bytes, sizeof bytes);
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& SecurityHeaders() {
  static const std::vector<std::pair<std::string, std::string>> headers = {
      {"X-Content-Type-Options", "nosniff"},
      // The page's Print button shows the fetched PDF in a frame of its own
      // (frame-src blob:) and prints that.
      {"Content-Security-Policy",
       "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
       "connect-src 'self'; frame-src blob:; form-action 'self'; base-uri 'none'; "
       "frame-ancestors 'none'"},
      {"Referrer-Policy", "no-referrer"},
      {"X-Frame-Options", "DENY"},
  };
  return headers;
}

ConnectionGate::ConnectionGate(GateLimits limits, ServedNames served, int listening_socket,
                               std::function<void(const GateRefusal&)> log)
    : limits_(limits),
      served_(std::move(served)),
      listening_socket_(listening_socket),
      log_(std::move(log)),
      wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  EndOf(listening_socket_, ::getsockname, &listening_port_);
  for (size_t i = 0; i < limits_.connections; ++i) threads_.emplace_back([this] { Work(); });
}

ConnectionGate::~ConnectionGate() {
  Shutdown();
  if (wake_ >= 0) ::close(wake_);
}

ConnectionGate::Connection ConnectionGate::FindAccepted() {
  // The open descriptors: from /proc, or (without it) every number up to
  // the process's limit.
  std::vector<int> open;
  if (DIR* folder = ::opendir("/proc/self/fd")) {
    while (const dirent* entry = ::readdir(folder)) {
      char* end = nullptr;
      const long number = std::strtol(entry->d_name, &end, 10);
      if (end != entry->d_name && *end == '\0' && number != ::dirfd(folder)) {
        open.push_back(static_cast<int>(number));
      }
    }
    ::closedir(folder);
  } else {
    rlimit most{};
    const rlim_t limit = ::getrlimit(RLIMIT_NOFILE, &most) == 0 ? most.rlim_cur : 1024;
    for (rlim_t fd = 0; fd < std::min<rlim_t>(limit, 65536); ++fd) {
      open.push_back(static_cast<int>(fd));
    }
  }
  Connection found;
  std::vector<int> unknown;
  const std::lock_guard<std::mutex> lock(mutex_);
  for (const int fd : open) {
    if (fd == listening_socket_ || fd == wake_) continue;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
    if (known_.count(static_cast<unsigned long>(info.st_ino)) != 0) continue;
    int port = 0;
    const std::string local = EndOf(fd, ::getsockname, &port);
    if (local.empty() || port != listening_port_) continue;
    int listening = 0;
    socklen_t size = sizeof listening;
    if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening) continue;
    unknown.push_back(fd);
    found.fd = fd;
    found.inode = static_cast<unsigned long>(info.st_ino);
    found.local = local;
  }
  if (unknown.size() != 1) {
    // Never more than one: were there, none of them could be told from the
    // others, and none is served unchecked.
    for (const int fd : unknown) ::close(fd);
    return Connection{};
  }
  found.peer = EndOf(found.fd, ::getpeername);
  return found;
}

void ConnectionGate::Enqueue(std::function<void()> job) {
  current_start = SteadyClock::now();
  Connection connection = FindAccepted();
  if (connection.fd < 0) return;
  connection.job = std::move(job);
  std::string refusal;
  bool quietly = false;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (stopping_) {
        quietly = true;
        break;
      }
      const auto counted = per_client_.find(connection.peer);
      const size_t mine = counted == per_client_.end() ? 0 : counted->second;
      if (mine >= limits_.per_client) {
        refusal = "too many connections from your address at once (at most " +
                  std::to_string(limits_.per_client) + ")";
        break;
      }
      // One connection of the address's may still be ending (a client
      // that asks one thing after another): it takes a second to be
      // refused.
      if (mine > 1 && open_ + limits_.kept_for_new >= limits_.connections) {
        refusal = "the server is busy: its last connections are kept for new clients";
        break;
      }
      if (open_ < limits_.connections) break;
      // Every connection is taken: the next waits in the system's queue.
      room_.wait(lock);
    }
    if (refusal.empty() && !quietly) {
      ++open_;
      ++per_client_[connection.peer];
      known_.insert(connection.inode);
      waiting_.push_back(std::move(connection));
    }
  }
  if (quietly) {
    ::close(connection.fd);
  } else if (!refusal.empty()) {
    // On the accepting thread, which must not wait: no lingering.
    Refuse(connection.fd, 503, refusal, "-", "-", 0, /*linger=*/false);
  } else {
    work_.notify_one();
  }
}

void ConnectionGate::Work() {
  for (;;) {
    Connection connection;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      work_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (waiting_.empty()) return;
      connection = std::move(waiting_.front());
      waiting_.pop_front();
    }
    Serve(connection);
    Release(connection);
  }
}

void ConnectionGate::Serve(Connection& connection) {
  const int fd = connection.fd;
  current_start = SteadyClock::now();
  const auto deadline = SteadyClock::now() + limits_.head_time;
  std::string head(kMostHeadBytes + 1, '\0');
  size_t have = 0;
  size_t length = 0;
  bool low_water = false;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    if (left.count() <= 0) break;
    pollfd ready[2] = {{fd, POLLIN | POLLRDHUP, 0}, {wake_, POLLIN, 0}};
    const int polled = ::poll(ready, 2, static_cast<int>(left.count()) + 1);
    if (polled < 0 && errno == EINTR) continue;
    if (polled < 0 || (ready[1].revents & POLLIN) != 0) {
      // Stopping: a connection still waiting for its request just ends.
      ::close(fd);
      return;
    }
    if (polled == 0) continue;
    const ssize_t n = ::recv(fd, head.data(), head.size(), MSG_PEEK | MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) {
      ::close(fd);
      return;
    }
    have = static_cast<size_t>(n);
    length = RequestHeadLength(std::string_view(head.data(), have));
    if (length > 0) break;
    if (have > kMostHeadBytes) {
      Refuse(fd, 431, "the request's line and headers are over 8 KB", "-", "-", have);
      return;
    }
    if ((ready[0].revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) {
      // The client stopped sending before its head was complete.
      ::close(fd);
      return;
    }
    // Peeking takes nothing, so the socket stays readable: be woken only
    // when more than this has come.
    SetReceiveLowWater(fd, static_cast<int>(have) + 1);
    low_water = true;
  }
  if (low_water) SetReceiveLowWater(fd, 1);
  if (length == 0) {
    // The time is up.
    if (have > 0) {
      Refuse(fd, 408,
             "the request's head did not come within " +
                 std::to_string(limits_.head_time.count() / 1000) + " seconds",
             "-", "-", have);
    } else {
      ::close(fd);
    }
    return;
  }
  ServedNames served = served_;
  served.names.push_back(connection.local);
  const HeadCheck check = CheckRequestHead(std::string_view(head.data(), length), served);
  if (check.status != 0) {
    Refuse(fd, check.status, check.message, check.method.empty() ? "-" : check.method,
           check.target.empty() ? "-" : check.target, length);
    return;
  }
  // httplib reads the head (all there now), answers and closes the socket.
  current_socket = fd;
  current_start = SteadyClock::now();
  connection.job();
  current_socket = -1;
}

void ConnectionGate::Refuse(int fd, int status, const std::string& message,
                            const std::string& method, const std::string& target,
                            std::size_t consumed, bool linger) {
  // What was read of the request is taken off the socket first, so that
  // closing does not reset the connection before the client reads.
  char discard[4096];
  while (consumed > 0) {
    const ssize_t n = ::recv(fd, discard, std::min(consumed, sizeof discard), MSG_DONTWAIT);
    if (n <= 0) break;
    consumed -= static_cast<size_t>(n);
  }
  const std::string body =
      "{\"error\":{\"parameter\":null,\"message\":" + PageJsonString(message) + "}}";
  std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + StatusReason(status) + "\r\n";
  for (const auto& [name, value] : SecurityHeaders()) answer += name + ": " + value + "\r\n";
  answer += "Cache-Control: no-store\r\nContent-Type: application/json; charset=utf-8\r\n";
  if (status == 405) answer += "Allow: GET, HEAD\r\n";
  if (status == 503) answer += "Retry-After: 2\r\n";
  answer += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  if (method != "HEAD") answer += body;
  ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  ::shutdown(fd, SHUT_WR);
  const auto until = SteadyClock::now() + (linger ? kLinger : std::chrono::milliseconds(0));
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - SteadyClock::now());
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0) break;
    if (::recv(fd, discard, sizeof discard, MSG_DONTWAIT) <= 0) break;
    if (left.count() <= 0) break;
  }
  ::close(fd);
  if (log_) log_(GateRefusal{method, target, status});
}

void ConnectionGate::Release(const Connection& connection) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    --open_;
    const auto counted = per_client_.find(connection.peer);
    if (counted != per_client_.end() && --counted->second == 0) per_client_.erase(counted);
    known_.erase(connection.inode);
  }
  room_.notify_one();
}

void ConnectionGate::Stop() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  const uint64_t one = 1;
  if (::write(wake_, &one, sizeof one) < 0) {
    // The eventfd's counter cannot overflow from one write.
  }
  work_.notify_all();
  room_.notify_all();
}

void ConnectionGate::Shutdown() {
  Stop();
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
  threads_.clear();
}

bool ConnectionGate::ClientGone() {
  if (current_socket < 0) return false;
  pollfd ready{current_socket, POLLRDHUP, 0};
  return ::poll(&ready, 1, 0) > 0 && (ready.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

SteadyClock::time_point ConnectionGate::RequestStart() { return current_start; }

bool ConnectionGate::ClientWritable() { return WaitWritable(std::chrono::milliseconds(0)); }

bool ConnectionGate::WaitWritable(std::chrono::milliseconds timeout) {
  if (current_socket < 0) return true;
  pollfd ready{current_socket, POLLOUT | POLLRDHUP, 0};
  int polled;
  do {
    polled = ::poll(&ready, 1, static_cast<int>(timeout.count()));
  } while (polled < 0 && errno == EINTR);
  return polled > 0 && (ready.revents & (POLLRDHUP | POLLHUP | POLLERR)) == 0 &&
         (ready.revents & POLLOUT) != 0;
}

}  // namespace vordane
