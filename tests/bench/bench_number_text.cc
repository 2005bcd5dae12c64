// The number text forms work from exact decimal expansions, which for small
// or huge values run to hundreds of digits: how long one text takes.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <string>
#include <vector>

#include "services/number_text.h"

namespace vordane {
namespace {

// Values of the kinds a worksheet prints: whole numbers, thirds, decimals.
const std::vector<float>& WorksheetValues() {
  static const std::vector<float> values = {4.0f,  -12.0f, 1.0f / 3, -7.0f / 3,
                                            0.25f, 150.5f, 0.05f,    1000.0f};
  return values;
}

void BM_PlainTextWorksheetValues(benchmark::State& state) {
  for (auto _ : state) {
    for (const float value : WorksheetValues()) benchmark::DoNotOptimize(PlainText(value));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(WorksheetValues().size()));
}
BENCHMARK(BM_PlainTextWorksheetValues);

void BM_FormatUsingWorksheetValues(benchmark::State& state) {
  for (auto _ : state) {
    for (const float value : WorksheetValues()) {
      benchmark::DoNotOptimize(FormatUsing("##.####", value));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(WorksheetValues().size()));
}
BENCHMARK(BM_FormatUsingWorksheetValues);

// The short decimals a systems sheet prints, appended to a line through the
// fast path, against the general forms they equal.
const std::vector<float>& ShortDecimals() {
  static const std::vector<float> values = {4.0f,   -12.0f, 0.25f,   -6.04f,
                                            150.5f, 0.05f,  -99.99f, 7.1f};
  return values;
}

void BM_AppendedShortDecimals(benchmark::State& state) {
  std::string line;
  for (auto _ : state) {
    for (const float value : ShortDecimals()) {
      line.clear();
      AppendNumText(line, value);
      AppendNumberItem(line, value);
      AppendFormatUsing(line, "###.##", value);
      benchmark::DoNotOptimize(line.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ShortDecimals().size()));
}
BENCHMARK(BM_AppendedShortDecimals);

void BM_GeneralShortDecimals(benchmark::State& state) {
  for (auto _ : state) {
    for (const float value : ShortDecimals()) {
      benchmark::DoNotOptimize(NumText(value));
      benchmark::DoNotOptimize(NumberItem(value));
      benchmark::DoNotOptimize(FormatUsing("###.##", value));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ShortDecimals().size()));
}
BENCHMARK(BM_GeneralShortDecimals);

// The longest expansions: the smallest float (105 digits) and the smallest
// double (751 digits).
void BM_PlainTextSmallestFloat(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlainText(FLT_TRUE_MIN));
}
BENCHMARK(BM_PlainTextSmallestFloat);

void BM_PlainTextDoubleSmallest(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlainTextDouble(DBL_TRUE_MIN));
}
BENCHMARK(BM_PlainTextDoubleSmallest);

}  // namespace
}  // namespace vordane

BENCHMARK_MAIN();
