#ifndef VORDANE_WEB_CONNECTION_GATE_H_
#define VORDANE_WEB_CONNECTION_GATE_H_

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "web/http_head.h"

namespace vordane {

// The headers every answer carries, exactly once: no sniffing of types, a
// strict policy (only the server's own script and style, no other origin,
// no framing), no referrer.
const std::vector<std::pair<std::string, std::string>>& SecurityHeaders();

// The limits of the connections, per client and per server.
struct GateLimits {
  size_t connections = 64;  // at once; more wait in the system's queue
  // At once from one address; more are refused (503). A browser opens six
  // at once, and more that wait for what it may ask next, and each of its
  // requests takes a connection of its own.
  size_t per_client = 16;
  // The last of the connections are only for an address that has at most
  // one (that may be ending), so that a few clients holding many cannot
  // lock the others out.
  size_t kept_for_new = 16;
  // From a connection's start to the end of its request's head.
  std::chrono::milliseconds head_time{5000};
};

// What the gate refused, for the access log.
struct GateRefusal {
  std::string method;  // "-" when the request line was not read
  std::string target;
  int status = 0;
};

// The layer between the listening socket and cpp-httplib, behind the task
// queue given to it (httplib::Server::new_task_queue), which is where
// httplib hands over each connection it accepts as a job to run. It uses the
// library's public interface and the system's alone: no private member of
// the library, nothing of it but the jobs.
//
// For each connection the gate
// - finds its socket: httplib passes a job, not the socket, so the gate
//   looks for the one connected socket of the listening port that it does
//   not know yet (at most one exists, as jobs come from the accepting
//   thread one at a time);
// - counts it against the limits by the client's address: beyond
//   per_client, or beyond connections - kept_for_new for an address that
//   already has two, it answers 503 (Retry-After) and closes; beyond
//   `connections` the accepting waits;
// - waits, on one of `connections` threads, for the request's head, and
//   reads it without taking it from the socket (MSG_PEEK): a head that is
//   not complete within head_time is cut (408 when part of it came), one
//   over 8 KB is 431, and CheckRequestHead's refusals (400, 405, 413, 416,
//   417, 421, 505) are answered here; each closes the connection;
// - only then lets httplib read and answer the request. httplib serves one
//   request a connection (keep-alive max count 1): it reads ahead of what it
//   parses, so a second request on the connection would reach it unchecked.
// Stop() (or the server's stop) closes every connection still waiting for
// its head at once; requests being answered finish.
class ConnectionGate {
 public:
  ConnectionGate(GateLimits limits, ServedNames served, int listening_socket,
                 std::function<void(const GateRefusal&)> log);
  ~ConnectionGate();
  ConnectionGate(const ConnectionGate&) = delete;
  ConnectionGate& operator=(const ConnectionGate&) = delete;

  // The job httplib made for the connection it has just accepted, on the
  // accepting thread (it waits here while every connection is taken).
  void Enqueue(std::function<void()> job);
  // Stops, and returns once every connection has ended.
  void Shutdown();
  // Safe from any thread.
  void Stop();

  // For the request being answered on this thread: whether its client has
  // gone (closed or reset its end), when its head was complete, and
  // whether its socket takes more bytes now (else WaitWritable waits up to
  // `timeout` for it to, false when it does not or the client goes).
  static bool ClientGone();
  static std::chrono::steady_clock::time_point RequestStart();
  static bool ClientWritable();
  static bool WaitWritable(std::chrono::milliseconds timeout);

 private:
  struct Connection {
    int fd = -1;
    unsigned long inode = 0;
    std::string peer;   // the client's address
    std::string local;  // the address it reached
    std::function<void()> job;
  };

  // The connection just accepted, found by its socket.
  Connection FindAccepted();
  void Work();
  void Serve(Connection& connection);
  // Answers `status` with the JSON error `message` on a connection httplib
  // never sees, and closes it.
  // `consumed` bytes of the request are taken off the socket first; with
  // `linger`, the client has a moment to read the answer before the close.
  void Refuse(int fd, int status, const std::string& message, const std::string& method,
              const std::string& target, std::size_t consumed, bool linger = true);
  void Release(const Connection& connection);

  const GateLimits limits_;
  const ServedNames served_;
  const int listening_socket_;
  int listening_port_ = 0;
  const std::function<void(const GateRefusal&)> log_;
  int wake_ = -1;  // an eventfd, readable once stopping

  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable room_;
  std::deque<Connection> waiting_;
  std::set<unsigned long> known_;  // the sockets' inodes
  std::map<std::string, size_t> per_client_;
  size_t open_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace vordane

#endif  // VORDANE_WEB_CONNECTION_GATE_H_
