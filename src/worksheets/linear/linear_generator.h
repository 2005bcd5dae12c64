#ifndef VORDANE_WORKSHEETS_LINEAR_LINEAR_GENERATOR_H_
#define VORDANE_WORKSHEETS_LINEAR_LINEAR_GENERATOR_H_

#include <array>
#include <functional>
#include <vector>

#include "services/random_source.h"
#include "worksheets/kind.h"

namespace vordane {

// The linear root types, numbered as the option bar offers them (and as a
// job's JobOptions::root_type holds them).
enum LinearRootType : int {
  kLinearWholeRoots = 1,
  kLinearIntegerRoots = 2,
  kLinearFractionalRoots = 3,
  kLinearDecimalRoots = 4,
};

// The root type a job's number names (1 to kLinearDecimalRoots): the kind's one conversion
// from JobOptions::root_type, which the job has checked against the kind's
// root types.
inline LinearRootType LinearRootTypeOf(int root_type) {
  return static_cast<LinearRootType>(root_type);
}

// One problem ax + b = c; a, b and c are non-zero whole numbers.
struct LinearProblem {
  float a = 0;
  float b = 0;
  float c = 0;
  // Fractional roots: the unreduced numerator c − b; otherwise the root
  // (c − b) / a in single precision.
  float root = 0;
  // Fractional roots only: a, with its sign.
  float denominator = 0;
};

// The problems of one worksheet, problem k at index k − 1.
using LinearProblemTable = std::vector<LinearProblem>;

// CoefficientRange: 10 × level.
int CoefficientRange(int level);

// The three value pools of one worksheet, indexed 1 to 100 (entry 0 unused).
struct LinearPools {
  std::array<float, 101> CoefficientPool{};
  std::array<float, 101> LeftConstantPool{};
  std::array<float, 101> RightSidePool{};
};

// Fills the pools: for i = 1 to 100, a coefficient 1..N, a left constant
// 1..N whose sign is (−1) to the power of a draw from 1..i, a right side 1..N.
LinearPools FillLinearPools(RandomSource& random, int coefficient_range);

// Whether a drawn problem may stand on the sheet; a refused one is drawn
// again. No filter: every problem the root type allows stands.
using LinearFilter = std::function<bool(const LinearProblem&)>;

// The `count` problems of a worksheet, `progress` called after each.
LinearProblemTable GenerateLinearWorksheet(RandomSource& random, LinearRootType root_type,
                                           int level, int count, const ProgressFn& progress,
                                           const LinearFilter& accept = {});

// The sample problem's coefficients; its root is (c − b) / a.
struct LinearSample {
  int a = 0;
  int b = 0;
  int c = 0;
};

// Draws the sample problem of a root type and level, directly with
// RandomInt (not from pools).
LinearSample DrawLinearSample(RandomSource& random, LinearRootType root_type, int level);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_LINEAR_LINEAR_GENERATOR_H_
