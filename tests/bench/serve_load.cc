// A load client for `vordane serve`: N GET requests for one target from C
// parallel clients, each from its own loopback address (127.0.0.2, .3, ...,
// as different machines would be: the server bounds the connections of one
// address). The server answers one request a connection, so each request is
// a connection of its own. Prints requests per second and the latency
// percentiles; a request fails unless its answer is a whole 200. Used by
// scripts/bench/serve.sh and serve-pdf.sh.
//
//   serve_load PORT REQUESTS CLIENTS TARGET

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// Whether `answer` is a whole 200: its head, and all of its body (by its
// Content-Length, or chunked up to the last chunk).
bool IsWholeOk(const std::string& answer, size_t& body_bytes) {
  if (!answer.starts_with("HTTP/1.1 200 ")) return false;
  const size_t head_end = answer.find("\r\n\r\n");
  if (head_end == std::string::npos) return false;
  const std::string_view head(answer.data(), head_end);
  const std::string_view body = std::string_view(answer).substr(head_end + 4);
  if (head.find("Transfer-Encoding: chunked") != std::string_view::npos) {
    body_bytes = body.size();
    return body.ends_with("0\r\n\r\n");
  }
  const size_t length = head.find("Content-Length: ");
  if (length == std::string_view::npos) return false;
  body_bytes = body.size();
  return std::strtoull(head.data() + length + 16, nullptr, 10) == body.size();
}

// One request on a connection of its own from `source`; the answer, read
// until the server closes the connection.
std::string Ask(int port, const std::string& source, const std::string& request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return {};
  sockaddr_in from{};
  from.sin_family = AF_INET;
  ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  const int yes = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  std::string answer;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
      ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 &&
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
          static_cast<ssize_t>(request.size())) {
    char buffer[65536];
    ssize_t n;
    while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
      answer.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return answer;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: serve_load PORT REQUESTS CLIENTS TARGET\n");
    return 2;
  }
  const int port = std::atoi(argv[1]);
  const int requests = std::atoi(argv[2]);
  const int clients = std::atoi(argv[3]);
  const std::string request =
      std::string("GET ") + argv[4] + " HTTP/1.1\r\nHost: 127.0.0.1:" + argv[1] + "\r\n\r\n";
  using Clock = std::chrono::steady_clock;

  std::atomic<int> next{0};
  std::atomic<int> failed{0};
  std::atomic<long long> bytes{0};
  std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      const std::string source =
          "127.0." + std::to_string(1 + c / 250) + "." + std::to_string(2 + c % 250);
      while (next.fetch_add(1) < requests) {
        const auto begin = Clock::now();
        const std::string answer = Ask(port, source, request);
        const auto end = Clock::now();
        size_t body = 0;
        if (!IsWholeOk(answer, body)) {
          ++failed;
          continue;
        }
        bytes += static_cast<long long>(body);
        latencies[static_cast<size_t>(c)].push_back(
            std::chrono::duration<double, std::milli>(end - begin).count());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<double> all;
  for (const auto& list : latencies) all.insert(all.end(), list.begin(), list.end());
  std::sort(all.begin(), all.end());
  const auto percentile = [&](double p) {
    if (all.empty()) return 0.0;
    const size_t index = std::min(all.size() - 1, static_cast<size_t>(p * all.size()));
    return all[index];
  };
  std::printf(
      "%d requests, %d clients: %.0f requests/s, latency p50 %.2f ms, p99 %.2f ms, max %.2f ms, "
      "%lld bytes a response, %d failed\n",
      requests, clients, static_cast<double>(all.size()) / seconds, percentile(0.50),
      percentile(0.99), all.empty() ? 0.0 : all.back(),
      all.empty() ? 0 : bytes.load() / static_cast<long long>(all.size()), failed.load());
  return failed.load() == 0 ? 0 : 1;
}
