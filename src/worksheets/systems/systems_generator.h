#ifndef VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_GENERATOR_H_
#define VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_GENERATOR_H_

#include <array>
#include <functional>
#include <vector>

#include "services/random_source.h"
#include "worksheets/kind.h"

namespace vordane {

// The systems root types, numbered as the option bar offers them (and as a
// job's JobOptions::root_type holds them).
enum SystemsRootType : int {
  kSystemsIntegerRoots = 1,
  kSystemsFractionalRoots = 2,
  kSystemsDecimalRoots = 3,
};

// The root type a job's number names (1 to kSystemsDecimalRoots): the kind's one conversion
// from JobOptions::root_type, which the job has checked against the kind's
// root types.
inline SystemsRootType SystemsRootTypeOf(int root_type) {
  return static_cast<SystemsRootType>(root_type);
}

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
using SystemsProblemTable = std::vector<SystemsProblem>;

// The coefficient pools of one worksheet, indexed 1 to 100 (entry 0 unused),
// holding whole numbers 1 to ValueRange.
struct SystemsPools {
  std::array<float, 101> XCoefficientPool{};
  std::array<float, 101> YCoefficientPool{};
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
SystemsProblem GenerateSystemsProblem(RandomSource& random, SystemsRootType root_type,
                                      const SystemsRanges& ranges, const SystemsPools& pools);

// Whether a drawn problem may stand on the sheet; a refused one is drawn
// again.
using SystemsFilter = std::function<bool(const SystemsProblem&)>;

// The problems of a worksheet: fills the pools, then makes problems 1 to
// `count`, calling `progress` after each. The table has count + 3 entries.
// Without `accept`, no problem is ever drawn again.
SystemsProblemTable GenerateSystemsWorksheet(RandomSource& random, SystemsRootType root_type,
                                             const SystemsRanges& ranges, int count,
                                             const ProgressFn& progress,
                                             const SystemsFilter& accept = {});

// The sample problem of a root type, drawn directly (never from pools):
// fresh coefficient magnitudes 1..R (fractional roots: 1..H times the
// denominator), integer solutions 1..H in magnitude; a zero determinant
// redraws only the coefficients, except for decimal roots, which redraw the
// solution values as well.
SystemsProblem DrawSystemsSample(RandomSource& random, SystemsRootType root_type,
                                 const SystemsRanges& ranges);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_GENERATOR_H_
