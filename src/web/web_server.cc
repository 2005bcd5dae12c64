#include "web/web_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "app/option_table.h"
#include "services/cp437.h"
#include "web/kind_catalog.h"
#include "web/page_form.h"
#include "web/sheet_files.h"
#include "web/sheet_json.h"
#include "web/sheet_request.h"
#include "web/web_assets.h"
#include "worksheets/math/mathml.h"

namespace vordane {
namespace {

constexpr size_t kRequestHeadLimit = 8192;
constexpr size_t kMaxConnections = 64;
constexpr int kMaxRequestsPerConnection = 100;
// The read timeout: 10 seconds unless the server was started with another
// (--read-timeout). Set once, before the server's threads start.
std::chrono::milliseconds kReadTimeout{10000};
constexpr std::chrono::milliseconds kWriteTimeout{10000};
constexpr std::chrono::milliseconds kKeepAliveTimeout{5000};
// How often a connection waiting for its next request looks whether the
// server is stopping.
constexpr std::chrono::milliseconds kStopCheck{100};
constexpr int kListenBacklog = 128;

constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
    "connect-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'";

using SteadyClock = std::chrono::steady_clock;

// When the request being answered on this thread began.
thread_local SteadyClock::time_point request_start;
// The request being answered on this thread ran past kRequestHeadLimit.
thread_local bool head_too_large = false;
// The request being answered on this thread came with a body, which is
// refused and not read: the connection ends after the answer.
thread_local bool close_after_answer = false;

// Waits until `fd` is ready for `events` or `timeout` passes.
bool WaitFor(int fd, short events, std::chrono::milliseconds timeout) {
  pollfd entry{fd, events, 0};
  const auto deadline = SteadyClock::now() + timeout;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now())
            .count();
    if (left < 0) return false;
    const int ready = ::poll(&entry, 1, static_cast<int>(left));
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) return false;
  }
}

// A connection's socket as httplib reads and writes it, with a budget of
// bytes per request: a request whose line and headers run past it is cut
// off (and answered 431).
class BoundedSocketStream : public httplib::Stream {
 public:
  explicit BoundedSocketStream(int fd) : fd_(fd) {}

  // A request has kReadTimeout from its first byte to send its line and
  // headers, however slowly the bytes come.
  void StartRequest() {
    deadline_ = SteadyClock::now() + kReadTimeout;
    budget_ = kRequestHeadLimit;
    exhausted_ = false;
    written_ = 0;
  }
  bool exhausted() const { return exhausted_; }
  // A read ran out of time or found the connection closed.
  bool failed() const { return failed_; }
  size_t written() const { return written_; }
  bool has_buffered() const { return begin_ < end_; }

  bool is_readable() const override { return has_buffered() || WaitFor(fd_, POLLIN, kReadTimeout); }
  bool is_writable() const override { return WaitFor(fd_, POLLOUT, kWriteTimeout); }

  ssize_t read(char* ptr, size_t size) override {
    if (budget_ == 0) {
      exhausted_ = true;
      head_too_large = true;
      return -1;
    }
    if (!has_buffered()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - SteadyClock::now());
      if (left.count() <= 0 || !WaitFor(fd_, POLLIN, left)) {
        failed_ = true;
        return -1;
      }
      ssize_t got;
      do {
        got = ::recv(fd_, buffer_, sizeof buffer_, 0);
      } while (got < 0 && errno == EINTR);
      if (got <= 0) {
        failed_ = true;
        return got;
      }
      begin_ = 0;
      end_ = static_cast<size_t>(got);
    }
    const size_t n = std::min({size, end_ - begin_, budget_});
    std::memcpy(ptr, buffer_ + begin_, n);
    begin_ += n;
    budget_ -= n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    size_t sent = 0;
    while (sent < size) {
      if (!WaitFor(fd_, POLLOUT, kWriteTimeout)) return -1;
      const ssize_t n = ::send(fd_, ptr + sent, size - sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return -1;
      sent += static_cast<size_t>(n);
    }
    written_ += sent;
    return static_cast<ssize_t>(sent);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Address(::getpeername, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Address(::getsockname, ip, port);
  }
  socket_t socket() const override { return fd_; }

 private:
  void Address(int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ip.clear();
    port = 0;
    if (get(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
      const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
      ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
      port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
      const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
      ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
      port = ntohs(v6->sin6_port);
    }
    ip = text;
  }

  int fd_;
  char buffer_[4096];
  size_t begin_ = 0;
  size_t end_ = 0;
  size_t budget_ = kRequestHeadLimit;
  bool exhausted_ = false;
  size_t written_ = 0;
  bool failed_ = false;
  SteadyClock::time_point deadline_ = SteadyClock::now() + kReadTimeout;
};

// The worker threads: one connection each, at most kMaxConnections at once.
// While all are busy the accepting thread waits here, so further
// connections wait in the system's queue rather than in memory.
class ConnectionPool : public httplib::TaskQueue {
 public:
  explicit ConnectionPool(size_t size) : size_(size) {
    for (size_t i = 0; i < size; ++i) threads_.emplace_back([this] { Work(); });
  }
  ~ConnectionPool() override = default;

  void enqueue(std::function<void()> fn) override {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [this] { return held_ < size_; });
    ++held_;
    jobs_.push_back(std::move(fn));
    lock.unlock();
    work_.notify_one();
  }

  void shutdown() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        work_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
      {
        std::lock_guard<std::mutex> lock(mutex_);
        --held_;
      }
      room_.notify_one();
    }
  }

  const size_t size_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable room_;
  std::deque<std::function<void()>> jobs_;
  size_t held_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// httplib's server with our own connection loop: the bounded stream, the
// stop check between requests, and 431 for an oversized request head.
class GuardedServer : public httplib::Server {
 public:
  bool Relisten() { return ::listen(svr_sock_, kListenBacklog) == 0; }

  std::function<void(const char* method, int status)> log_refused;

 private:
  bool process_and_close_socket(socket_t sock) override {
    BoundedSocketStream stream(sock);
    bool ok = false;
    for (int served = 0; served < kMaxRequestsPerConnection; ++served) {
      if (!stream.has_buffered() && !AwaitRequest(sock, served == 0)) break;
      stream.StartRequest();
      request_start = SteadyClock::now();
      head_too_large = false;
      close_after_answer = false;
      bool closed = false;
      const bool last = served + 1 == kMaxRequestsPerConnection || !is_running();
      ok = process_request(stream, last, closed, [](httplib::Request&) {});
      if (stream.exhausted() && stream.written() == 0) {
        static constexpr std::string_view kTooLarge =
            "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\n"
            "Connection: close\r\n\r\n";
        stream.write(kTooLarge.data(), kTooLarge.size());
        if (log_refused) log_refused("-", 431);
      }
      if (!ok || closed || stream.exhausted() || stream.failed() || close_after_answer) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
  }

  // Waits for the first byte of the next request: the read timeout for a
  // new connection, the keep-alive timeout after a request; false at the
  // end of either or when the server stops.
  bool AwaitRequest(int sock, bool first) {
    const auto limit = first ? kReadTimeout : kKeepAliveTimeout;
    const auto deadline = SteadyClock::now() + limit;
    while (is_running()) {
      if (WaitFor(sock, POLLIN, kStopCheck)) return true;
      if (SteadyClock::now() >= deadline) return false;
    }
    return false;
  }
};

// The request target for the log: the heading's text left out, anything
// unprintable shown as '?', cut at 300 characters.
std::string LoggedTarget(std::string_view target) {
  std::string logged;
  const size_t question = target.find('?');
  logged = std::string(target.substr(0, question));
  if (question != std::string_view::npos) {
    std::string_view query = target.substr(question + 1);
    char separator = '?';
    while (!query.empty()) {
      const size_t amp = query.find('&');
      std::string_view part = query.substr(0, amp);
      logged += separator;
      separator = '&';
      if (part.starts_with("heading=")) {
        logged += "heading=\u2026";
      } else {
        logged += part;
      }
      if (amp == std::string_view::npos) break;
      query.remove_prefix(amp + 1);
    }
  }
  std::string clean;
  for (const char c : logged) {
    const auto byte = static_cast<unsigned char>(c);
    clean += (byte < 0x20 || byte == 0x7f) ? '?' : c;
  }
  if (clean.size() > 300) clean = clean.substr(0, 300) + "\u2026";
  return clean;
}

QueryParameters ParametersOf(const httplib::Request& request) {
  QueryParameters parameters;
  for (const auto& [name, value] : request.params) parameters.emplace_back(name, value);
  return parameters;
}

// The form's <option> elements, every text escaped.
std::string Options(const std::vector<std::pair<std::string, std::string>>& choices,
                    std::string_view selected) {
  std::string html;
  for (const auto& [value, words] : choices) {
    html += "<option value=\"" + EscapeMarkup(value) + "\"";
    if (value == selected) html += " selected";
    html += ">" + EscapeMarkup(words) + "</option>";
  }
  return html;
}

// Fills the one place of `name` in the page template.
void Fill(std::string& text, std::string_view name, std::string_view value) {
  const size_t at = text.find(name);
  if (at != std::string::npos) text.replace(at, name.size(), value);
}

// The page, its form filled from the kind catalog: with JavaScript off it
// lists every root type and level, and the server checks the combination.
std::string MakePage(const std::string& site_heading_utf8) {
  std::string page(WebAsset("index.html"));
  const std::vector<WebKindChoice>& catalog = WebKindCatalog();
  std::vector<std::pair<std::string, std::string>> kinds;
  std::vector<std::pair<std::string, std::string>> roots;
  int max_level = 1;
  for (const WebKindChoice& kind : catalog) {
    kinds.emplace_back(kind.name, kind.words);
    max_level = std::max(max_level, kind.max_level);
    for (const WebRootChoice& root : kind.roots) {
      const bool listed = std::any_of(roots.begin(), roots.end(),
                                      [&](const auto& r) { return r.first == root.name; });
      if (!listed) roots.emplace_back(root.name, root.words);
    }
  }
  std::vector<std::pair<std::string, std::string>> levels;
  for (int level = 1; level <= max_level; ++level) {
    levels.emplace_back(std::to_string(level), std::to_string(level));
  }
  // Each place is filled once, the heading (the one outside text) last, so
  // that nothing in it is read as a place.
  FillFormFromOptionTable(page);
  Fill(page, "{{KIND_OPTIONS}}", Options(kinds, catalog.front().name));
  Fill(page, "{{ROOT_OPTIONS}}", Options(roots, roots.front().first));
  Fill(page, "{{LEVEL_OPTIONS}}", Options(levels, "1"));
  // The languages and decimal marks as the option table offers them.
  const auto choices = [](std::string_view option) {
    std::vector<std::pair<std::string, std::string>> named;
    for (const OptionChoice& choice : OptionOf(Command::kMake, option).choices(Command::kMake)) {
      named.emplace_back(choice.name, choice.words);
    }
    return named;
  };
  Fill(page, "{{LANGUAGE_OPTIONS}}", Options(choices("--language"), "en"));
  Fill(page, "{{DECIMAL_MARK_OPTIONS}}", Options(choices("--decimal-mark"), ""));
  Fill(page, "{{CATALOG}}", KindCatalogJson());
  Fill(page, "{{HEADING}}", EscapeMarkup(site_heading_utf8));
  return page;
}

}  // namespace

struct WebServer::State {
  ServeSettings settings;
  GuardedServer server;
  std::string page;
  int port = 0;
  std::mutex log_mutex;

  void Log(const char* method, std::string_view target, int status, size_t bytes) {
    if (settings.quiet) return;
    const double ms =
        std::chrono::duration<double, std::milli>(SteadyClock::now() - request_start).count();
    const std::string logged = LoggedTarget(target);
    std::lock_guard<std::mutex> lock(log_mutex);
    std::fprintf(stderr, "%s %s %d %zu %.1fms\n", method, logged.c_str(), status, bytes, ms);
  }
};

namespace {

void SetCommonHeaders(httplib::Response& response) {
  response.set_header("X-Content-Type-Options", "nosniff");
  response.set_header("Content-Security-Policy", kContentSecurityPolicy);
  response.set_header("Referrer-Policy", "no-referrer");
  response.set_header("X-Frame-Options", "DENY");
}

void SendJson(httplib::Response& response, int status, const std::string& json, const char* cache) {
  response.status = status;
  response.set_header("Cache-Control", cache);
  response.set_content(json, "application/json; charset=utf-8");
}

// A given sheet number always makes the same sheet: it may be cached. A
// new sheet (none given) is drawn anew each time.
const char* CacheFor(const httplib::Request& request) {
  return request.has_param("sheet") && !request.get_param_value("sheet").empty()
             ? "public, max-age=86400"
             : "no-store";
}

}  // namespace

WebServer::WebServer(ServeSettings settings) : state_(std::make_unique<State>()) {
  kReadTimeout = std::chrono::milliseconds(1000L * settings.read_timeout_seconds);
  state_->settings = std::move(settings);
  State& state = *state_;
  state.page = MakePage(Cp437ToUtf8(state.settings.site_heading));
  httplib::Server& server = state.server;

  server.new_task_queue = [] { return new ConnectionPool(kMaxConnections); };
  server.set_payload_max_length(0);
  server.set_read_timeout(kReadTimeout.count() / 1000, 0);
  server.set_write_timeout(kWriteTimeout.count() / 1000, 0);
  server.set_keep_alive_timeout(kKeepAliveTimeout.count() / 1000);
  server.set_keep_alive_max_count(kMaxRequestsPerConnection);
  server.set_tcp_nodelay(true);
  // SO_REUSEADDR alone: httplib's default adds SO_REUSEPORT, with which a
  // second server could take a port already served.
  server.set_socket_options([](socket_t sock) {
    const int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });

  server.set_logger([&state](const httplib::Request& request, const httplib::Response& response) {
    state.Log(request.method.c_str(), request.target, response.status, response.body.size());
  });
  state.server.log_refused = [&state](const char* method, int status) {
    state.Log(method, "-", status, 0);
  };
  server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    SetCommonHeaders(response);
    const bool has_body = (request.has_header("Content-Length") &&
                           request.get_header_value("Content-Length") != "0") ||
                          request.has_header("Transfer-Encoding");
    if (has_body) {
      close_after_answer = true;
      response.set_header("Connection", "close");
      response.status = 413;
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    SetCommonHeaders(response);
    if (head_too_large) {
      response.status = 431;
      response.set_header("Connection", "close");
    }
    if (response.body.empty()) {
      const std::string message = response.status == 404   ? "no such page"
                                  : response.status == 405 ? "only GET and HEAD are served"
                                  : response.status == 413 ? "no request body is accepted"
                                  : response.status == 431
                                      ? "the request's line and headers are over 8 KB"
                                      : "the request was refused";
      SendJson(response, response.status,
               "{\"error\":{\"parameter\":null,\"message\":" + PageJsonString(message) + "}}",
               "no-store");
    }
  });
  server.set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        SetCommonHeaders(response);
        SendJson(response, 500,
                 "{\"error\":{\"parameter\":null,\"message\":\"the server failed\"}}", "no-store");
      });

  server.Get("/", [&state](const httplib::Request&, httplib::Response& response) {
    response.set_header("Cache-Control", "no-cache");
    response.set_content(state.page, "text/html; charset=utf-8");
  });
  server.Get("/style.css", [](const httplib::Request&, httplib::Response& response) {
    response.set_header("Cache-Control", "public, max-age=300");
    response.set_content(std::string(WebAsset("style.css")), "text/css; charset=utf-8");
  });
  server.Get("/app.js", [](const httplib::Request&, httplib::Response& response) {
    response.set_header("Cache-Control", "public, max-age=300");
    response.set_content(std::string(WebAsset("app.js")), "text/javascript; charset=utf-8");
  });
  server.Get("/favicon.svg", [](const httplib::Request&, httplib::Response& response) {
    response.set_header("Cache-Control", "public, max-age=300");
    response.set_content(std::string(WebAsset("favicon.svg")), "image/svg+xml");
  });
  server.Get("/api/sheet", [&state](const httplib::Request& request, httplib::Response& response) {
    const CheckedWebSheet checked =
        CheckWebSheet(ParametersOf(request), state.settings.site_heading);
    if (!checked.sheet) {
      SendJson(response, 400, ErrorJson(checked.error), "no-store");
      return;
    }
    SendJson(response, 200, SheetJson(*checked.sheet), CacheFor(request));
  });
  server.Get("/api/kinds", [](const httplib::Request&, httplib::Response& response) {
    SendJson(response, 200, KindCatalogJson(), "public, max-age=300");
  });
  const auto serve_file = [&state](SheetFileForm form) {
    return [&state, form](const httplib::Request& request, httplib::Response& response) {
      const CheckedWebSheet checked =
          CheckWebSheet(ParametersOf(request), state.settings.site_heading);
      if (!checked.sheet) {
        SendJson(response, 400, ErrorJson(checked.error), "no-store");
        return;
      }
      if (const std::optional<ParameterError> refused = RefusalFor(*checked.sheet, form)) {
        SendJson(response, 400, ErrorJson(*refused), "no-store");
        return;
      }
      SheetFile file = MakeSheetFile(*checked.sheet, form);
      if (!file.error.empty()) {
        SendJson(response, 500,
                 "{\"error\":{\"parameter\":null,\"message\":" + PageJsonString(file.error) + "}}",
                 "no-store");
        return;
      }
      response.set_header("Cache-Control", CacheFor(request));
      response.set_header("Content-Disposition", "attachment; filename=\"" + file.file_name + "\"");
      response.set_content(std::move(file.bytes), file.content_type.c_str());
    };
  };
  for (const SheetFileRoute& route : SheetFileRoutes()) {
    server.Get(route.path, serve_file(route.form));
  }

  const auto not_allowed = [](const httplib::Request&, httplib::Response& response) {
    response.status = 405;
    response.set_header("Allow", "GET, HEAD");
  };
  server.Post(".*", not_allowed);
  server.Put(".*", not_allowed);
  server.Patch(".*", not_allowed);
  server.Delete(".*", not_allowed);
  server.Options(".*", not_allowed);
}

WebServer::~WebServer() = default;

bool WebServer::Bind(std::string& error) {
  State& state = *state_;
  errno = 0;
  if (state.settings.port == 0) {
    state.port = state.server.bind_to_any_port(state.settings.listen);
  } else {
    state.port = state.server.bind_to_port(state.settings.listen, state.settings.port)
                     ? state.settings.port
                     : -1;
  }
  if (state.port < 0) {
    const int reason = errno;
    error = "cannot listen on " + state.settings.listen + " port " +
            std::to_string(state.settings.port) + ": " +
            (reason != 0 ? std::strerror(reason) : "the address cannot be used");
    return false;
  }
  state.server.Relisten();
  return true;
}

int WebServer::port() const { return state_->port; }

std::string WebServer::Url() const {
  const std::string& host = state_->settings.listen;
  const bool v6 = host.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(state_->port) + "/";
}

void WebServer::Serve() { state_->server.listen_after_bind(); }

void WebServer::Stop() { state_->server.stop(); }

}  // namespace vordane
