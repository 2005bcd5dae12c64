/*
 * Draws linear inequality problems backwards from their answers, then explains them and works out
 * the answers that typical mistakes lead to. The solution set is drawn first and the statement is
 * built around it, so the key comes from the draw and not from a solver. Steps, ApplyMistake and
 * the helpers under them read the statement tree back. Its shape picks the path: a relation with
 * two children is a single inequality, one with three is a chain, and a list is two inequalities
 * joined by "or". A new statement shape therefore needs a branch in drawing, steps and mistakes
 * alike.
 */
#include "worksheets/inequality/inequality_kind.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "services/number_text.h"
#include "worksheets/distinct_draws.h"
#include "worksheets/kind_draws.h"
#include "worksheets/linear_sides.h"
#include "worksheets/math/interval_sets.h"

namespace vordane {
namespace {

// root_type counts from 1 and must be 1 to 3, since it indexes the table directly. The order has
// to match root_types in info().
ValueType TypeOf(int root_type) {
  constexpr ValueType kTypes[] = {ValueType::kWhole, ValueType::kInteger, ValueType::kFractional};
  return kTypes[root_type - 1];
}

Rational R(int64_t n) { return Rational::Of(n); }

// Limits the single draws, not what is made from them: in level 3 the number before the
// parentheses is a sum of two draws, so d = 5 and net = 9 give 14.
constexpr int64_t kCoefficients = 9;
constexpr int64_t kNumbers = 12;

int64_t Range(int level) { return level <= 2 ? 10 : 12; }

// A coefficient of x at least 2 in size, with the sign asked (0: either),
// that keeps the numbers whole for a boundary of that denominator.
int64_t DrawCoefficient(RandomSource& random, const Rational& boundary, int sign) {
  // A multiple of the denominator makes k times the boundary whole. For 3/4, d is 4 and most is 2,
  // so k is 4 or 8 in size, and 4 · 3/4 = 3.
  const int64_t d = boundary.denominator;
  // The floor of 1 keeps the draw possible for a denominator above kCoefficients; k is then the
  // denominator itself.
  const int64_t most = std::max<int64_t>(1, kCoefficients / d);
  for (;;) {
    int64_t k = d * DrawBetween(random, 1, most);
    if (sign < 0 || (sign == 0 && OneIn(random, 2))) k = -k;
    // Only a whole boundary can fail here, by drawing 1. Its most is 9, so another draw can
    // succeed and the loop ends.
    if (std::llabs(k) >= 2) return k;
  }
}

Relation DrawRelation(RandomSource& random) {
  constexpr Relation kRelations[] = {Relation::kLess, Relation::kLessOrEqual, Relation::kGreater,
                                     Relation::kGreaterOrEqual};
  return kRelations[RandomInt(random, 4) - 1];
}

bool Strict(Relation relation) {
  return relation == Relation::kLess || relation == Relation::kGreater;
}

// The solution set of x `relation` p.
Interval HalfLine(Relation relation, const Rational& p) {
  // The end left unset means unbounded on that side, so an Interval with neither end set is the
  // whole number line; SingleSet and EitherMistake rely on that.
  Interval interval;
  if (relation == Relation::kLess || relation == Relation::kLessOrEqual) {
    interval.upper = Number::Exact(p);
    interval.upper_closed = !Strict(relation);
  } else {
    interval.lower = Number::Exact(p);
    interval.lower_closed = !Strict(relation);
  }
  return interval;
}

// One inequality whose solutions are x `final` p, written as
// side relation number: ax + b < c (levels 1 and 2) or
// a(x + b) + c < dx + e (level 3).
Node OneInequality(RandomSource& random, int level, Relation final, const Rational& p) {
  if (level <= 2) {
    const int64_t a = DrawCoefficient(random, p, level == 1 ? 1 : -1);
    const int64_t b = DrawSigned(random, kNumbers);
    // The right side is computed from the boundary, so p solves the equation exactly. With a = -3,
    // b = 5 and p = -4, c is 12 + 5 = 17.
    const Rational c = R(a) * p + R(b);
    // Solving divides by a, which turns the sign when a is negative, so the sign is turned
    // beforehand here. For x ≤ -4 and a = -3 the statement reads -3x + 5 ≥ 17.
    const Relation written = a > 0 ? final : Flipped(final);
    return RelationNode(SideNode({UnknownPiece(R(a)), NumberPiece(R(b))}), written, NumberNode(c));
  }
  // net is the coefficient left once the x terms are collected on the left. It is drawn first
  // because it alone decides whether the sign turns and whether e is whole.
  const int64_t net = DrawCoefficient(random, p, 0);
  int64_t d = 0;
  // Redraws until a = d + net is at least 2 in size, so that the parentheses have a multiplier
  // worth distributing and do not vanish with a = 0.
  do d = DrawSigned(random, kCoefficients);
  while (std::llabs(d + net) < 2);
  const int64_t a = d + net;
  const int64_t b = DrawSigned(random, kNumbers);
  const int64_t c = DrawSigned(random, kNumbers);
  // From a(x + b) + c = dx + e at x = p, where a - d is net. With net = -3, d = 5, b = -3, c = 1
  // and p = -3: a = 2 and e = 9 + (-6 + 1) = 4, which gives 2(x - 3) + 1 against 5x + 4.
  const Rational e = R(net) * p + R(a * b + c);
  const Relation written = net > 0 ? final : Flipped(final);
  return RelationNode(SideNode({GroupPiece(R(a), R(b)), NumberPiece(R(c))}), written,
                      SideNode({UnknownPiece(R(d)), NumberPiece(e)}));
}

MathProblem DrawProblem(RandomSource& random, const JobOptions& options) {
  // The problem depends on the order in which random is read, so moving or adding a draw changes
  // the problems that the same random sequence gives.
  const ValueType type = TypeOf(options.root_type);
  const int64_t range = Range(options.level);
  MathProblem problem;
  problem.answer.form = AnswerForm::kSolutionSet;
  if (options.level <= 3) {
    const Relation final = DrawRelation(random);
    const Rational p = DrawValue(random, type, range, 5);
    problem.statement = OneInequality(random, options.level, final, p);
    problem.answer.intervals = {HalfLine(final, p)};
    return problem;
  }
  // Two boundaries p < q.
  Rational p, q;
  // Both are redrawn together until p is strictly below q. Equal boundaries would leave a chain
  // with one solution or none, and the "or" problems need a gap between their two rays.
  do {
    p = DrawValue(random, type, range, 5);
    q = DrawValue(random, type, range, 5);
  } while (!(p < q));
  if (options.level == 4) {
    // p (<|≤) x (<|≤) q, written c1 (<|≤) ax + b (<|≤) c2.
    const bool lower_closed = OneIn(random, 2);
    const bool upper_closed = OneIn(random, 2);
    // One coefficient multiplies both boundaries, so it must clear both denominators. For 1/2 and
    // 2/3, d is 6 and a is a multiple of 6, giving 3 and 4 when a = 6.
    const int64_t d = CommonDenominator({p, q});
    const int64_t most = std::max<int64_t>(1, kCoefficients / d);
    int64_t a = d * DrawSigned(random, most);
    const int64_t b = DrawSigned(random, kNumbers);
    const auto below = [](bool closed) {
      return closed ? Relation::kLessOrEqual : Relation::kLess;
    };
    const Node middle = SideNode({UnknownPiece(R(a)), NumberPiece(R(b))});
    if (a > 0) {
      problem.statement =
          RelationNode({NumberNode(R(a) * p + R(b)), middle, NumberNode(R(a) * q + R(b))},
                       {below(lower_closed), below(upper_closed)});
    } else {
      // With a negative, a·q is the smaller end, so the ends trade places and each takes its own
      // closedness along. For -2 ≤ x < 3 with a = -2 and b = 1 the chain is -5 < -2x + 1 ≤ 5.
      problem.statement =
          RelationNode({NumberNode(R(a) * q + R(b)), middle, NumberNode(R(a) * p + R(b))},
                       {below(upper_closed), below(lower_closed)});
    }
    Interval interval;
    interval.lower = Number::Exact(p);
    interval.lower_closed = lower_closed;
    interval.upper = Number::Exact(q);
    interval.upper_closed = upper_closed;
    problem.answer.intervals = {interval};
    return problem;
  }
  // x (<|≤) p or x (>|≥) q, each written as an inequality of its own.
  const Relation first = OneIn(random, 2) ? Relation::kLess : Relation::kLessOrEqual;
  const Relation second = OneIn(random, 2) ? Relation::kGreater : Relation::kGreaterOrEqual;
  // The drawn 1 or 2 is passed as the level, so each part has a positive or a negative coefficient
  // of its own, and neither has parentheses.
  Node one = OneInequality(random, RandomInt(random, 2), first, p);
  Node two = OneInequality(random, RandomInt(random, 2), second, q);
  problem.statement = ListNode({std::move(one), std::move(two)}, Join::kOr);
  // Listed from left to right. As p < q, the two rays share no number, so they stay two intervals.
  problem.answer.intervals = {HalfLine(first, p), HalfLine(second, q)};
  return problem;
}

// The steps of one inequality side relation side, or nullopt when it is
// not one this kind writes.
std::optional<LinearSolution> SolveOne(const Node& relation) {
  if (relation.kind != NodeKind::kRelation || relation.children.size() != 2) return std::nullopt;
  const auto left = SideOf(relation.children[0]);
  const auto right = SideOf(relation.children[1]);
  if (!left || !right) return std::nullopt;
  // The sides are handed over as written, not summed up, so that the solver can show the work on
  // parentheses and on both sides.
  return SolveLinear(*left, relation.relations[0], *right);
}

// The chain c1 < ax + b ≤ c2: the number taken from all three parts, the
// division by a (turning both signs when a is negative), and the chain
// read from its smaller end.
std::vector<Step> ChainSteps(const Node& chain) {
  // An empty result means that the chain is not of the expected form; Steps then shows only the
  // answer.
  const auto middle = SideOf(chain.children[1]);
  if (!middle || chain.children[0].kind != NodeKind::kNumber ||
      chain.children[2].kind != NodeKind::kNumber) {
    return {};
  }
  const LinearForm form = FormOf(*middle);
  Rational low = chain.children[0].number.value;
  Rational high = chain.children[2].number.value;
  Relation r1 = chain.relations[0];
  Relation r2 = chain.relations[1];
  // Relate joins two parts; the third, with its relation, goes into the equation's list of further
  // parts.
  const auto chained = [](Node a, Relation first, Node b, Relation second, Node c) {
    TreeEquation e = Relate(std::move(a), first, std::move(b));
    e.more.emplace_back(second, std::move(c));
    return e;
  };
  std::vector<Step> steps;
  // With no constant there is nothing to take away, and a step "subtract 0" would only repeat the
  // statement.
  if (!form.constant.is_zero()) {
    const Rational b = form.constant;
    // low and high are overwritten at each stage, so the division below starts from the chain this
    // step ends with.
    low = low - b;
    high = high - b;
    steps.push_back(EquationsStep(
        b.is_negative() ? StepWords(N_("add %s to all three parts"), {StepNumber(b.Abs())})
                        : StepWords(N_("subtract %s from all three parts"), {StepNumber(b)}),
        {chained(NumberNode(low), r1, UnknownTerm(Variable::kX, form.x), r2, NumberNode(high))}));
  }
  const Rational a = form.x;
  const Node x = VariableNode(Variable::kX);
  // The chain already has x alone in the middle, either as written or after the step above.
  if (a == Rational::Of(1)) return steps;
  low = low / a;
  high = high / a;
  // After dividing, low holds the larger number. From -5 < -2x + 1 ≤ 5 come -6 < -2x ≤ 4 and then
  // 3 > x ≥ -2.
  if (a.is_negative()) {
    steps.push_back(
        EquationsStep(StepWords(N_("divide all three parts by %s; dividing by a negative number "
                                   "turns both signs"),
                                {StepNumber(a)}),
                      {chained(NumberNode(low), Flipped(r1), x, Flipped(r2), NumberNode(high))}));
    // Reversing the parts brings back the original relations in swapped order: 3 > x ≥ -2 becomes
    // -2 ≤ x < 3.
    steps.push_back(EquationsStep(StepWords(N_("read it from the smaller end")),
                                  {chained(NumberNode(high), r2, x, r1, NumberNode(low))}));
  } else {
    steps.push_back(EquationsStep(StepWords(N_("divide all three parts by %s"), {StepNumber(a)}),
                                  {chained(NumberNode(low), r1, x, r2, NumberNode(high))}));
  }
  return steps;
}

// Each inequality of "one or two" solved in turn, the other standing
// beside it.
std::vector<Step> EitherSteps(const Node& either) {
  // Holds both inequalities as they stand now. Each step replaces one entry and shows the pair, so
  // the second stays as written while the first is worked, and the first stays solved while the
  // second is.
  std::vector<TreeEquation> current;
  std::vector<LinearSolution> solutions;
  for (const Node& part : either.children) {
    const auto solution = SolveOne(part);
    // One part that cannot be solved drops the steps of both, as a step has to show the pair.
    if (!solution) return {};
    solutions.push_back(*solution);
    current.push_back(Relate(part.children[0], part.relations[0], part.children[1]));
  }
  // TRANSLATORS: %s is what a step does to the first (or second) of two
  // inequalities, "in the first inequality, subtract 3 from both sides".
  constexpr Message kWhich[] = {N_("in the first inequality, %s"),
                                N_("in the second inequality, %s")};
  std::vector<Step> steps;
  // The bound of 2 matches the two entries of kWhich.
  for (size_t i = 0; i < solutions.size() && i < 2; ++i) {
    for (const Step& step : solutions[i].steps) {
      current[i] = step.equations[0];
      steps.push_back(EquationsStep(StepWords(kWhich[i], {step.words}), current));
    }
  }
  return steps;
}

// The mistakes of inequalities, in the order a multiple-choice problem
// offers them.
enum InequalityMistake {
  // These values index kInequalityMistakes and are what ApplyMistake's index is compared with, so
  // both lists must be changed together and keep the same order.
  kNotTurned,
  kTurnedNeedlessly,
  kEndsSwapped,
  kMovedNumber,
  kMiddleOnly,
  kFirstTermOnly,
  kAndForOr,
};
constexpr Mistake kInequalityMistakes[] = {
    // TRANSLATORS: a mistake students make: its short name (in the key's
    // table of what each wrong choice stands for) and what the student did
    // (in the key and a quiz's feedback).
    {NC_("mistake", "sign not turned"),
     N_("Did not turn the sign when dividing by a negative number")},
    {NC_("mistake", "sign turned needlessly"),
     N_("Turned the sign although the number divided by was positive")},
    {NC_("mistake", "open and closed ends swapped"),
     N_("Took < for \u2264 and \u2264 for <: each end open where "
        "it is closed and closed where it is open")},
    {NC_("mistake", "moved the number without its sign"),
     N_("Moved the number to the other side without changing its sign")},
    {NC_("mistake", "number taken from the middle only"),
     N_("Took the number from the middle part only, not from both ends")},
    {NC_("mistake", "distributed to the first term only"),
     N_("Multiplied only the first term in parentheses: k(x + b) as kx + b")},
    {NC_("mistake", "and for or"),
     N_("Read \u201cor\u201d as \u201cand\u201d: kept only the numbers that solve "
        "both inequalities")},
};

// When the sign turns on dividing by the coefficient of x.
enum class Turn { kWhenNegative, kNever, kAlways };

bool Turned(Turn turn, const Rational& divisor) {
  return turn == Turn::kAlways || (turn == Turn::kWhenNegative && divisor.is_negative());
}

// One inequality px + q relation rx + s, read back.
struct Single {
  // Both views are needed: the sides as written still show the parentheses that kFirstTermOnly
  // works on, while the other mistakes need only the collected forms.
  Side left, right;
  Relation relation = Relation::kLess;
  LinearForm l, r;
};

std::optional<Single> SingleOf(const Node& node) {
  if (node.kind != NodeKind::kRelation || node.children.size() != 2) return std::nullopt;
  const auto left = SideOf(node.children[0]);
  const auto right = SideOf(node.children[1]);
  if (!left || !right) return std::nullopt;
  return Single{*left, *right, node.relations[0], FormOf(*left), FormOf(*right)};
}

// The solutions of one inequality, as a student finds them who turns the
// sign as `turn` says and, with `added`, moves the number q across without
// its sign.
std::vector<Interval> SingleSet(const LinearForm& l, Relation relation, const LinearForm& r,
                                Turn turn, bool added) {
  // Collecting x on the left gives n. For 2x - 5 ≤ 5x + 4, n is -3 and the boundary is (4 + 5) /
  // -3 = -3, so x ≥ -3. With `added` it is (4 - 5) / -3 = 1/3.
  const Rational n = l.x - r.x;
  if (n.is_zero()) {
    // x cancels: q relation s holds for every x or for none.
    if (Holds(l.constant, relation, r.constant)) return {Interval{}};
    // An empty list is the empty solution set, unlike the list above with one unbounded interval,
    // which is all numbers.
    return {};
  }
  const Rational boundary = (added ? r.constant + l.constant : r.constant - l.constant) / n;
  return {HalfLine(Turned(turn, n) ? Flipped(relation) : relation, boundary)};
}

// How a chain's ends are worked: b taken from all three parts, added to
// them, or taken from the middle part only.
enum class Shift { kRight, kAdded, kMiddleOnly };

std::vector<Interval> ChainSet(const Node& chain, Turn turn, Shift shift) {
  const auto middle = SideOf(chain.children[1]);
  if (!middle) return {};
  const LinearForm form = FormOf(*middle);
  // The amount added to both ends before dividing. For -5 < -2x + 1 ≤ 5, kRight gives -2 ≤ x < 3,
  // kAdded gives -3 ≤ x < 2, and kMiddleOnly gives -5/2 ≤ x < 5/2. form.x must not be zero;
  // ChainMistake checks that first.
  const Rational by = shift == Shift::kRight   ? form.constant.Negated()
                      : shift == Shift::kAdded ? form.constant
                                               : Rational::Of(0);
  const Rational e1 = (chain.children[0].number.value + by) / form.x;
  const Rational e2 = (chain.children[2].number.value + by) / form.x;
  // Relies on chains being written with < or ≤ only, as DrawProblem does; another relation would
  // count as open.
  const bool closed1 = chain.relations[0] == Relation::kLessOrEqual;
  const bool closed2 = chain.relations[1] == Relation::kLessOrEqual;
  Interval interval;
  // Turning both signs amounts to trading the ends, each with its closedness. A wrong choice puts
  // the larger number below: kNever on -5 < -2x + 1 ≤ 5 asks for x above 3 and at most -2, which
  // no number meets.
  if (Turned(turn, form.x)) {
    interval.lower = Number::Exact(e2);
    interval.lower_closed = closed2;
    interval.upper = Number::Exact(e1);
    interval.upper_closed = closed1;
  } else {
    interval.lower = Number::Exact(e1);
    interval.lower_closed = closed1;
    interval.upper = Number::Exact(e2);
    interval.upper_closed = closed2;
  }
  return NormalIntervals({interval});
}

// Starts from the right answer instead of solving again, so it serves all three statement shapes:
// -2 ≤ x < 3 becomes -2 < x ≤ 3. An unbounded end has nothing to swap.
std::vector<Interval> EndsSwapped(std::vector<Interval> set) {
  for (Interval& i : set) {
    if (i.lower) i.lower_closed = !i.lower_closed;
    if (i.upper) i.upper_closed = !i.upper_closed;
  }
  return NormalIntervals(std::move(set));
}

Answer SetAnswer(std::vector<Interval> set) {
  Answer answer;
  answer.form = AnswerForm::kSolutionSet;
  answer.intervals = NormalIntervals(std::move(set));
  return answer;
}

std::optional<Answer> SingleMistake(const Single& one, size_t index,
                                    const std::vector<Interval>& right) {
  // The sign that matters is that of the collected coefficient, not of the one written on the
  // left: 2(x - 3) + 1 ≤ 5x + 4 is divided by -3. A mistake that cannot arise in the problem gives
  // nullopt, so it does not pass off the right answer as a wrong one.
  const Rational n = one.l.x - one.r.x;
  switch (index) {
    case kNotTurned:
      if (!n.is_negative()) return std::nullopt;
      return SetAnswer(SingleSet(one.l, one.relation, one.r, Turn::kNever, false));
    case kTurnedNeedlessly:
      if (!(Rational::Of(0) < n)) return std::nullopt;
      return SetAnswer(SingleSet(one.l, one.relation, one.r, Turn::kAlways, false));
    case kEndsSwapped:
      return SetAnswer(EndsSwapped(right));
    case kMovedNumber:
      // SingleSet's `added` changes only the sign of the left constant, so with a zero constant
      // the result would be the right answer.
      if (one.l.constant.is_zero()) return std::nullopt;
      return SetAnswer(SingleSet(one.l, one.relation, one.r, Turn::kWhenNegative, true));
    case kFirstTermOnly: {
      const LinearForm l = FormOf(FirstTermOnly(one.left));
      const LinearForm r = FormOf(FirstTermOnly(one.right));
      // Unchanged forms mean that there were no parentheses for the mistake to act on. In 2(x - 3)
      // + 1 ≤ 5x + 4 the left side becomes 2x - 2, and the answer x ≥ -2 instead of x ≥ -3.
      if (l == one.l && r == one.r) return std::nullopt;
      return SetAnswer(SingleSet(l, one.relation, r, Turn::kWhenNegative, false));
    }
    default:
      return std::nullopt;
  }
}

std::optional<Answer> ChainMistake(const Node& chain, size_t index,
                                   const std::vector<Interval>& right) {
  const auto middle = SideOf(chain.children[1]);
  // ChainSet reads the two ends as numbers without looking at their kind, so this has to be
  // settled before it is called.
  if (!middle || chain.children[0].kind != NodeKind::kNumber ||
      chain.children[2].kind != NodeKind::kNumber) {
    return std::nullopt;
  }
  const LinearForm form = FormOf(*middle);
  if (form.x.is_zero()) return std::nullopt;
  switch (index) {
    case kNotTurned:
      if (!form.x.is_negative()) return std::nullopt;
      return SetAnswer(ChainSet(chain, Turn::kNever, Shift::kRight));
    case kTurnedNeedlessly:
      if (form.x.is_negative()) return std::nullopt;
      return SetAnswer(ChainSet(chain, Turn::kAlways, Shift::kRight));
    case kEndsSwapped:
      return SetAnswer(EndsSwapped(right));
    case kMovedNumber:
      if (form.constant.is_zero()) return std::nullopt;
      return SetAnswer(ChainSet(chain, Turn::kWhenNegative, Shift::kAdded));
    case kMiddleOnly:
      if (form.constant.is_zero()) return std::nullopt;
      return SetAnswer(ChainSet(chain, Turn::kWhenNegative, Shift::kMiddleOnly));
    default:
      return std::nullopt;
  }
}

std::optional<Answer> EitherMistake(const Node& either, size_t index,
                                    const std::vector<Interval>& right) {
  std::vector<Single> parts;
  for (const Node& part : either.children) {
    const auto one = SingleOf(part);
    if (!one) return std::nullopt;
    parts.push_back(*one);
  }
  // Each part solved as `turn` and `added` say, then joined by `join`.
  const auto solved = [&](Turn turn, bool added, bool both) {
    // Each start leaves the first part unchanged: all numbers for an intersection, no numbers for
    // a union.
    std::vector<Interval> set = both ? std::vector<Interval>{Interval{}} : std::vector<Interval>{};
    for (const Single& one : parts) {
      const std::vector<Interval> part = SingleSet(one.l, one.relation, one.r, turn, added);
      set = both ? IntersectionOf(set, part) : UnionOf(set, part);
    }
    return SetAnswer(std::move(set));
  };
  // The mistake is made in both parts at once, so it is enough that one part gives room for it;
  // the other then comes out right.
  const auto any = [&](const auto& test) {
    for (const Single& one : parts) {
      if (test(one)) return true;
    }
    return false;
  };
  switch (index) {
    case kNotTurned:
      if (!any([](const Single& one) { return (one.l.x - one.r.x).is_negative(); })) break;
      return solved(Turn::kNever, false, false);
    case kTurnedNeedlessly:
      if (!any([](const Single& one) { return Rational::Of(0) < one.l.x - one.r.x; })) break;
      // The wrong rays may overlap: 2x < 4 or x - 3 > 5 turned needlessly gives x > 2 or x < 8,
      // which is all numbers.
      return solved(Turn::kAlways, false, false);
    case kEndsSwapped:
      return SetAnswer(EndsSwapped(right));
    case kMovedNumber:
      if (!any([](const Single& one) { return !one.l.constant.is_zero(); })) break;
      return solved(Turn::kWhenNegative, true, false);
    case kAndForOr:
      // Both parts are solved rightly and only the joining is wrong. In the problems drawn here
      // the rays lie below p and above q with p < q, so the result is the empty set.
      return solved(Turn::kWhenNegative, false, true);
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::span<const Mistake> InequalityKind::Mistakes() const { return kInequalityMistakes; }

std::optional<Answer> InequalityKind::ApplyMistake(const MathProblem& problem, size_t index) const {
  const Node& statement = problem.statement;
  const std::vector<Interval>& right = problem.answer.intervals;
  // Chains and single inequalities share a node kind, so the number of children tells them apart.
  if (statement.kind == NodeKind::kRelation && statement.children.size() == 3) {
    return ChainMistake(statement, index, right);
  }
  if (statement.kind == NodeKind::kList) return EitherMistake(statement, index, right);
  if (const auto one = SingleOf(statement)) return SingleMistake(*one, index, right);
  return std::nullopt;
}

const KindInfo& InequalityKind::info() const {
  // Positions carry meaning: the levels are numbered from 1 as DrawProblem tests them, with 4 the
  // chain and 5 the "or" pair, and the root types follow TypeOf.
  static const KindInfo kInfo{
      .name = "inequality",
      .words = N_("Linear Inequalities"),
      .root_types = {{"whole", N_("Whole Boundaries")},
                     {"integer", N_("Integer Boundaries")},
                     {"fractional", N_("Fractional Boundaries")}},
      .levels = {"Two steps with a positive coefficient: 3x + 5 < 17.",
                 "Two steps with a negative coefficient, so that dividing turns the sign: "
                 "−3x + 5 ≥ 17.",
                 "Several steps, with parentheses and the unknown on both sides: "
                 "2(x − 3) + 1 ≤ 5x + 4.",
                 "Compound inequalities joined by and: −3 < 2x + 1 ≤ 7.",
                 "Compound inequalities joined by or: 2x < 4 or x − 3 > 5."},
      .directions = N_("Solve each inequality; give the solutions as an inequality and in interval "
                       "notation."),
      .sheet_key = 102,
  };
  return kInfo;
}

const Kind& TheInequalityKind() {
  // Built on the first call and shared by all later ones, so callers hold a reference and do not
  // own it.
  static const InequalityKind kKind;
  return kKind;
}

std::vector<MathProblem> InequalityKind::Generate(RandomSource& random, const JobOptions& options,
                                                  int count) const {
  // Each call of the lambda draws one whole problem, statement and answer together, from the same
  // random source.
  return DrawSheetProblems(count, options.distinct, [&] { return DrawProblem(random, options); });
}

std::vector<Step> InequalityKind::Steps(const MathProblem& problem) const {
  const Node& statement = problem.statement;
  std::vector<Step> steps;
  if (statement.kind == NodeKind::kRelation && statement.children.size() == 3) {
    steps = ChainSteps(statement);
  } else if (statement.kind == NodeKind::kList) {
    steps = EitherSteps(statement);
  } else if (const auto solution = SolveOne(statement)) {
    steps = solution->steps;
  }
  // Taken from the stored answer, not from the last step, so this closing step is present even
  // when the statement gave no steps. Its words are replaced because the solving steps already end
  // with the inequality form.
  Step answer = AnswerStep(problem.answer);
  answer.words = StepWords(N_("in interval notation"));
  steps.push_back(std::move(answer));
  return steps;
}

}  // namespace vordane
