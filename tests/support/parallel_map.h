#ifndef VORDANE_TESTS_SUPPORT_PARALLEL_MAP_H_
#define VORDANE_TESTS_SUPPORT_PARALLEL_MAP_H_

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace vordane::testing {

// `make(i)` for every i below `count`, on as many threads as the machine has
// cores (at most `most_threads`, when given); the results in the order of
// i. For tests whose cases each run programs (the binary, pdftotext, …) and
// wait for them: the cases' runs go side by side, and the checks stay in the
// test's own thread, in order.
template <typename Make>
auto ParallelMap(size_t count, const Make& make, size_t most_threads = 0)
    -> std::vector<decltype(make(size_t{0}))> {
  std::vector<decltype(make(size_t{0}))> results(count);
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  size_t threads = std::min<size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
  if (most_threads > 0) threads = std::min(threads, most_threads);
  for (size_t t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < count;) results[i] = make(i);
    });
  }
  for (std::thread& worker : workers) worker.join();
  return results;
}

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_PARALLEL_MAP_H_
