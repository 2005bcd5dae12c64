#include "web/web_server.h"

#include <httplib.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "app/option_table.h"
#include "services/cp437.h"
#include "web/connection_gate.h"
#include "web/http_head.h"
#include "web/kind_catalog.h"
#include "web/page_form.h"
#include "web/sheet_files.h"
#include "web/sheet_json.h"
#include "web/sheet_request.h"
#include "web/web_assets.h"
#include "web/work_gate.h"
#include "worksheets/math/mathml.h"

namespace vordane {
namespace {

// httplib's own timeouts. It only ever reads a request head the gate has
// seen whole, so its read timeout never waits on a client; a client that
// takes no bytes of an answer for the write timeout is cut.
constexpr int kReadTimeoutSeconds = 5;
constexpr int kWriteTimeoutSeconds = 10;
// The system's queue of connections not yet accepted.
constexpr int kListenBacklog = 128;
// The longest a made file's answer may take, however steadily its client
// reads: a client never holds a connection for ever.
constexpr std::chrono::minutes kMostAnswerTime{10};

using SteadyClock = std::chrono::steady_clock;

// The bytes of the file being sent on this thread, for the log (a streamed
// answer has no body to count).
thread_local size_t streamed_bytes = 0;

// The request target for the log: the heading's text left out, anything
// unprintable shown as '?', cut at 300 characters.
std::string LoggedTarget(std::string_view target) {
  std::string logged;
  const size_t question = target.find('?');
  // Without a '?' find gives npos, and substr then takes the whole target.
  logged = std::string(target.substr(0, question));
  if (question != std::string_view::npos) {
    std::string_view query = target.substr(question + 1);
    char separator = '?';
    while (!query.empty()) {
      const size_t amp = query.find('&');
      std::string_view part = query.substr(0, amp);
      logged += separator;
      separator = '&';
      // "/api/sheet?level=2&heading=Room&key=none" is logged with only "Room" replaced by an
      // ellipsis; the other parts stay as they were sent.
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
    // Line breaks are among the replaced bytes, so a request takes up one line of the log.
    clean += (byte < 0x20 || byte == 0x7f) ? '?' : c;
  }
  if (clean.size() > 300) clean = clean.substr(0, 300) + "\u2026";
  return clean;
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
  // Replaces the first occurrence only; a template without the place is left as it is.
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
  FillLookNeeds(page);
  FillProblemChoices(page);
  FillSheetFiles(page);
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

// The task queue httplib is given: every connection it accepts goes to the
// gate, which the server keeps (so that Stop() can reach it) for as long as
// it lives.
class GateQueue : public httplib::TaskQueue {
 public:
  explicit GateQueue(std::shared_ptr<ConnectionGate> gate) : gate_(std::move(gate)) {}
  void enqueue(std::function<void()> job) override { gate_->Enqueue(std::move(job)); }
  void shutdown() override { gate_->Shutdown(); }

 private:
  std::shared_ptr<ConnectionGate> gate_;
};

}  // namespace

struct WebServer::State {
  ServeSettings settings;
  httplib::Server server;
  std::string page;
  int port = 0;
  int listening_socket = -1;
  WorkGate work{WorkGate::ForThisMachine()};
  // Once no file has been made for a second, the memory the making took is
  // given back to the system, so that the server returns to its size
  // between loads (each thread's allocator would keep it).
  std::mutex trim_mutex;
  std::condition_variable trim_wake;
  bool trim_stop = false;
  std::thread trimmer;

  void TrimWhenIdle() {
    size_t trimmed = 0;
    std::unique_lock<std::mutex> lock(trim_mutex);
    while (!trim_wake.wait_for(lock, std::chrono::seconds(1), [this] { return trim_stop; })) {
      const size_t returned = work.Returned();
      if (returned != trimmed && work.Idle()) {
        ::malloc_trim(0);
        trimmed = returned;
      }
    }
  }
  std::mutex log_mutex;
  // The gate in front of httplib, made when it starts serving; Stop() may
  // come first.
  std::mutex gate_mutex;
  std::shared_ptr<ConnectionGate> gate;
  bool stopped = false;

  void Log(std::string_view method, std::string_view target, int status, size_t bytes) {
    if (settings.quiet) return;
    const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() -
                                                                ConnectionGate::RequestStart())
                          .count();
    const std::string logged = LoggedTarget(target);
    std::lock_guard<std::mutex> lock(log_mutex);
    std::fprintf(stderr, "%.*s %s %d %zu %.1fms\n", static_cast<int>(method.size()), method.data(),
                 logged.c_str(), status, bytes, ms);
  }

  // The names a request's Host may give: the address it listens on (when
  // it is one address), localhost and the --host names. The address each
  // connection reached is added by the gate.
  ServedNames Served() const {
    ServedNames served;
    const std::string& listen = settings.listen;
    if (listen != "0.0.0.0" && listen != "::") served.names.push_back(listen);
    served.names.push_back("localhost");
    for (const std::string& host : settings.hosts) served.names.push_back(host);
    return served;
  }
};

namespace {

void SendJson(httplib::Response& response, int status, const std::string& json, const char* cache) {
  response.status = status;
  response.set_header("Cache-Control", cache);
  response.set_content(json, "application/json; charset=utf-8");
}

void SendError(httplib::Response& response, int status, const std::string& message) {
  SendJson(response, status,
           "{\"error\":{\"parameter\":null,\"message\":" + PageJsonString(message) + "}}",
           "no-store");
}

// A given sheet number always makes the same sheet: it may be cached. A
// new sheet (none given) is drawn anew each time.
const char* CacheFor(const QueryParameters& parameters) {
  const auto sheet = std::find_if(parameters.begin(), parameters.end(),
                                  [](const auto& parameter) { return parameter.first == "sheet"; });
  return sheet != parameters.end() && !sheet->second.empty() ? "public, max-age=86400" : "no-store";
}

// The query's parameters, split at each parameter's first '='; nothing
// (after a 400) when it is malformed.
std::optional<QueryParameters> QueryOf(const httplib::Request& request,
                                       httplib::Response& response) {
  const size_t question = request.target.find('?');
  std::optional<QueryPairs> pairs = ParseQuery(
      question == std::string::npos ? std::string_view()
                                    : std::string_view(request.target).substr(question + 1));
  if (!pairs) {
    SendError(response, 400, "the query has a malformed %-escape");
    return std::nullopt;
  }
  return std::move(*pairs);
}

}  // namespace

WebServer::WebServer(ServeSettings settings) : state_(std::make_unique<State>()) {
  state_->settings = std::move(settings);
  State& state = *state_;
  state.page = MakePage(Cp437ToUtf8(state.settings.site_heading));
  httplib::Server& server = state.server;

  server.new_task_queue = [&state]() -> httplib::TaskQueue* {
    GateLimits limits;
    limits.head_time = std::chrono::seconds(state.settings.read_timeout_seconds);
    auto gate = std::make_shared<ConnectionGate>(
        limits, state.Served(), state.listening_socket, [&state](const GateRefusal& refusal) {
          state.Log(refusal.method, refusal.target, refusal.status, 0);
        });
    const std::lock_guard<std::mutex> lock(state.gate_mutex);
    state.gate = gate;
    if (state.stopped) gate->Stop();
    return new GateQueue(std::move(gate));
  };
  // One request a connection: see ConnectionGate.
  server.set_keep_alive_max_count(1);
  server.set_payload_max_length(0);
  server.set_read_timeout(kReadTimeoutSeconds, 0);
  server.set_write_timeout(kWriteTimeoutSeconds, 0);
  server.set_tcp_nodelay(true);
  {
    httplib::Headers headers;
    for (const auto& [name, value] : SecurityHeaders()) headers.emplace(name, value);
    server.set_default_headers(headers);
  }
  // SO_REUSEADDR alone: httplib's default adds SO_REUSEPORT, with which a
  // second server could take a port already served. The socket is the one
  // the server listens on, which the gate needs to know.
  server.set_socket_options([&state](socket_t sock) {
    const int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    state.listening_socket = sock;
  });

  server.set_logger([&state](const httplib::Request& request, const httplib::Response& response) {
    const size_t bytes = response.body.empty() ? streamed_bytes : response.body.size();
    streamed_bytes = 0;
    state.Log(request.method, request.target, response.status, bytes);
  });
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (response.body.empty()) {
      SendError(response, response.status,
                response.status == 404 ? "no such page" : "the request was refused");
    }
  });
  server.set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        SendError(response, 500, "the server failed");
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
    const std::optional<QueryParameters> parameters = QueryOf(request, response);
    if (!parameters) return;
    const CheckedWebSheet checked = CheckWebSheet(*parameters, state.settings.site_heading);
    if (!checked.sheet) {
      SendJson(response, 400, ErrorJson(checked.error), "no-store");
      return;
    }
    SendJson(response, 200, SheetJson(*checked.sheet), CacheFor(*parameters));
  });
  server.Get("/api/kinds", [](const httplib::Request&, httplib::Response& response) {
    SendJson(response, 200, KindCatalogJson(), "public, max-age=300");
  });
  const auto serve_file = [&state](SheetFileForm form) {
    return [&state, form](const httplib::Request& request, httplib::Response& response) {
      const std::optional<QueryParameters> parameters = QueryOf(request, response);
      if (!parameters) return;
      CheckedWebSheet checked = CheckWebSheet(*parameters, state.settings.site_heading);
      if (!checked.sheet) {
        SendJson(response, 400, ErrorJson(checked.error), "no-store");
        return;
      }
      if (const std::optional<ParameterError> refused = RefusalFor(*checked.sheet, form)) {
        SendJson(response, 400, ErrorJson(*refused), "no-store");
        return;
      }
      const bool heavy = SheetFileProblems(*checked.sheet) > kHeavyWebProblems;
      // The file is made as it is sent, so HEAD makes nothing; for GET a
      // maker's slot is taken first, which may be refused.
      WorkGate::Ticket ticket;
      if (request.method != "HEAD") {
        WorkGate::Entry entry = state.work.Enter(heavy, ConnectionGate::ClientGone);
        if (entry.outcome != WorkGate::Outcome::kAdmitted) {
          response.set_header("Retry-After", "10");
          SendError(response, 503,
                    "the server is making as many large files as it can; try again shortly");
          return;
        }
        ticket = std::move(entry.ticket);
      }
      // Always the whole file (a Range is not applied to it: the status is
      // set, so httplib does not make it 206).
      response.status = 200;
      response.set_header("Cache-Control", CacheFor(*parameters));
      response.set_header("Content-Disposition",
                          "attachment; filename=\"" + SheetFileName(*checked.sheet, form) + "\"");
      const WebSheet sheet = std::move(*checked.sheet);
      // The maker's slot, held while the file is made and given up while a
      // slow client has not taken what was made before.
      auto slot = std::make_shared<WorkGate::Ticket>(std::move(ticket));
      response.set_chunked_content_provider(
          SheetFileType(form),
          [&state, sheet, form, heavy, slot](size_t offset, httplib::DataSink& sink) {
            if (offset != 0) return false;
            streamed_bytes = 0;
            const auto send = [&](std::string_view bytes) {
              if (bytes.empty()) return true;
              if (ConnectionGate::ClientGone() ||
                  SteadyClock::now() - ConnectionGate::RequestStart() > kMostAnswerTime) {
                return false;
              }
              if (!ConnectionGate::ClientWritable()) {
                slot->reset();
                if (!ConnectionGate::WaitWritable(std::chrono::seconds(kWriteTimeoutSeconds))) {
                  return false;
                }
                WorkGate::Entry entry =
                    state.work.Enter(heavy, ConnectionGate::ClientGone, /*resumes=*/true);
                if (entry.outcome != WorkGate::Outcome::kAdmitted) return false;
                *slot = std::move(entry.ticket);
              }
              streamed_bytes += bytes.size();
              return sink.write(bytes.data(), bytes.size());
            };
            // A file that could not be made or sent ends without its last
            // chunk: the client sees it incomplete.
            std::string error;
            if (!WriteSheetFile(sheet, form, send, error)) return false;
            sink.done();
            return true;
          },
          [slot](bool) { slot->reset(); });
    };
  };
  for (const SheetFileRoute& route : SheetFileRoutes()) {
    server.Get(route.path.c_str(), serve_file(route.form));
  }
}

WebServer::~WebServer() {
  {
    const std::lock_guard<std::mutex> lock(state_->trim_mutex);
    state_->trim_stop = true;
  }
  state_->trim_wake.notify_all();
  if (state_->trimmer.joinable()) state_->trimmer.join();
}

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
  // A longer queue of connections waiting to be accepted than httplib's.
  if (state.listening_socket >= 0) ::listen(state.listening_socket, kListenBacklog);
  return true;
}

int WebServer::port() const { return state_->port; }

std::string WebServer::Url() const {
  const std::string& host = state_->settings.listen;
  const bool v6 = host.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(state_->port) + "/";
}

void WebServer::Serve() {
  state_->trimmer = std::thread([this] { state_->TrimWhenIdle(); });
  state_->server.listen_after_bind();
}

void WebServer::Stop() {
  const std::lock_guard<std::mutex> lock(state_->gate_mutex);
  if (state_->gate != nullptr) state_->gate->Stop();
  if (state_->stopped) return;
  state_->stopped = true;
  // Not httplib's stop(): that also ends the answers it is streaming.
  // Shutting the listening socket down ends its accepting, after which it
  // waits for the connections being answered (through the gate).
  if (state_->listening_socket >= 0) ::shutdown(state_->listening_socket, SHUT_RDWR);
}

}  // namespace vordane
