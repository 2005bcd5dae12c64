#include "worksheets/math/normal_form.h"

#include <algorithm>
#include <set>

#include "worksheets/math/linear_form.h"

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

// A statement of a tree problem. A relation whose sides are all linear is
// its sides' coefficients (x, y, z, constant each) divided by the size of
// the first that is not 0, so that scaling by a positive number keeps it
// and an inequality keeps its direction, then its relations; any other
// statement is its tree as a row of numbers (AppendTree), its terms and
// factors in any order.
std::vector<Rational> StatementForm(const Node& statement) {
  std::vector<Rational> form;
  if (statement.kind == NodeKind::kRelation) {
    std::vector<Rational> sides;
    bool linear = true;
    for (const Node& side : statement.children) {
      const auto linear_side = LinearFormOf(side);
      if (!linear_side) {
        linear = false;
        break;
      }
      sides.insert(sides.end(),
                   {linear_side->x, linear_side->y, linear_side->z, linear_side->constant});
    }
    if (linear) {
      const auto first =
          std::find_if(sides.begin(), sides.end(), [](const Rational& r) { return !r.is_zero(); });
      if (first != sides.end()) {
        const Rational divisor = first->Abs();
        for (Rational& r : sides) r = r / divisor;
      }
      form.push_back(Rational::Of(1));  // a linear relation
      form.insert(form.end(), sides.begin(), sides.end());
      for (const Relation relation : statement.relations) {
        form.push_back(Rational::Of(static_cast<int64_t>(relation)));
      }
      return form;
    }
  }
  if (statement.kind == NodeKind::kList && statement.join != Join::kPhrase) {
    form.push_back(Rational::Of(2 + static_cast<int64_t>(statement.join)));
    for (const Node& child : statement.children) {
      const std::vector<Rational> part = StatementForm(child);
      form.push_back(Rational::Of(static_cast<int64_t>(part.size())));
      form.insert(form.end(), part.begin(), part.end());
    }
    return form;
  }
  form.push_back(Rational::Of(0));  // as written
  AppendTree(statement, form);
  return form;
}

}  // namespace

NormalForm NormalFormOf(const MathProblem& problem) {
  if (problem.equations.empty()) {
    // What a problem states as data (points, a slope, a line) tells it apart
    // from another of the same words.
    NormalForm form = StatementForm(problem.statement);
    const Given& given = problem.given;
    for (const Point& p : given.points) form.insert(form.end(), {p.x, p.y});
    if (given.slope) form.push_back(*given.slope);
    if (given.line) form.insert(form.end(), {given.line->a, given.line->b, given.line->c});
    form.push_back(Rational::Of(static_cast<int64_t>(given.relation)));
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
