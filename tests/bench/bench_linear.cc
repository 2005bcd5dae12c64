// A 100-problem linear worksheet and its answer key, for each root type:
// generated and laid out into memory, and laid out alone. Target: under 50
// microseconds each.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "services/line_printer.h"
#include "services/random.h"
#include "services/string_printer.h"
#include "worksheets/linear/linear_classic.h"
#include "worksheets/linear/linear_kind.h"
#include "worksheets/page_frame.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

void BM_LinearGenerateAndLayOut(benchmark::State& state) {
  const LinearClassic kind;
  const JobOptions options{static_cast<int>(state.range(0)), 5, 0};
  const SheetHeading heading = HeadingFor(kind, options, " 57 ", "Hillcrest Middle School");
  StringPrinter port;
  Random random(1);
  uint64_t key = 0;
  for (auto _ : state) {
    random.ReseedFromKey(++key);
    const auto sheet = kind.Generate(random, options, 100, {});
    port.Clear();
    LinePrinter printer(port);
    PrintWorksheet(printer, heading, kind.settings().layout, *sheet);
    PrintAnswerKey(printer, heading, kind.settings().layout, *sheet);
    benchmark::DoNotOptimize(port.size());
  }
}
BENCHMARK(BM_LinearGenerateAndLayOut)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

void BM_LinearLayOut(benchmark::State& state) {
  const LinearClassic kind;
  const JobOptions options{static_cast<int>(state.range(0)), 5, 0};
  const SheetHeading heading = HeadingFor(kind, options, " 57 ", "Hillcrest Middle School");
  Random random(1);
  const auto sheet = kind.Generate(random, options, 100, {});
  StringPrinter port;
  for (auto _ : state) {
    port.Clear();
    LinePrinter printer(port);
    PrintWorksheet(printer, heading, kind.settings().layout, *sheet);
    PrintAnswerKey(printer, heading, kind.settings().layout, *sheet);
    benchmark::DoNotOptimize(port.size());
  }
}
BENCHMARK(BM_LinearLayOut)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// The generation alone, for every root type and level: the rejection loops
// of whole and integer roots grow with the level. Target: under 50
// microseconds for a 100-problem sheet.
void BM_LinearGenerationOnly(benchmark::State& state) {
  const LinearClassic kind;
  const JobOptions options{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0};
  Random random(1);
  uint64_t key = 0;
  for (auto _ : state) {
    random.ReseedFromKey(++key);
    benchmark::DoNotOptimize(kind.Generate(random, options, 100, {}));
  }
}
BENCHMARK(BM_LinearGenerationOnly)
    ->ArgsProduct({{1, 2, 3, 4}, {1, 2, 3, 4, 5}})
    ->ArgNames({"root_type", "level"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vordane

BENCHMARK_MAIN();
