#ifndef VORDANE_APP_SERVE_OPTIONS_H_
#define VORDANE_APP_SERVE_OPTIONS_H_

#include <string>
#include <vector>

namespace vordane {

// `vordane serve`: the web page and its API on this machine.
struct ServeCommand {
  int port = 8437;                   // 0: a free port
  std::string listen = "127.0.0.1";  // the address to serve on
  bool quiet = false;                // no access log on standard error
  int read_timeout = 5;              // seconds a client has to send its request
  // --host NAMES: the names the clients use for this machine, besides the
  // address it serves on and localhost (a request naming another is 421).
  std::vector<std::string> hosts;

  bool operator==(const ServeCommand&) const = default;
};

}  // namespace vordane

#endif  // VORDANE_APP_SERVE_OPTIONS_H_
