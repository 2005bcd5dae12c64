/*
 * Evaluates the expression trees of a worked solution into exact polynomials and compares them
 * with the problem's answer. An equation becomes the polynomial left − right, so "holds" means it
 * is 0 at the solution, and "both sides are equal" means it has no terms at all. Evaluator
 * produces a list of polynomials, one for each choice of ±, and StepChecker runs over those lists
 * with a test chosen by the step's role. Both write to one fault list, which is the result. The
 * answer and the problem's polynomial are set up before the first step, since the tests read them.
 */
#include "tests/support/step_checker.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "tests/support/model_checker.h"
#include "worksheets/math/plain_text.h"

namespace vordane::testing {
namespace {

using vordane::Node;
using vordane::NodeKind;
using vordane::StepRole;
using vordane::Variable;

// A polynomial in x and y with Gaussian coefficients, by (power of x,
// power of y); no zero coefficient is kept.
using Monomial = std::pair<int, int>;
using Polynomial = std::map<Monomial, Gaussian>;

// Both parts must be 0: 0 + 3i is not zero, though its real part is.
bool IsZero(const Gaussian& g) { return g.re == Rational(0) && g.im == Rational(0); }

// The number 0 becomes the empty map, not a stored 0, so that equal polynomials are equal maps and
// empty() means zero.
Polynomial Constant(Gaussian value) {
  Polynomial p;
  if (!IsZero(value)) p[{0, 0}] = value;
  return p;
}

// Works on a copy of `a`. A monomial missing from it starts at 0, and one that cancels is erased:
// 2x + 3 less 2x leaves {3}. A zero coefficient in `b` is dropped in the same way, so callers may
// pass one in.
Polynomial Add(const Polynomial& a, const Polynomial& b, bool subtract = false) {
  Polynomial sum = a;
  for (const auto& [m, c] : b) {
    Gaussian& target = sum[m];
    target = subtract ? target - c : target + c;
    if (IsZero(target)) sum.erase(m);
  }
  return sum;
}

// Adds the products of the terms one at a time, so like terms merge and cancel: (x + 1)(x − 1)
// gathers −1, x, −x and x², and ends as x² − 1. A factor of 0 has no terms, so the product is
// empty.
Polynomial Multiply(const Polynomial& a, const Polynomial& b) {
  Polynomial product;
  for (const auto& [ma, ca] : a) {
    for (const auto& [mb, cb] : b) {
      product = Add(product, Polynomial{{{ma.first + mb.first, ma.second + mb.second}, ca * cb}});
    }
  }
  return product;
}

// Looks up without operator[], which would insert a zero term; a missing monomial reads as 0.
Gaussian Coefficient(const Polynomial& p, Monomial m) {
  const auto it = p.find(m);
  return it == p.end() ? Gaussian{} : it->second;
}

// The empty polynomial counts as a constant, being 0. Callers that need a nonzero number must test
// empty() as well.
bool IsConstant(const Polynomial& p) { return p.empty() || (p.size() == 1 && p.count({0, 0})); }

// The integer square root of n ≥ 0, if n is a square.
std::optional<int64_t> SquareRoot(int64_t n) {
  // Stops at the largest r with r² ≤ n: 49 gives 7, while 12 stops at 3, and 9 ≠ 12 means no root.
  int64_t r = 0;
  while ((r + 1) * (r + 1) <= n) ++r;
  if (r * r != n) return std::nullopt;
  return r;
}

// Works by recursion on the tree. An empty list means that no value could be worked out, and it
// spreads upwards, because a parent that loops over an empty child list gathers nothing. The fault
// list belongs to the caller and must outlive the evaluator.
class Evaluator {
 public:
  explicit Evaluator(std::vector<std::string>& faults) : faults_(faults) {}

  // The node's value for each choice of ±.
  std::vector<Polynomial> Evaluate(const Node& node) {
    switch (node.kind) {
      case NodeKind::kNumber:
        return {Constant({WrittenValue(node.number), 0})};
      case NodeKind::kVariable:
        if (node.variable == Variable::kX) return {Polynomial{{{1, 0}, {1, 0}}}};
        if (node.variable == Variable::kY) return {Polynomial{{{0, 1}, {1, 0}}}};
        faults_.push_back("a variable node without a variable");
        return {};
      case NodeKind::kImaginary:
        return {Constant({0, 1})};
      case NodeKind::kSum:
      case NodeKind::kProduct: {
        // Starts from the neutral value, 0 for a sum and 1 for a product, and combines each
        // child's values with all those so far. For x + (3 ± 2) the list goes from {0} to {x} to
        // {x + 5, x + 1}.
        std::vector<Polynomial> values = {Constant({node.kind == NodeKind::kSum ? 0 : 1, 0})};
        for (const Node& child : node.children) {
          std::vector<Polynomial> next;
          for (const Polynomial& a : values) {
            for (const Polynomial& b : Evaluate(child)) {
              next.push_back(node.kind == NodeKind::kSum ? Add(a, b) : Multiply(a, b));
            }
          }
          values = std::move(next);
        }
        return values;
      }
      case NodeKind::kFraction: {
        if (!Arity(node, 2)) return {};
        std::vector<Polynomial> values;
        for (const Polynomial& n : Evaluate(node.children[0])) {
          for (const Polynomial& d : Evaluate(node.children[1])) {
            // A zero divisor is an empty polynomial, which passes IsConstant, so it is tested for
            // separately; at() below would throw on it.
            if (!IsConstant(d) || d.empty()) {
              faults_.push_back("a denominator that is 0 or not a number");
              continue;
            }
            const Gaussian divisor = d.at({0, 0});
            Polynomial quotient;
            for (const auto& [m, c] : n) quotient[m] = c / divisor;
            values.push_back(quotient);
          }
        }
        return values;
      }
      case NodeKind::kPower: {
        if (!Arity(node, 1) || node.exponent < 0) return {};
        std::vector<Polynomial> values;
        for (const Polynomial& base : Evaluate(node.children[0])) {
          // Starting from 1 makes an exponent of 0 give 1. Each base value is raised on its own,
          // so (3 ± 2)² gives 25 and 1, with no mixed product of 5 and 1.
          Polynomial value = Constant({1, 0});
          for (int i = 0; i < node.exponent; ++i) value = Multiply(value, base);
          values.push_back(value);
        }
        return values;
      }
      case NodeKind::kSquareRoot: {
        if (!Arity(node, 1)) return {};
        std::vector<Polynomial> values;
        for (const Polynomial& radicand : Evaluate(node.children[0])) {
          const Gaussian r = Coefficient(radicand, {0, 0});
          if (!IsConstant(radicand) || !(r.im == Rational(0))) {
            faults_.push_back("√ of something that is not a real number");
            continue;
          }
          // The root is taken of the size and the sign is put back as i: for −9/4 the roots 3 and
          // 2 give 3/2, and the value is 3/2 i. Only the root that is not negative is given; the
          // other one comes from a ± in the tree.
          const Rational magnitude = Abs(r.re);
          const auto n = SquareRoot(magnitude.numerator());
          const auto d = SquareRoot(magnitude.denominator());
          if (!n || !d) {
            faults_.push_back("√ of " + r.re.ToString() + ", not a square");
            continue;
          }
          const Rational root(*n, *d);
          values.push_back(Constant(r.re < Rational(0) ? Gaussian{0, root} : Gaussian{root, 0}));
        }
        return values;
      }
      case NodeKind::kPlusMinus: {
        if (!Arity(node, 2)) return {};
        std::vector<Polynomial> values;
        for (const Polynomial& a : Evaluate(node.children[0])) {
          for (const Polynomial& b : Evaluate(node.children[1])) {
            // Each pair gives two values, the sum first: 3 ± 2 gives 5, then 1. Two ± signs in one
            // tree vary independently and give four values.
            values.push_back(Add(a, b));
            values.push_back(Add(a, b, true));
          }
        }
        return values;
      }
      case NodeKind::kNegate: {
        if (!Arity(node, 1)) return {};
        std::vector<Polynomial> values;
        for (const Polynomial& a : Evaluate(node.children[0])) values.push_back(Add({}, a, true));
        return values;
      }
      case NodeKind::kGroup:
        if (!Arity(node, 1)) return {};
        return Evaluate(node.children[0]);
      default:
        // The steps of these kinds write no other node.
        faults_.push_back("a node this checker does not read");
        return {};
    }
  }

 private:
  // Guards the indexing of children: callers return an empty list when this is false, before they
  // touch children[0] or children[1].
  bool Arity(const Node& node, size_t n) {
    if (node.children.size() == n) return true;
    faults_.push_back("a node with " + std::to_string(node.children.size()) + " children");
    return false;
  }

  std::vector<std::string>& faults_;
};

// Serves one problem and its steps, both held by reference, so they must outlive it. `step_`
// counts from 1 and must be set before Fault is called, which uses it to find the step's text.
class StepChecker {
 public:
  StepChecker(const vordane::MathProblem& problem, const std::vector<vordane::Step>& steps)
      : problem_(problem), steps_(steps), evaluator_(faults_) {}

  std::vector<std::string> Run() {
    if (steps_.empty()) {
      faults_.push_back("no steps");
      return faults_;
    }
    system_ = problem_.answer.form == vordane::AnswerForm::kPair;
    solutions_ = AnswerValues(problem_.answer);
    if (!system_) {
      // The problem's own equation, left − right, read term by term.
      const std::vector<Rational> c = Coefficients(problem_.equations[0]);
      // The order matches the coefficients: indices 0 to 3 are x², x, y and the constant on the
      // left side, 4 to 7 the same on the right. For 2x + 3 = 7 the loop builds 2x + 3 − 7 = 2x −
      // 4. Zero coefficients vanish in Add.
      const Monomial monomials[] = {{2, 0}, {1, 0}, {0, 1}, {0, 0}};
      for (size_t i = 0; i < 4; ++i) {
        problem_polynomial_ = Add(problem_polynomial_, Polynomial{{monomials[i], {c[i], 0}}});
        problem_polynomial_ =
            Add(problem_polynomial_, Polynomial{{monomials[i], {c[i + 4], 0}}}, true);
      }
    }
    for (size_t i = 0; i < steps_.size(); ++i) {
      step_ = i + 1;
      Check(steps_[i]);
    }
    return faults_;
  }

 private:
  void Fault(const std::string& what) {
    faults_.push_back("step " + std::to_string(step_) + " (" +
                      vordane::PlainText(steps_[step_ - 1]) + "): " + what);
  }

  // left − right for each choice of ±.
  std::vector<Polynomial> Sides(const vordane::TreeEquation& e) {
    // Pairs every value of the left side with every value of the right: x = 3 ± 2 gives x − 5 and
    // x − 1.
    std::vector<Polynomial> values;
    for (const Polynomial& l : evaluator_.Evaluate(e.left)) {
      for (const Polynomial& r : evaluator_.Evaluate(e.right)) values.push_back(Add(l, r, true));
    }
    return values;
  }

  static Gaussian At(const Polynomial& p, Gaussian x, Gaussian y) {
    Gaussian value;
    for (const auto& [m, c] : p) {
      Gaussian term = c;
      for (int i = 0; i < m.first; ++i) term = term * x;
      for (int i = 0; i < m.second; ++i) term = term * y;
      value = value + term;
    }
    return value;
  }

  void Check(const vordane::Step& step) {
    if (step.equations.empty()) {
      Fault("no equation");
      return;
    }
    switch (step.role) {
      case StepRole::kEquivalent:
        system_ ? CheckSystemEquivalent(step) : CheckEquivalent(step);
        break;
      case StepRole::kFactorisation: {
        CheckEquivalent(step);
        const vordane::TreeEquation& e = step.equations[0];
        const bool product =
            e.left.kind == NodeKind::kProduct ||
            (e.left.kind == NodeKind::kNegate && e.left.children.at(0).kind == NodeKind::kProduct);
        const std::vector<Polynomial> left = evaluator_.Evaluate(e.left);
        const std::vector<Polynomial> right = evaluator_.Evaluate(e.right);
        // Stricter than equivalence, which lets a constant multiple pass: for x² − 5x + 6, the
        // step 2(x − 2)(x − 3) = 0 has the right roots but is a fault here. The sizes are tested
        // before the [0] accesses, which need a value to be there.
        if (step.equations.size() != 1 || !product || left.size() != 1 || right.size() != 1 ||
            !right[0].empty() || left[0] != problem_polynomial_) {
          Fault("the factors do not multiply out to the problem");
        }
        break;
      }
      case StepRole::kImplied:
        for (const vordane::TreeEquation& e : step.equations) {
          for (const Polynomial& p : Sides(e)) {
            if (!IsZero(At(p, solutions_[0], system_ ? solutions_[1] : Gaussian{}))) {
              Fault("does not hold at the solution");
            }
            // Without this 0 = 0 would pass, since it holds at any solution.
            if (IsConstant(p)) Fault("no unknown is left");
          }
        }
        break;
      case StepRole::kArithmetic:
        for (const vordane::TreeEquation& e : step.equations) {
          for (const Polynomial& p : Sides(e)) {
            if (!p.empty()) Fault("the two sides differ, or an unknown is in it");
          }
        }
        break;
      case StepRole::kRounded:
        CheckRounded(step);
        break;
      case StepRole::kSlope:
        // The line kind's steps, which the classic kinds never give, are
        // proved by tests/kinds/prove_kinds.py.
        Fault("a slope step in a classic kind's solution");
        break;
      case StepRole::kIdentity:
        // Expression problems have their own checker
        // (tests/support/expression_checker.h).
        Fault("an expression step in an equation's solution");
        break;
    }
  }

  // Single unknown x: the solutions of the alternatives together are the
  // problem's.
  void CheckEquivalent(const vordane::Step& step) {
    if (step.join != vordane::StepJoin::kOr) Fault("alternatives not joined by or");
    // Each equation and each choice of ± is one alternative, so "x = 2 or x = 3" and x = (5 ± 1)/2
    // give the same roots to test.
    std::vector<Polynomial> branches;
    for (const vordane::TreeEquation& e : step.equations) {
      if (e.relation != vordane::Relation::kEquals) Fault("≈ in an exact step");
      for (const Polynomial& p : Sides(e)) branches.push_back(p);
    }
    const int problem_degree = problem_polynomial_.count({2, 0}) ? 2 : 1;
    const Gaussian p2 = Coefficient(problem_polynomial_, {2, 0});
    const Gaussian p1 = Coefficient(problem_polynomial_, {1, 0});
    const Gaussian p0 = Coefficient(problem_polynomial_, {0, 0});
    for (const Polynomial& b : branches) {
      for (const auto& [m, c] : b) {
        if (m.second != 0 || m.first > 2) Fault("a term beyond x²");
      }
      const Gaussian b2 = Coefficient(b, {2, 0}), b1 = Coefficient(b, {1, 0}),
                     b0 = Coefficient(b, {0, 0});
      if (b.empty()) {
        Fault("0 = 0: every x solves it");
      } else if (!IsZero(b2)) {
        // Of degree 2: the problem's polynomial times a number.
        const Gaussian ratio = b2 / (problem_degree == 2 ? p2 : Gaussian{1, 0});
        if (problem_degree != 2 || !(b1 == ratio * p1) || !(b0 == ratio * p0)) {
          Fault("a quadratic that is not the problem's");
        }
      } else if (!IsZero(b1)) {
        // Solves b1·x + b0 = 0: 2x − 6 gives 3. A root outside the problem's solutions is one the
        // step has added.
        const Gaussian root = Gaussian{} - b0 / b1;
        bool found = false;
        for (const Gaussian& s : solutions_) found = found || s == root;
        if (!found) Fault("the solution " + ToString(root) + " is not the problem's");
      }
    }
    // The other direction: the loop above finds added solutions, this one finds lost ones. For x²
    // − 5x + 6, x = 2 alone passes above but is 0 only at 2, so 3 is reported.
    for (const Gaussian& s : solutions_) {
      bool solved = false;
      for (const Polynomial& b : branches) solved = solved || IsZero(At(b, s, {}));
      if (!solved) Fault("loses the solution " + ToString(s));
    }
  }

  // Two unknowns: every equation holds at the solution, and together they
  // have no other.
  void CheckSystemEquivalent(const vordane::Step& step) {
    std::vector<Polynomial> rows;
    for (const vordane::TreeEquation& e : step.equations) {
      if (e.relation != vordane::Relation::kEquals) Fault("≈ in an exact step");
      for (const Polynomial& p : Sides(e)) {
        if (!IsZero(At(p, solutions_[0], solutions_[1]))) Fault("does not hold at the solution");
        for (const auto& [m, c] : p) {
          if (m.first + m.second > 1) Fault("not linear");
        }
        rows.push_back(p);
      }
    }
    bool pinned = false;
    for (size_t i = 0; i < rows.size(); ++i) {
      for (size_t j = i + 1; j < rows.size(); ++j) {
        // Two linear equations meet in one point exactly when this determinant is not 0. For x + y
        // = 5 and x − y = 1 it is −2; for x + y = 5 and 2x + 2y = 10 it is 0. One such pair is
        // enough, as each row is also tested at the solution. A single equation forms no pair and
        // is a fault.
        const Gaussian det = Coefficient(rows[i], {1, 0}) * Coefficient(rows[j], {0, 1}) -
                             Coefficient(rows[i], {0, 1}) * Coefficient(rows[j], {1, 0});
        pinned = pinned || !IsZero(det);
      }
    }
    if (!pinned) Fault("the equations do not pin down one solution");
  }

  void CheckRounded(const vordane::Step& step) {
    const vordane::TreeEquation& e = step.equations[0];
    if (system_ || solutions_.size() != 1 || step.equations.size() != 1 ||
        e.left.kind != NodeKind::kVariable || e.right.kind != NodeKind::kNumber ||
        !e.right.number.is_decimal()) {
      Fault("not x ≈ a decimal");
      return;
    }
    const Rational root = solutions_[0].re;
    // The copy keeps the rest of the written number and changes only its value, so the root is
    // written in the same form as the step's decimal. For the root 2/3 and a step with 0.67, both
    // come to 0.67.
    vordane::Number exact = e.right.number;
    exact.value = vordane::Rational{root.numerator(), root.denominator()};
    const Rational rounded = WrittenValue(exact);
    if (!(rounded == WrittenValue(e.right.number))) {
      Fault("the decimal is not the root " + root.ToString() + " rounded");
    }
    const bool inexact = !(rounded == root);
    // Tests both ways: 2/3 written as 0.67 needs ≈, while 1/4 written as 0.25 needs =.
    if (inexact != (e.relation == vordane::Relation::kApproximately)) {
      Fault("≈ does not stand exactly where the decimal is inexact");
    }
  }

  const vordane::MathProblem& problem_;
  const std::vector<vordane::Step>& steps_;
  // Declared before `evaluator_`, which is constructed with a reference to it; members are
  // initialised in the order of declaration.
  std::vector<std::string> faults_;
  Evaluator evaluator_;
  bool system_ = false;
  std::vector<Gaussian> solutions_;
  // The problem's left side less its right; stays empty for a system, whose tests use only the
  // solution.
  Polynomial problem_polynomial_;
  size_t step_ = 0;
};

}  // namespace

// The faults come back in the order found; an empty list means that none was found.
std::vector<std::string> CheckWorkedSteps(const vordane::MathProblem& problem,
                                          const std::vector<vordane::Step>& steps) {
  return StepChecker(problem, steps).Run();
}

}  // namespace vordane::testing
