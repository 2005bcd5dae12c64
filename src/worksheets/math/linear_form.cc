/*
 * Does exact arithmetic on linear expressions in x, y and z, and converts between them and
 * expression trees. LinearFormOf walks a tree recursively, multiplies it out into one set of
 * coefficients, and gives nullopt if a part is not linear. LinearNode goes the other way and
 * leaves out terms of 0. A number node contributes its value alone, so how that number was written
 * is lost on the way through.
 */
#include "worksheets/math/linear_form.h"

#include <utility>
#include <vector>

#include "worksheets/math/math_model.h"

namespace vordane {

LinearForm LinearForm::Of(Variable variable, Rational coefficient) {
  LinearForm form;
  form.SetCoefficient(variable, coefficient);
  return form;
}

Rational LinearForm::Coefficient(Variable variable) const {
  switch (variable) {
    case Variable::kX:
      return x;
    case Variable::kY:
      return y;
    case Variable::kZ:
      return z;
    default:
      return constant;
  }
}

void LinearForm::SetCoefficient(Variable variable, Rational value) {
  switch (variable) {
    case Variable::kX:
      x = value;
      break;
    case Variable::kY:
      y = value;
      break;
    case Variable::kZ:
      z = value;
      break;
    // kM lands here as well as kNone and would overwrite the constant; LinearFormOf turns both
    // away before it calls Of.
    default:
      constant = value;
  }
}

Rational LinearForm::At(Rational at_x, Rational at_y, Rational at_z) const {
  return x * at_x + y * at_y + z * at_z + constant;
}

LinearForm operator+(const LinearForm& a, const LinearForm& b) {
  return LinearForm{a.x + b.x, a.y + b.y, a.z + b.z, a.constant + b.constant};
}

LinearForm operator-(const LinearForm& a, const LinearForm& b) { return a + Rational::Of(-1) * b; }

LinearForm operator*(const Rational& k, const LinearForm& form) {
  return LinearForm{k * form.x, k * form.y, k * form.z, k * form.constant};
}

std::optional<LinearForm> LinearFormOf(const Node& node) {
  switch (node.kind) {
    case NodeKind::kNumber:
      return LinearForm::Constant(node.number.value);
    case NodeKind::kVariable:
      if (node.variable == Variable::kNone || node.variable == Variable::kM) return std::nullopt;
      return LinearForm::Of(node.variable, Rational::Of(1));
    case NodeKind::kGroup:
      return LinearFormOf(node.children[0]);
    case NodeKind::kNegate: {
      const auto inner = LinearFormOf(node.children[0]);
      if (!inner) return std::nullopt;
      return Rational::Of(-1) * *inner;
    }
    case NodeKind::kSum: {
      LinearForm sum;
      for (const Node& child : node.children) {
        const auto part = LinearFormOf(child);
        if (!part) return std::nullopt;
        sum = sum + *part;
      }
      return sum;
    }
    // Numbers gather in factor, and at most one other part is held in rest: 2 · (x + 3) · 5 gives
    // factor 10 and rest x + 3, so 10x + 30.
    case NodeKind::kProduct: {
      Rational factor = Rational::Of(1);
      std::optional<LinearForm> rest;
      for (const Node& child : node.children) {
        const auto part = LinearFormOf(child);
        if (!part) return std::nullopt;
        // Tested on the part multiplied out, not on its shape: x − x counts as the number 0, so (x
        // − x) · y is accepted and gives 0.
        if (part->IsConstant()) {
          factor = factor * part->constant;
        } else if (rest) {
          return std::nullopt;  // a product of two unknowns
        } else {
          rest = part;
        }
      }
      // With no unknown among the factors, rest is empty and 1 stands in for it, which leaves the
      // product of the numbers.
      return factor * rest.value_or(LinearForm::Constant(Rational::Of(1)));
    }
    case NodeKind::kFraction: {
      const auto top = LinearFormOf(node.children[0]);
      const auto bottom = LinearFormOf(node.children[1]);
      // The test for 0 has to come before the division below. (2x + 4)/6 passes and becomes 1/3x +
      // 2/3.
      if (!top || !bottom || !bottom->IsConstant() || bottom->constant.is_zero()) {
        return std::nullopt;
      }
      return (Rational::Of(1) / bottom->constant) * *top;
    }
    default:
      return std::nullopt;
  }
}

Node UnknownTerm(Variable variable, Rational coefficient) {
  return TermNode(Term{Number::Exact(coefficient), variable, 1});
}

Node LinearNode(const LinearForm& form) {
  std::vector<Node> terms;
  for (const Variable v : {Variable::kX, Variable::kY, Variable::kZ}) {
    const Rational c = form.Coefficient(v);
    if (!c.is_zero()) terms.push_back(UnknownTerm(v, c));
  }
  // A constant of 0 is written only when no unknown is left, so the sum is never empty.
  if (!form.constant.is_zero() || terms.empty()) terms.push_back(NumberNode(form.constant));
  if (terms.size() == 1) return std::move(terms[0]);
  return SumNode(std::move(terms));
}

}  // namespace vordane
