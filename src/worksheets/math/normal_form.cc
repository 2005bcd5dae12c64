/*
 * Reduces a problem to a vector of rationals that is equal for problems counted as the same, and
 * counts the different ones with a set. Each equation fills eight slots, four for each side, and
 * is scaled by its first nonzero slot; a problem's equations are then sorted and joined.
 */
#include "worksheets/math/normal_form.h"

#include <algorithm>
#include <set>

namespace vordane {
namespace {

constexpr size_t kSlots = 8;

std::vector<Rational> EquationForm(const Equation& equation) {
  std::vector<Rational> form(kSlots, Rational::Of(0));
  for (size_t side = 0; side < 2; ++side) {
    const Expression& e = side == 0 ? equation.left : equation.right;
    for (const Term& t : e.terms) {
      // Slots 0 to 3 hold x², x, y and the constant; the right side uses 4 to 7.
      size_t slot = 3;
      if (t.variable == Variable::kX) slot = t.power == 2 ? 0 : 1;
      if (t.variable == Variable::kY) slot = 2;
      Rational& target = form[slot + side * 4];
      target = target + t.coefficient.value;
    }
  }
  const auto first =
      std::find_if(form.begin(), form.end(), [](const Rational& r) { return !r.is_zero(); });
  if (first != form.end()) {
    // A copy, because the loop overwrites the slot it came from. 2x + 4 = 6 has 2, 4 and 6 in
    // slots 1, 3 and 7, which become 1, 2 and 3.
    const Rational divisor = *first;
    for (Rational& r : form) r = r / divisor;
  }
  return form;
}

}  // namespace

NormalForm NormalFormOf(const MathProblem& problem) {
  std::vector<std::vector<Rational>> equations;
  for (const Equation& e : problem.equations) equations.push_back(EquationForm(e));
  // Sorting comes after scaling, so neither the order nor the factor of an equation affects the
  // result.
  std::sort(equations.begin(), equations.end());
  NormalForm form;
  for (const std::vector<Rational>& e : equations) form.insert(form.end(), e.begin(), e.end());
  return form;
}

int DistinctProblemCount(const std::vector<MathProblem>& problems) {
  std::set<NormalForm> forms;
  for (const MathProblem& p : problems) forms.insert(NormalFormOf(p));
  return static_cast<int>(forms.size());
}

}  // namespace vordane
