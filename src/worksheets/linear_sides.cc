/*
 * Moves one side of a linear equation in x between a list of pieces and an expression tree, and
 * solves two such sides with worked steps. SideNode writes the tree and SideOf reads it back.
 * GroupOf fixes the shape of a group that InnerOf and PieceOf look for, so these must change
 * together. FormOf collapses a side to one coefficient of x and one constant. SolveLinear works on
 * pieces while groups remain, then on the two collapsed forms, adding to the list of steps as it
 * goes.
 */
#include "worksheets/linear_sides.h"

#include <numeric>
#include <string>
#include <utility>

#include "worksheets/kind_draws.h"
#include "worksheets/math/math_model.h"
#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

const Rational kOne = Rational::Of(1);

Node X() { return VariableNode(Variable::kX); }

// A multiplier of 1 or -1 is not written as a number: with inner -2, k = 1 gives (x - 2), k = -1
// gives -(x - 2) and k = 3 gives 3(x - 2). PieceOf has one case for each of these three shapes.
Node GroupOf(const Rational& k, const Rational& inner) {
  Node group = GroupNode(SumNode({X(), NumberNode(inner)}));
  if (k == kOne) return group;
  if (k == kOne.Negated()) return NegateNode(std::move(group));
  return ProductNode({NumberNode(k), std::move(group)});
}

// x + b read back: the inner sum of a group.
std::optional<Rational> InnerOf(const Node& group) {
  if (group.kind != NodeKind::kGroup) return std::nullopt;
  const Node& sum = group.children[0];
  // The order counts: x first, then the number, as GroupOf writes them. A group holding 2 + x is
  // refused.
  if (sum.kind != NodeKind::kSum || sum.children.size() != 2 ||
      sum.children[0].kind != NodeKind::kVariable || sum.children[1].kind != NodeKind::kNumber) {
    return std::nullopt;
  }
  return sum.children[1].number.value;
}

std::optional<Piece> PieceOf(const Node& node) {
  switch (node.kind) {
    case NodeKind::kNumber:
      return NumberPiece(node.number.value);
    case NodeKind::kGroup:
      if (const auto inner = InnerOf(node)) return GroupPiece(kOne, *inner);
      return std::nullopt;
    case NodeKind::kNegate:
      // A negation that does not hold a readable group leaves the switch and is tried as a plain
      // multiple of x below, as are other products.
      if (const auto inner = InnerOf(node.children[0])) return GroupPiece(kOne.Negated(), *inner);
      break;
    case NodeKind::kProduct:
      if (node.children.size() == 2 && node.children[0].kind == NodeKind::kNumber) {
        if (const auto inner = InnerOf(node.children[1])) {
          return GroupPiece(node.children[0].number.value, *inner);
        }
      }
      break;
    default:
      break;
  }
  const auto form = LinearFormOf(node);
  // A piece must be one term in x, so a form with another unknown or a constant left in it is
  // refused.
  if (!form || !form->y.is_zero() || !form->z.is_zero() || !form->constant.is_zero()) {
    return std::nullopt;
  }
  return UnknownPiece(form->x);
}

bool HasGroup(const Side& side) {
  for (const Piece& p : side) {
    if (p.type == Piece::Type::kGroup) return true;
  }
  return false;
}

// Each group multiplied out, in place: k(x + b) is kx + kb.
Side Distributed(const Side& side) {
  Side out;
  for (const Piece& p : side) {
    if (p.type != Piece::Type::kGroup) {
      out.push_back(p);
      continue;
    }
    // One group becomes two pieces, so 3(x - 2) + 4x turns into 3x - 6 + 4x and still has like
    // terms to combine.
    out.push_back(UnknownPiece(p.k));
    out.push_back(NumberPiece(p.k * p.inner));
  }
  return out;
}

// Whether the side has two terms of a kind to add up.
bool NeedsCombining(const Side& side) {
  // Groups must be multiplied out before this count, since whatever is not an unknown is counted
  // as a number. 3x - 6 + 4x has two unknowns and needs the step; 7x - 6 does not.
  int unknowns = 0;
  int numbers = 0;
  for (const Piece& p : side) {
    if (p.k.is_zero()) return true;
    (p.type == Piece::Type::kUnknown ? unknowns : numbers) += 1;
  }
  return unknowns > 1 || numbers > 1;
}

bool Integral(const LinearForm& form) { return form.x.is_integer() && form.constant.is_integer(); }

}  // namespace

// The multiplier reaches x but not the number: 3(x - 2) becomes 3x - 2, where Distributed gives 3x
// - 6. The result therefore differs in value from the side unless k is 1 or the inner number is 0,
// and it must not stand in for Distributed when solving.
Side FirstTermOnly(const Side& side) {
  Side out;
  for (const Piece& p : side) {
    if (p.type != Piece::Type::kGroup) {
      out.push_back(p);
      continue;
    }
    out.push_back(UnknownPiece(p.k));
    out.push_back(NumberPiece(p.inner));
  }
  return out;
}

Node SideNode(const Side& side) {
  std::vector<Node> parts;
  for (const Piece& p : side) {
    if (p.k.is_zero()) continue;
    switch (p.type) {
      case Piece::Type::kUnknown:
        parts.push_back(UnknownTerm(Variable::kX, p.k));
        break;
      case Piece::Type::kNumber:
        parts.push_back(NumberNode(p.k));
        break;
      case Piece::Type::kGroup:
        parts.push_back(GroupOf(p.k, p.inner));
        break;
    }
  }
  if (parts.empty()) return NumberNode(Rational::Of(0));
  if (parts.size() == 1) return std::move(parts[0]);
  return SumNode(std::move(parts));
}

std::optional<Side> SideOf(const Node& node) {
  Side side;
  if (node.kind == NodeKind::kSum) {
    for (const Node& child : node.children) {
      // One child that cannot be read refuses the whole sum, so a caller gets the complete side or
      // nothing.
      const auto piece = PieceOf(child);
      if (!piece) return std::nullopt;
      side.push_back(*piece);
    }
    return side;
  }
  // SideNode writes a lone piece without a sum around it. The 0 it writes for an empty side comes
  // back as one number piece of 0: the value survives, the list of pieces does not.
  const auto piece = PieceOf(node);
  if (!piece) return std::nullopt;
  side.push_back(*piece);
  return side;
}

// For 3(x - 2) + 4x - 5 the coefficient is 3 + 4 = 7 and the constant is -6 - 5 = -11.
LinearForm FormOf(const Side& side) {
  LinearForm form;
  for (const Piece& p : side) {
    switch (p.type) {
      case Piece::Type::kUnknown:
        form.x = form.x + p.k;
        break;
      case Piece::Type::kNumber:
        form.constant = form.constant + p.k;
        break;
      case Piece::Type::kGroup:
        form.x = form.x + p.k;
        form.constant = form.constant + p.k * p.inner;
        break;
    }
  }
  return form;
}

bool Holds(const Rational& left, Relation relation, const Rational& right) {
  switch (relation) {
    case Relation::kEquals:
    case Relation::kApproximately:
      return left == right;
    case Relation::kLess:
      return left < right;
    case Relation::kLessOrEqual:
      // The two inclusive relations are the negation of the opposite strict one, which is sound
      // because rationals are totally ordered.
      return !(right < left);
    case Relation::kGreater:
      return right < left;
    case Relation::kGreaterOrEqual:
      return !(left < right);
  }
  return false;
}

LinearSolution SolveLinear(const Side& left, Relation relation, const Side& right) {
  LinearSolution solution;
  std::vector<Step>& steps = solution.steps;
  // Steps added here keep the relation as it was given. The division at the end builds its own
  // step because it may turn the sign.
  const auto step = [&](Node words, Node l, Node r) {
    steps.push_back(
        EquationsStep(std::move(words), {Relate(std::move(l), relation, std::move(r))}));
  };
  Side l = left;
  Side r = right;
  if (HasGroup(l) || HasGroup(r)) {
    l = Distributed(l);
    r = Distributed(r);
    step(StepWords(N_("distribute")), SideNode(l), SideNode(r));
  }
  LinearForm lf = FormOf(l);
  LinearForm rf = FormOf(r);
  if (NeedsCombining(l) || NeedsCombining(r)) {
    step(StepWords(N_("combine like terms")), LinearNode(lf), LinearNode(rf));
  }
  if (!Integral(lf) || !Integral(rf)) {
    // All four numbers share one multiplier, so both sides stay balanced: with 6, x/2 + 1/3 = 1
    // becomes 3x + 2 = 6.
    const int64_t m = CommonDenominator({lf.x, lf.constant, rf.x, rf.constant});
    lf = Rational::Of(m) * lf;
    rf = Rational::Of(m) * rf;
    step(StepWords(N_("multiply both sides by %s to clear the fractions"),
                   {StepNumber(Rational::Of(m))}),
         LinearNode(lf), LinearNode(rf));
  }
  if (!rf.x.is_zero()) {
    // The coefficient is copied before it is zeroed because the step's words still name it. 2x + 1
    // = 5x - 8 has c = 5 and becomes -3x + 1 = -8.
    const Rational c = rf.x;
    lf.x = lf.x - c;
    rf.x = Rational::Of(0);
    step(c.is_negative()
             ? StepWords(N_("add %s to both sides"), {UnknownTerm(Variable::kX, c.Abs())})
             : StepWords(N_("subtract %s from both sides"), {UnknownTerm(Variable::kX, c)}),
         LinearNode(lf), LinearNode(rf));
  }
  // This test must come before the division by lf.x. On this path `relation` keeps its default, so
  // a caller must look at `cancelled` first; 2x + 1 < 2x + 5 ends on 1 < 5 with value 5.
  if (lf.x.is_zero()) {
    solution.cancelled = true;
    solution.value = rf.constant;
    return solution;
  }
  if (!lf.constant.is_zero()) {
    const Rational b = lf.constant;
    lf.constant = Rational::Of(0);
    rf.constant = rf.constant - b;
    step(b.is_negative() ? StepWords(N_("add %s to both sides"), {StepNumber(b.Abs())})
                         : StepWords(N_("subtract %s from both sides"), {StepNumber(b)}),
         LinearNode(lf), LinearNode(rf));
  }
  solution.relation = relation;
  solution.value = rf.constant / lf.x;
  // With a coefficient of 1 the statement already reads x relation value, so no step is added.
  if (!(lf.x == kOne)) {
    const Rational a = lf.x;
    Node words = StepWords(N_("divide both sides by %s"), {StepNumber(a)});
    // -2x < 6 becomes x > -3. An equation keeps its sign and the shorter words.
    if (a.is_negative() && relation != Relation::kEquals) {
      words = StepWords(N_("divide both sides by %s; dividing by a negative number turns the sign"),
                        {StepNumber(a)});
      solution.relation = Flipped(relation);
    }
    steps.push_back(EquationsStep(std::move(words),
                                  {Relate(X(), solution.relation, NumberNode(solution.value))}));
  }
  return solution;
}

}  // namespace vordane
