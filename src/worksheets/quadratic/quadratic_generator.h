#ifndef VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_GENERATOR_H_
#define VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_GENERATOR_H_

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "services/random_source.h"
#include "worksheets/kind.h"

namespace vordane {

// The quadratic root types, numbered as the option bar offers them (and as
// a job's JobOptions::root_type holds them).
enum QuadraticRootType : int {
  kQuadraticWholeRoots = 1,
  kQuadraticIntegerRoots = 2,
  kQuadraticFractionalRoots = 3,
  kQuadraticComplexRoots = 4,
};

// The root type a job's number names (1 to kQuadraticComplexRoots): the kind's one conversion
// from JobOptions::root_type, which the job has checked against the kind's
// root types.
inline QuadraticRootType QuadraticRootTypeOf(int root_type) {
  return static_cast<QuadraticRootType>(root_type);
}

// ValueRange: 10 × level, the bound of root values, numerators, real and
// imaginary parts.
int ValueRange(int level);

// DenominatorRange: the integer part of ValueRange / 5 (2 × level), the
// bound of the denominators of fractional roots.
int DenominatorRange(int level);

// The coefficients a, b, c of ax² + bx + c = 0.
struct CoefficientTriple {
  float a = 0;
  float b = 0;
  float c = 0;
};

// The monic quadratic with the roots p and q: a = 1, b = −(p + q), c = p × q.
CoefficientTriple QuadraticFromRoots(const float& p, const float& q);

// The monic quadratic with the roots re ± |im|·i: a = 1, b = re × (−2),
// c = re × re + im × im.
CoefficientTriple QuadraticFromComplexRoots(const float& re, const float& im);

// The roots of one problem, r(k,1..4), indexed 1 to 4 (entry 0 unused):
// - whole and integer roots: the first root, the second root;
// - fractional roots: num1 (positive), den1 (positive), num2 (signed),
//   den2 (signed), the roots being num1/den1 and num2/den2, unreduced;
// - complex roots: re (signed), im (signed), the roots being re ± |im|·i.
using RootRecord = std::array<float, 5>;

// One problem a·x² + b·x + c = 0 with its roots. All values are whole.
struct QuadraticProblem {
  float a = 0;
  float b = 0;
  float c = 0;
  RootRecord r{};
};

// The problems of one worksheet; problem k is entry k − 1.
using QuadraticProblemTable = std::vector<QuadraticProblem>;

// The value pools of one worksheet, indexed 1 to 100 (entry 0 unused).
struct QuadraticPools {
  std::array<float, 101> RootPool1{};
  std::array<float, 101> RootPool2{};
  // Filled for fractional roots only.
  std::array<int16_t, 101> DenominatorPool1{};
  std::array<int16_t, 101> DenominatorPool2{};
};

// Fills the pools: for i = 1 to 100, RootPool1 and RootPool2 from
// 1..ValueRange, then (fractional roots only) DenominatorPool1 and
// DenominatorPool2 from 1..DenominatorRange.
QuadraticPools FillQuadraticPools(RandomSource& random, QuadraticRootType root_type, int level);

// The `count` problems of a worksheet, `progress` called after each. Every
// problem is built from its roots, picked from freshly filled pools; no draw
// is ever rejected.
//
// `accept`, when given, may refuse a drawn problem, which is then drawn
// again from the same pools (without it, nothing is ever redrawn).
using QuadraticFilter = std::function<bool(const QuadraticProblem&)>;
QuadraticProblemTable GenerateQuadraticWorksheet(RandomSource& random, QuadraticRootType root_type,
                                                 int level, int count, const ProgressFn& progress,
                                                 const QuadraticFilter& accept = {});

// The sample problem shown on the options screen, with its roots:
// - whole and integer roots: root1 = p, root2 = q;
// - fractional roots: the roots u/s and v/t, unreduced
//   (root1 = u, root1_denominator = s, root2 = v, root2_denominator = t);
// - complex roots: root1 = re, root2 = im.
struct QuadraticSample {
  int a = 0;
  int b = 0;
  int c = 0;
  int root1 = 0;
  int root1_denominator = 1;
  int root2 = 0;
  int root2_denominator = 1;
};

// Draws the sample problem of a root type and level, directly with
// RandomInt (not from pools).
QuadraticSample DrawQuadraticSample(RandomSource& random, QuadraticRootType root_type, int level);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_GENERATOR_H_
