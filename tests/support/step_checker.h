#ifndef VORDANE_TESTS_SUPPORT_STEP_CHECKER_H_
#define VORDANE_TESTS_SUPPORT_STEP_CHECKER_H_

#include <string>
#include <vector>

#include "worksheets/math/math_model.h"
#include "worksheets/math/steps.h"

namespace vordane::testing {

// Proves every step of a worked solution in exact arithmetic of its own
// (rationals, and Gaussian rationals for i and √ of a negative number),
// walking the expression trees without the model's operators: each side is
// multiplied out into polynomials in x and y, one for each choice of ± .
// By the step's role:
// - kEquivalent: for one unknown, the solutions of the step's equations
//   (alternatives together) are exactly the problem's; for a system, the
//   equations hold at its solution and pin it down alone;
// - kFactorisation: besides, the left side multiplies out to exactly the
//   problem's left side, the right side being 0;
// - kImplied: the equation holds at the system's solution and still has an
//   unknown in it;
// - kArithmetic: no unknown, and both sides are the same number;
// - kRounded: x ≈ d, where d is the problem's exact root rounded half away
//   from zero to d's places, and ≈ stands exactly where they differ.
// The problem's own answer must be right (the model checker proves it).
std::vector<std::string> CheckWorkedSteps(const vordane::MathProblem& problem,
                                          const std::vector<vordane::Step>& steps);

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_STEP_CHECKER_H_
