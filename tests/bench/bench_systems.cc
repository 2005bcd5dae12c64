// A 100-problem systems worksheet and its answer key, generated and laid out
// into memory: the redraw loops make this the slowest kind. Target: under
// 100 microseconds for every root type and level.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "services/line_printer.h"
#include "services/printer_port.h"
#include "services/random.h"
#include "services/string_printer.h"
#include "worksheets/page_frame.h"
#include "worksheets/systems/systems_classic.h"
#include "worksheets/systems/systems_kind.h"

namespace vordane {
namespace {

// Arguments: root type 1-3, level 1-3 (decimal roots with two places).
void BM_SystemsWorksheetAndKey(benchmark::State& state) {
  const SystemsClassic kind;
  JobOptions options;
  options.root_type = static_cast<int>(state.range(0));
  options.level = static_cast<int>(state.range(1));
  options.places = options.root_type == kSystemsDecimalRoots ? 2 : 0;
  SheetHeading heading;
  heading.site_heading = "Hillcrest Middle School";
  heading.sheet_title = "SYSTEMS OF EQUATIONS - INTEGER ROOTS";
  heading.key_title = "ANSWER KEY - INTEGER ROOTS";
  heading.sheet_number = " 57 ";
  heading.level = options.level;
  StringPrinter port;
  Random random;
  uint64_t key = 1;
  for (auto _ : state) {
    random.ReseedFromKey(key++);
    port.Clear();
    LinePrinter printer(port);
    const auto sheet = kind.Generate(random, options, 100, {});
    PrintWorksheet(printer, heading, kind.settings().layout, *sheet);
    PrintAnswerKey(printer, heading, kind.settings().layout, *sheet);
    benchmark::DoNotOptimize(port.bytes().data());
  }
}
BENCHMARK(BM_SystemsWorksheetAndKey)
    ->ArgsProduct({{1, 2, 3}, {1, 2, 3}})
    ->ArgNames({"root_type", "level"})
    ->Unit(benchmark::kMicrosecond);

// The generation alone, to tell its share from the layout's, for every root
// type and level.
void BM_SystemsGenerationOnly(benchmark::State& state) {
  const SystemsClassic kind;
  JobOptions options;
  options.root_type = static_cast<int>(state.range(0));
  options.level = static_cast<int>(state.range(1));
  options.places = options.root_type == kSystemsDecimalRoots ? 2 : 0;
  Random random;
  uint64_t key = 1;
  for (auto _ : state) {
    random.ReseedFromKey(key++);
    benchmark::DoNotOptimize(kind.Generate(random, options, 100, {}));
  }
}
BENCHMARK(BM_SystemsGenerationOnly)
    ->ArgsProduct({{1, 2, 3}, {1, 2, 3}})
    ->ArgNames({"root_type", "level"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vordane

BENCHMARK_MAIN();
