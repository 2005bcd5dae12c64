// A load client for `vordane serve`: N GET requests for one target from C
// parallel clients, each on its own kept-alive connection. Prints requests
// per second and the latency percentiles. Used by scripts/bench/serve.sh.
//
//   serve_load PORT REQUESTS CLIENTS TARGET

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

// Worker threads draw request numbers from one shared counter until it runs out, so a fast client
// sends more than a slow one. Each thread times its own requests, and after the join the main
// thread merges and sorts the times for the report. Failures are counted apart and turn the exit
// status to 1.
int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: serve_load PORT REQUESTS CLIENTS TARGET\n");
    return 2;
  }
  const int port = std::atoi(argv[1]);
  const int requests = std::atoi(argv[2]);
  const int clients = std::atoi(argv[3]);
  const std::string target = argv[4];
  using Clock = std::chrono::steady_clock;

  std::atomic<int> next{0};
  std::atomic<int> failed{0};
  std::atomic<long long> bytes{0};
  // One list per client, sized before the threads start, so each thread appends to its own without
  // a lock.
  std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    // `c` is captured by value because the loop changes it while the threads run.
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_read_timeout(30, 0);
      // With 10 requests and 4 clients, numbers 0 to 9 are sent and the counter ends at 14.
      while (next.fetch_add(1) < requests) {
        const auto begin = Clock::now();
        const httplib::Result result = client.Get(target.c_str());
        const auto end = Clock::now();
        if (!result || result->status != 200) {
          ++failed;
          continue;
        }
        bytes += static_cast<long long>(result->body.size());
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
    // For 10 samples, p50 gives index 5, the sixth smallest; the min keeps p = 1 inside the list.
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
