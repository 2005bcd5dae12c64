// The choices of a sheet's 100 problems (4 each), for the last level of
// every kind at its first answer type: the kind's mistakes applied, the
// near misses where they give too few, every candidate compared as a value
// with those kept. A small part of making a sheet (a typeset sheet takes
// tens of milliseconds): the target is 2 ms for the 100 problems of any
// kind.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "services/random.h"
#include "worksheets/choices.h"
#include "worksheets/kinds.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

void BM_Choices100(benchmark::State& state) {
  const Kind& kind = *AllKinds()[static_cast<size_t>(state.range(0))];
  JobOptions options;
  options.root_type = 1;
  options.level = kind.info().max_level();
  options.places = kind.info().root_types[0].max_places;
  const std::string number = SheetNumberField(314);
  Random random;
  const std::vector<MathProblem> problems = MakeSheetProblems(kind, random, options, 100, number);
  options.choices = 4;
  state.SetLabel(std::string(kind.info().name));
  for (auto _ : state) {
    std::vector<MathProblem> sheet = problems;
    AddChoices(kind, options, 100, number, sheet);
    benchmark::DoNotOptimize(sheet);
  }
}
BENCHMARK(BM_Choices100)
    ->DenseRange(0, static_cast<int64_t>(AllKinds().size()) - 1)
    ->ArgName("kind")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vordane
BENCHMARK_MAIN();
