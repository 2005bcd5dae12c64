#ifndef VORDANE_WEB_WEB_SERVER_H_
#define VORDANE_WEB_WEB_SERVER_H_

#include <memory>
#include <string>
#include <vector>

namespace vordane {

// How `vordane serve` serves.
struct ServeSettings {
  std::string listen = "127.0.0.1";
  int port = 8437;               // 0: a free port
  bool quiet = false;            // no access log
  int read_timeout_seconds = 5;  // from a connection's start to its request's end
  // Names besides the address it listens on and "localhost" that the
  // requests' Host may give (--host): the names the clients use for it.
  std::vector<std::string> hosts;
  std::string site_heading;  // CP437: the heading when a query gives none
};

// The web face: one HTML page with its style sheet and script (built into
// the binary), the JSON API and the sheet files, over HTTP/1.1, through
// cpp-httplib with ConnectionGate in front of it.
//
// Limits, per request: its line and headers at most 8 KB (431), sent within
// the read timeout of the connection's start (408, or closed when nothing
// came), well-formed (400), no body (413), GET and HEAD only (405), Host one
// of the server's names (421), at most one byte range (416); one request a
// connection; a file of at most kMostWebProblems problems (400, naming
// versions). Per client address: 16 connections at once (503). Per server:
// 64 connections at once (more wait to be accepted), the last 16 only for
// addresses that have at most one; one file made for each processor at once,
// heavy ones (over kHeavyWebProblems problems) at most 4 at once with 8
// waiting (503, Retry-After). Generated files are streamed as they are
// made (chunked), whole (a Range is not applied to them), and not made for
// HEAD; their making stops when the client goes. Only the server's own
// paths exist; nothing is read from the file system.
class WebServer {
 public:
  explicit WebServer(ServeSettings settings);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Binds the listening socket. False, with the reason in `error`, when the
  // address cannot be had (in use, not this machine's, no permission).
  bool Bind(std::string& error);
  // The bound port (the one chosen, for port 0).
  int port() const;
  // The address to open: "http://127.0.0.1:8437/".
  std::string Url() const;

  // Serves until Stop(); requests being answered then are finished (a
  // client that takes nothing for the write timeout, 10 s, is cut).
  void Serve();
  // Safe from any thread, also before Serve(). Connections waiting for
  // their request are closed at once.
  void Stop();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vordane

#endif  // VORDANE_WEB_WEB_SERVER_H_
