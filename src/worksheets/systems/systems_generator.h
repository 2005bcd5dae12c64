#ifndef VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_GENERATOR_H_
#define VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_GENERATOR_H_

#include <array>
#include <functional>
#include <vector>

#include "services/random_source.h"
#include "worksheets/kind.h"

namespace vordane {

// The systems root types.
inline constexpr int kSystemsIntegerRoots = 1;
inline constexpr int kSystemsFractionalRoots = 2;
inline constexpr int kSystemsDecimalRoots = 3;

// The ranges a level sets, and the decimal places of decimal roots.
struct SystemsRanges {
  // 10 × level: the bound of coefficient magnitudes, of the worksheet's
  // integer solutions and of the two parts of a decimal solution.
  int ValueRange = 10;
  // ValueRange / 2: the bound of the parts of fractional solutions and of
  // the sample's integer solutions.
  int HalfRange = 5;
  // 10 × ValueRange: every accepted constant is strictly inside ±this.
  int ConstantBound = 100;
  // 1 or 2 for decimal roots (0 for the other root types).
  int DecimalPlaces = 0;
};

// The ranges of a level 1-3 with the given decimal places.
SystemsRanges SystemsRangesFor(int level, int decimal_places);

// One system a1·x + b1·y = c1, a2·x + b2·y = c2 and its solution, every
// field a single-precision real. Coefficients and constants are whole
// numbers, except the constants of decimal roots, which are decimals of at
// most two places stored as the nearest single-precision value.
struct SystemsProblem {
  float A1 = 0;
  float B1 = 0;
  float C1 = 0;
  float A2 = 0;
  float B2 = 0;
  float C2 = 0;
  // The solution x and y; for fractional roots their numerators p and r.
  float X = 0;
  float Y = 0;
  // Fractional roots only: the denominators q of x and t of y. The four
  // parts are stored signed and unreduced.
  float XDen = 0;
  float YDen = 0;
};

// The problems of one worksheet, indexed by the problem number: entries 0
// to n + 2, of which 1 to n are filled.
using ProblemTable = std::vector<SystemsProblem>;

// The coefficient pools of one worksheet, indexed 1 to 100 (entry 0 unused),
// holding whole numbers 1 to ValueRange.
struct SystemsPools {
  std::array<float, 101> XCoefficientPool{};
  std::array<float, 101> YCoefficientPool{};
};

// How often the redraw loops drew and rejected, for measuring them.
struct SystemsDrawCounts {
  long determinant_checks = 0;   // coefficient sets checked for a zero determinant
  long zero_determinants = 0;    // of those, redrawn because it was 0
  long constant_checks = 0;      // systems whose constants were checked
  long constants_too_large = 0;  // of those, rejected for |c| ≥ ConstantBound
  long constants_not_whole = 0;  // of those, rejected for a constant that is not whole

  // The share of constant checks that accepted the system.
  double ConstantAcceptance() const {
    return constant_checks == 0
               ? 0
               : 1.0 - static_cast<double>(constants_too_large + constants_not_whole) /
                           static_cast<double>(constant_checks);
  }
};

// floor(m × 10^places) for m = signed_numerator / denominator (denominator
// > 0), in exact integer arithmetic: the decimal value with `places` places
// scaled by 10^places, cut towards minus infinity (−1/3 with one place gives
// −4, that is −0.4; 7/10 gives 7).
int ScaledDecimalValue(int signed_numerator, int denominator, int places);

// Fills the pools: for i = 1 to 100, XCoefficientPool(i) = random 1..R, then
// YCoefficientPool(i) = random 1..R.
SystemsPools FillSystemsPools(RandomSource& random, int value_range);

// One worksheet problem of a root type, drawn with coefficients picked from
// the pools and redrawn whole until its determinant is non-zero and its
// constants are whole and strictly inside ±ConstantBound.
SystemsProblem GenerateSystemsProblem(RandomSource& random, int root_type,
                                      const SystemsRanges& ranges, const SystemsPools& pools,
                                      SystemsDrawCounts* counts = nullptr);

// Whether a drawn problem may stand on the sheet; a refused one is drawn
// again.
using SystemsFilter = std::function<bool(const SystemsProblem&)>;

// The problems of a worksheet: fills the pools, then makes problems 1 to
// `count`, calling `progress` after each. The table has count + 3 entries.
// Without `accept`, no problem is ever drawn again.
ProblemTable GenerateSystemsWorksheet(RandomSource& random, int root_type,
                                      const SystemsRanges& ranges, int count,
                                      const ProgressFn& progress,
                                      SystemsDrawCounts* counts = nullptr,
                                      const SystemsFilter& accept = {});

// The sample problem of a root type, drawn directly (never from pools):
// fresh coefficient magnitudes 1..R (fractional roots: 1..H times the
// denominator), integer solutions 1..H in magnitude; a zero determinant
// redraws only the coefficients, except for decimal roots, which redraw the
// solution values as well.
SystemsProblem DrawSystemsSample(RandomSource& random, int root_type, const SystemsRanges& ranges,
                                 SystemsDrawCounts* counts = nullptr);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_GENERATOR_H_
