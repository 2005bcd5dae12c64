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
    const Rational divisor = *first;
    for (Rational& r : form) r = r / divisor;
  }
  return form;
}

// A tree as a row of numbers: each node's kind and what it holds, then its
// children, those of a sum or a product in the order of their own rows, so
// that terms or factors written in another order give the same row.
void AppendTree(const Node& node, std::vector<Rational>& form) {
  const auto put = [&form](int64_t n) { form.push_back(Rational::Of(n)); };
  put(static_cast<int64_t>(node.kind));
  switch (node.kind) {
    case NodeKind::kNumber:
      form.push_back(node.number.value);
      put(node.number.places);
      break;
    case NodeKind::kVariable:
      put(static_cast<int64_t>(node.variable));
      break;
    case NodeKind::kPower:
      put(node.exponent);
      break;
    case NodeKind::kInterval:
      put(node.closed_left * 2 + node.closed_right);
      break;
    case NodeKind::kList:
      put(static_cast<int64_t>(node.join));
      break;
    case NodeKind::kWords:
      for (unsigned char c : node.text) put(c);
      break;
    case NodeKind::kRelation:
      for (Relation r : node.relations) put(static_cast<int64_t>(r));
      break;
    default:
      break;
  }
  put(static_cast<int64_t>(node.children.size()));
  if (node.kind != NodeKind::kSum && node.kind != NodeKind::kProduct) {
    for (const Node& child : node.children) AppendTree(child, form);
    return;
  }
  std::vector<std::vector<Rational>> children;
  for (const Node& child : node.children) AppendTree(child, children.emplace_back());
  std::sort(children.begin(), children.end());
  for (const std::vector<Rational>& child : children) {
    form.insert(form.end(), child.begin(), child.end());
  }
}

}  // namespace

NormalForm NormalFormOf(const MathProblem& problem) {
  if (problem.equations.empty()) {
    NormalForm form;
    AppendTree(problem.statement, form);
    return form;
  }
  std::vector<std::vector<Rational>> equations;
  for (const Equation& e : problem.equations) equations.push_back(EquationForm(e));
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
