// Printing a 100-problem linear worksheet and its answer key (9 pages) as a
// PDF. Targets: under 30 ms, and under 20 MB peak memory for the whole
// process (BM_RenderCommand's peak_rss_mb: the largest resident set of a
// `vordane render` process, from wait4's rusage).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/pdf/pdf_renderer.h"
#include "services/printed_pages.h"
#include "tests/support/sample_print_job.h"

extern char** environ;

namespace vordane {
namespace {

const std::string& NinePageStream() {
  static const std::string stream = testing::SamplePrintJob(testing::LinearShape(), 100);
  return stream;
}

PdfInfo Info() {
  PdfInfo info;
  info.title = "LINEAR EQUATIONS - WHOLE ROOTS - SHEET # 537";
  info.created = LocalDateTime{2026, 12, 21, 10, 15, 0};
  return info;
}

// Stream to PDF bytes in memory: the page reader and the PDF writer, with the
// font already loaded (it is loaded once a run).
void BM_NinePagePdfInMemory(benchmark::State& state) {
  std::string error;
  size_t size = 0;
  for (auto _ : state) {
    std::string pdf;
    auto writer = PdfWriter::Start(
        [&pdf](std::string_view bytes) {
          pdf.append(bytes);
          return true;
        },
        Info(), error);
    PageReader reader;
    reader.Feed(NinePageStream());
    for (const PrintedPage& page : reader.Finish()) writer->AddPage(page);
    writer->Finish();
    size = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["pdf_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_NinePagePdfInMemory)->Unit(benchmark::kMillisecond);

// The same through a file: temporary name, write, rename.
void BM_NinePagePdfFile(benchmark::State& state) {
  const std::string path = "/tmp/vordane-bench-" + std::to_string(getpid()) + ".pdf";
  for (auto _ : state) {
    std::string error;
    if (!WritePdfFile(ReadPrintedPages(NinePageStream()), Info(), path, error)) {
      state.SkipWithError(error.c_str());
    }
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_NinePagePdfFile)->Unit(benchmark::kMillisecond);

// A whole `vordane render` process: start-up, finding and loading the font,
// reading the stream, writing the PDF. The time is the process's wall time.
void BM_RenderCommand(benchmark::State& state) {
  const std::string base = "/tmp/vordane-bench-" + std::to_string(getpid());
  const std::string input = base + ".prn";
  const std::string output = base + "-out.pdf";
  std::ofstream(input, std::ios::binary) << NinePageStream();
  long peak_kb = 0;
  for (auto _ : state) {
    const char* argv[] = {VORDANE_BINARY, "render", input.c_str(), "-o", output.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, VORDANE_BINARY, nullptr, nullptr, const_cast<char**>(argv), environ) !=
        0) {
      state.SkipWithError("cannot start vordane");
      break;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("vordane render failed");
      break;
    }
    peak_kb = std::max(peak_kb, usage.ru_maxrss);
  }
  state.counters["peak_rss_mb"] = static_cast<double>(peak_kb) / 1024.0;
  std::remove(input.c_str());
  std::remove(output.c_str());
}
BENCHMARK(BM_RenderCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vordane

BENCHMARK_MAIN();
