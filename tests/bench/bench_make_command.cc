// Whole `vordane make` processes, as a teacher's script runs them: start-up,
// the heading, generation, layout and the output file. The time is the
// process's wall time; peak_rss_mb its peak memory (wait4's rusage).
// Targets: the quadratic PDF under 30 ms and 20 MB; a hundred versions of a
// systems sheet to a raw stream under 50 ms; a quiet raw stream of one sheet,
// mostly the process's start-up and the reading of its command line, within
// 3 times /bin/true.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace vordane {
namespace {

// Runs the program `arguments[0]` with `arguments` for each iteration, its
// standard output going to /dev/null.
void RunProcess(benchmark::State& state, std::vector<std::string> arguments) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  long peak_kb = 0;
  for (auto _ : state) {
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the program");
      break;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed");
      break;
    }
    peak_kb = std::max(peak_kb, usage.ru_maxrss);
  }
  posix_spawn_file_actions_destroy(&actions);
  state.counters["peak_rss_mb"] = static_cast<double>(peak_kb) / 1024.0;
}

void RunMake(benchmark::State& state, std::vector<std::string> arguments,
             const std::string& output) {
  arguments.insert(arguments.begin(), {VORDANE_BINARY, "make"});
  arguments.insert(arguments.end(), {"--heading", "Hillcrest Middle School", "-o", output});
  RunProcess(state, std::move(arguments));
  std::remove(output.c_str());
}

std::string Output(const char* ending) {
  return "/tmp/vordane-bench-make-" + std::to_string(getpid()) + ending;
}

void BM_QuadraticFractionalPdf(benchmark::State& state) {
  RunMake(state, {"quadratic", "--roots", "fractional", "--level", "5", "--count", "100"},
          Output(".pdf"));
}
BENCHMARK(BM_QuadraticFractionalPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SystemsHundredVersionsPrn(benchmark::State& state) {
  RunMake(state,
          {"systems", "--roots", "integer", "--level", "3", "--count", "100", "--versions", "100"},
          Output(".prn"));
}
BENCHMARK(BM_SystemsHundredVersionsPrn)->Unit(benchmark::kMillisecond)->UseRealTime();

// To standard output, so that no file system's writing counts.
void BM_QuadraticQuietPrn(benchmark::State& state) {
  RunProcess(state, {VORDANE_BINARY, "make", "quadratic", "--roots", "fractional", "--level", "5",
                     "--count", "100", "--heading", "Hillcrest", "--quiet", "-o", "-"});
}
BENCHMARK(BM_QuadraticQuietPrn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The measure of the quiet raw stream's start-up.
void BM_True(benchmark::State& state) { RunProcess(state, {"/bin/true"}); }
BENCHMARK(BM_True)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vordane

BENCHMARK_MAIN();
