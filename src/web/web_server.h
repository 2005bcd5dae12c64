#ifndef VORDANE_WEB_WEB_SERVER_H_
#define VORDANE_WEB_WEB_SERVER_H_

#include <memory>
#include <string>

namespace vordane {

// How `vordane serve` serves.
struct ServeSettings {
  std::string listen = "127.0.0.1";
  int port = 8437;                // 0: a free port
  bool quiet = false;             // no access log
  int read_timeout_seconds = 10;  // from a request's first byte to its end
  std::string site_heading;       // CP437: the heading when a query gives none
};

// The web face: one HTML page with its style sheet and script (built into
// the binary), the JSON API and the sheet files, over HTTP/1.1.
//
// Limits: a request's line and headers together at most 8 KB (431
// otherwise), no request body (413), GET and HEAD only (405), at most 64
// connections at once (more wait to be accepted), 10 seconds to send a
// request, 5 seconds between the requests of a kept-alive connection. Only
// the server's own paths exist; nothing is read from the file system.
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

  // Serves until Stop(); requests being answered then are finished.
  void Serve();
  // Safe from any thread, also before Serve().
  void Stop();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vordane

#endif  // VORDANE_WEB_WEB_SERVER_H_
