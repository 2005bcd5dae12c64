// A 100-problem quadratic worksheet and its answer key laid out into memory,
// for each root type. Target: under 50 microseconds each.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "services/line_printer.h"
#include "services/random.h"
#include "services/string_printer.h"
#include "worksheets/page_frame.h"
#include "worksheets/quadratic/quadratic_classic.h"
#include "worksheets/quadratic/quadratic_generator.h"
#include "worksheets/quadratic/quadratic_kind.h"

namespace vordane {
namespace {

// `root_type` counts from 1 while the table of root types counts from 0, so type 1 reads entry 0
// and type 4 entry 3; a value below 1 or past the table's end must not be passed.
SheetHeading Heading(const KindSettings& settings, int root_type) {
  SheetHeading heading;
  heading.site_heading = "Hillcrest Middle School";
  const std::string suffix(settings.root_types[static_cast<size_t>(root_type - 1)].suffix);
  heading.sheet_title = std::string(settings.title) + suffix;
  heading.key_title = "ANSWER KEY" + suffix;
  heading.sheet_number = " 57 ";
  // Has to agree with the level 5 that both page benchmarks put in their `JobOptions`; nothing
  // links the two.
  heading.level = 5;
  return heading;
}

// The pages alone, from problems made once.
void BM_QuadraticPages(benchmark::State& state) {
  const int root_type = static_cast<int>(state.range(0));
  const QuadraticClassic kind;
  Random random(42);
  random.ReseedFromKey(42);
  const auto sheet = kind.Generate(random, JobOptions{root_type, 5, 0}, 100, {});
  const SheetHeading heading = Heading(kind.settings(), root_type);
  StringPrinter port;
  for (auto _ : state) {
    // The port outlives the loop, so without this each pass would append to the pages of the one
    // before. The printer is made anew so that no state of its own carries over.
    port.Clear();
    LinePrinter printer(port);
    PrintWorksheet(printer, heading, kind.settings().layout, *sheet);
    PrintAnswerKey(printer, heading, kind.settings().layout, *sheet);
    benchmark::DoNotOptimize(port.size());
  }
}
// Both ends count: root types 1, 2, 3 and 4.
BENCHMARK(BM_QuadraticPages)->DenseRange(1, 4)->ArgName("root_type");

// Generation and pages together.
void BM_QuadraticGenerateAndPages(benchmark::State& state) {
  const int root_type = static_cast<int>(state.range(0));
  const QuadraticClassic kind;
  Random random(42);
  const SheetHeading heading = Heading(kind.settings(), root_type);
  StringPrinter port;
  uint64_t key = 1;
  for (auto _ : state) {
    // Raised before use, so the first pass has key 2, the next 3: the time is a mean over many
    // sheets, not the cost of one.
    random.ReseedFromKey(++key);
    const auto sheet = kind.Generate(random, JobOptions{root_type, 5, 0}, 100, {});
    port.Clear();
    LinePrinter printer(port);
    PrintWorksheet(printer, heading, kind.settings().layout, *sheet);
    PrintAnswerKey(printer, heading, kind.settings().layout, *sheet);
    benchmark::DoNotOptimize(port.size());
  }
}
BENCHMARK(BM_QuadraticGenerateAndPages)->DenseRange(1, 4)->ArgName("root_type");

// The generation alone, for every root type and level.
void BM_QuadraticGenerationOnly(benchmark::State& state) {
  const QuadraticClassic kind;
  // The order follows the lists of `ArgsProduct` below: root type first, then level.
  const JobOptions options{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0};
  Random random(42);
  uint64_t key = 1;
  for (auto _ : state) {
    random.ReseedFromKey(++key);
    // The result is a temporary, so its destruction is timed as well.
    benchmark::DoNotOptimize(kind.Generate(random, options, 100, {}));
  }
}
// 4 root types by 5 levels make 20 separate runs.
BENCHMARK(BM_QuadraticGenerationOnly)
    ->ArgsProduct({{1, 2, 3, 4}, {1, 2, 3, 4, 5}})
    ->ArgNames({"root_type", "level"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vordane

BENCHMARK_MAIN();
