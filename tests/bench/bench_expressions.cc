// A 100-problem sheet of each kind whose answers are expressions
// (factoring, product, radical) generated, for every answer type and level:
// the problems and their answers in canonical form, as every face starts
// from them. Target: under 100 microseconds each. The worked steps, made
// only for a key that shows them, are measured apart.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "services/random.h"
#include "worksheets/kinds.h"

namespace vordane {
namespace {

void Generate(benchmark::State& state, const char* name) {
  const Kind& kind = *FindKind(name);
  const JobOptions options{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0};
  Random random(42);
  uint64_t key = 1;
  for (auto _ : state) {
    random.ReseedFromKey(++key);
    benchmark::DoNotOptimize(kind.Generate(random, options, 100));
  }
}

void Steps(benchmark::State& state, const char* name) {
  const Kind& kind = *FindKind(name);
  const JobOptions options{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0};
  Random random(42);
  random.ReseedFromKey(42);
  const std::vector<MathProblem> problems = kind.Generate(random, options, 100);
  for (auto _ : state) {
    for (const MathProblem& problem : problems) benchmark::DoNotOptimize(kind.Steps(problem));
  }
}

void EverySetting(benchmark::internal::Benchmark* b) {
  b->ArgNames({"type", "level"})->ArgsProduct({{1, 2, 3}, {1, 2, 3, 4, 5}});
}

void BM_Factoring(benchmark::State& state) { Generate(state, "factoring"); }
void BM_Product(benchmark::State& state) { Generate(state, "product"); }
void BM_Radical(benchmark::State& state) { Generate(state, "radical"); }
void BM_FactoringSteps(benchmark::State& state) { Steps(state, "factoring"); }
void BM_ProductSteps(benchmark::State& state) { Steps(state, "product"); }
void BM_RadicalSteps(benchmark::State& state) { Steps(state, "radical"); }
BENCHMARK(BM_Factoring)->Apply(EverySetting);
BENCHMARK(BM_Product)->Apply(EverySetting);
BENCHMARK(BM_Radical)->Apply(EverySetting);
BENCHMARK(BM_FactoringSteps)->Apply(EverySetting);
BENCHMARK(BM_ProductSteps)->Apply(EverySetting);
BENCHMARK(BM_RadicalSteps)->Apply(EverySetting);

}  // namespace
}  // namespace vordane

BENCHMARK_MAIN();
