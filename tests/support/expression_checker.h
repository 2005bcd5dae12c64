#ifndef VORDANE_TESTS_SUPPORT_EXPRESSION_CHECKER_H_
#define VORDANE_TESTS_SUPPORT_EXPRESSION_CHECKER_H_

#include <string>
#include <string_view>
#include <vector>

#include "worksheets/math/math_model.h"
#include "worksheets/math/steps.h"

namespace vordane::testing {

// Proves the problems whose answers are expressions, and their worked
// steps, in exact arithmetic of its own: it walks the expression trees
// without the model's operators. With x = u² and y = v² (the unknowns are
// not negative), every expression of these problems is a polynomial in u
// and v whose coefficients are sums of rationals times √k for square-free
// whole numbers k, which are independent over the rationals; so two
// expressions are equal exactly when those coefficients are.
//
// By the kind (its command-line name):
// - factoring: the factors multiply out to the problem; every factor is a
//   number, x, or a primitive polynomial with integer coefficients that
//   does not factor over the integers (degree 1, or degree 2 with a
//   discriminant that is not a square); "prime" only for a problem that is
//   itself such a polynomial;
// - product: the answer equals the problem multiplied out and is in
//   standard form: terms c·x^k, powers strictly descending, none 0;
// - radical: the answer equals the problem, no root holds a square factor
//   (a whole number or a power of an unknown above 1), no denominator holds
//   a root, each term's fraction is in lowest terms and no two terms have
//   the same root.
// Steps: each kIdentity step's sides (all of them, for a chain) are equal,
// its first side being the value the step before ended with (the
// problem's, first); each kArithmetic step's sides are equal numbers, and
// for factoring its pair of numbers has the product and sum of the
// trinomial being factored (mn = ac, m + n = b), or its list of sums shows
// pairs with product ac where no pair of integers with product ac adds up
// to b; the last step is the answer.
std::vector<std::string> CheckExpressionProblem(std::string_view kind,
                                                const vordane::MathProblem& problem,
                                                const std::vector<vordane::Step>& steps);

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_EXPRESSION_CHECKER_H_
