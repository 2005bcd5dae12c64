/*
 * Makes equations a|px + q| + c = d by choosing the solutions first and computing the numbers from
 * them, so the answers are exact. Steps and the wrong answers are not stored with a problem: Steps
 * and ApplyMistake read a, p, q and c back from the statement's tree through PartsOf and SideOf.
 * The shapes LeftSide builds must therefore stay the ones PartsOf accepts; otherwise Steps shrinks
 * to the answer alone and ApplyMistake yields nothing.
 */
#include "worksheets/absolute/absolute_kind.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <utility>

#include "services/number_text.h"
#include "worksheets/distinct_draws.h"
#include "worksheets/kind_draws.h"
#include "worksheets/linear_sides.h"

namespace vordane {
namespace {

// root_type counts from 1, in the order of root_types in info(); the two lists must be changed
// together.
ValueType TypeOf(int root_type) {
  constexpr ValueType kTypes[] = {ValueType::kWhole, ValueType::kInteger, ValueType::kFractional};
  return kTypes[root_type - 1];
}

Rational R(int64_t n) { return Rational::Of(n); }

// Bounds for the draws of one level: `root` for the solutions (and for q when there is none),
// `number` for c.
struct Sizes {
  int64_t root;
  int64_t multiplier;  // a of a|…| + c, 0: none
  int64_t number;
};

// One row for each level from 1 to 5; there is no range check, so any other level reads outside
// the table.
Sizes SizesOf(int level) {
  constexpr Sizes kSizes[] = {{10, 0, 0}, {10, 0, 0}, {10, 5, 12}, {12, 5, 12}, {15, 6, 20}};
  return kSizes[level - 1];
}

// Whether the inside is x + b alone (levels 1 and 3), not px + q.
bool PlainInside(int level) { return level == 1 || level == 3; }

// The left side a|inside| + c.
Node LeftSide(const Rational& a, Node inside, const Rational& c) {
  Node absolute = AbsoluteNode(std::move(inside));
  // A multiplier of 1 is left out and -1 becomes a negation, not a product; PartsOf undoes both.
  Node scaled = a == R(1)    ? std::move(absolute)
                : a == R(-1) ? NegateNode(std::move(absolute))
                             : ProductNode({NumberNode(a), std::move(absolute)});
  if (c.is_zero()) return scaled;
  return SumNode({std::move(scaled), NumberNode(c)});
}

// Works backwards from the solutions. For r1 < r2, |px + q| = h has its zero at their midpoint and
// h is p times half their distance. With -2 and 5 these are 3/2 and 7/2; p = 2 then gives |2x - 3|
// = 7.
MathProblem DrawProblem(RandomSource& random, const JobOptions& options) {
  const Sizes s = SizesOf(options.level);
  const ValueType type = TypeOf(options.root_type);
  // With x + b and whole numbers the solutions are whole too, so fractional roots get a
  // coefficient even at levels 1 and 3.
  const bool plain = PlainInside(options.level) && type != ValueType::kFractional;
  // How many solutions: two, and from level 2 on now and then one or none.
  int solutions = 2;
  if (options.level >= 2) {
    const int draw = RandomInt(random, 8);
    if (draw == 1) solutions = 1;
    if (draw == 2) solutions = 0;
  }
  Rational p, q, h;  // |px + q| = h
  MathProblem problem;
  if (solutions == 2) {
    Rational r1, r2;
    int64_t denominator = 1;
    for (;;) {
      r1 = DrawValue(random, type, s.root, 4);
      r2 = DrawValue(random, type, s.root, 4);
      if (r2 < r1) std::swap(r1, r2);
      // Equal roots would make h zero, an equation with one solution under a two-root answer.
      if (r1 == r2) continue;
      denominator = CommonDenominator({(r1 + r2) / R(2), (r2 - r1) / R(2)});
      // Without a coefficient the midpoint and half distance must be whole themselves: 1 and 4 are
      // drawn again (5/2), while 1 and 5 give |x - 3| = 2.
      if (!plain || denominator == 1) break;
    }
    // A multiple of the denominator makes q and h whole. The inner max keeps the range from being
    // empty when the denominator is over 6: 6 / 8 is 0, so k is 8.
    const int64_t k =
        plain ? 1 : denominator * DrawBetween(random, 1, std::max<int64_t>(1, 6 / denominator));
    p = R(k);
    q = p.Negated() * (r1 + r2) / R(2);
    h = p.Abs() * (r2 - r1) / R(2);
    problem.answer.form = AnswerForm::kTwoRoots;
    problem.answer.values = {Number::Exact(r1), Number::Exact(r2)};
  } else if (solutions == 1) {
    // With h = 0 the only solution is where the inside is zero, so q = -pr: r = 3/4 gives k = 4
    // and |4x - 3| = 0.
    const Rational r = DrawValue(random, type, s.root, 4);
    const int64_t k =
        plain ? 1 : r.denominator * DrawBetween(random, 1, std::max<int64_t>(1, 6 / r.denominator));
    p = R(k);
    q = p.Negated() * r;
    h = R(0);
    problem.answer.form = AnswerForm::kRoot;
    problem.answer.values = {Number::Exact(r)};
  } else {
    // A negative h alone rules out solutions, so p and q need not fit any root.
    p = R(plain ? 1 : DrawBetween(random, 1, 6));
    q = R(DrawSigned(random, s.root));
    h = R(-DrawBetween(random, 1, 9));
    problem.answer.form = AnswerForm::kNoSolution;
  }
  const Node inside = SideNode({UnknownPiece(p), NumberPiece(q)});
  Rational a = R(1);
  Rational c = R(0);
  if (s.multiplier > 0) {
    // 1 and -1 are drawn again so that there is always a multiplier to divide by; below level 5
    // its sign is then dropped.
    do a = R(DrawSigned(random, s.multiplier));
    while (a == R(1) || a == R(-1));
    if (options.level < 5 && a.is_negative()) a = a.Negated();
    c = R(DrawSigned(random, s.number));
  }
  // The right side is computed from h, so undoing c and a leads back to it: a = 3, h = 7, c = -4
  // give 3|2x - 3| - 4 = 17.
  problem.statement =
      RelationNode(LeftSide(a, inside, c), Relation::kEquals, NumberNode(a * h + c));
  return problem;
}

// a|inside| + c read back from the left side.
struct Parts {
  // The defaults stand for a multiplier or a number the left side does not write.
  Rational a = Rational::Of(1);
  Node inside;
  Rational c;
};

// The reverse of LeftSide: peels off the added number, then the negation or the factor, and must
// end at an absolute value. 3|2x - 3| - 4 gives a = 3, inside 2x - 3, c = -4. Any other shape
// gives nullopt.
std::optional<Parts> PartsOf(const Node& left) {
  Parts parts;
  const Node* scaled = &left;
  if (left.kind == NodeKind::kSum) {
    if (left.children.size() != 2 || left.children[1].kind != NodeKind::kNumber)
      return std::nullopt;
    parts.c = left.children[1].number.value;
    scaled = &left.children[0];
  }
  const Node* absolute = scaled;
  if (scaled->kind == NodeKind::kNegate) {
    parts.a = R(-1);
    absolute = &scaled->children[0];
  } else if (scaled->kind == NodeKind::kProduct && scaled->children.size() == 2 &&
             scaled->children[0].kind == NodeKind::kNumber) {
    parts.a = scaled->children[0].number.value;
    absolute = &scaled->children[1];
  }
  if (absolute->kind != NodeKind::kAbsolute) return std::nullopt;
  parts.inside = absolute->children[0];
  return parts;
}

// The mistakes of a|px + q| + c = d, in the order a multiple-choice
// problem offers them.
enum AbsoluteMistake {
  // These values are indexes into kAbsoluteMistakes and the cases of ApplyMistake, so the enum and
  // the table must keep the same order.
  kOneCase,
  kSplitFirst,
  kMovedC,
  kInsideSign,
  kNegativeSolved,
  kZeroAsNone,
};
constexpr Mistake kAbsoluteMistakes[] = {
    // TRANSLATORS: a mistake students make: its short name (in the key's
    // table of what each wrong choice stands for) and what the student did
    // (in the key and a quiz's feedback).
    {NC_("mistake", "one case only"),
     N_("Solved only the case where the inside is positive, forgetting the other")},
    {NC_("mistake", "split before isolating"),
     N_("Split into the two cases before taking the absolute value alone: "
        "a|u| + c = d as au + c = d or au + c = \u2212d")},
    {NC_("mistake", "moved c without its sign"),
     N_("Moved the number outside the bars to the other side without changing its sign")},
    {NC_("mistake", "sign inside the bars"), N_("Read |px + q| as |px \u2212 q|")},
    {NC_("mistake", "negative absolute value solved"),
     N_("Solved the two cases although an absolute value is never negative")},
    {NC_("mistake", "|\u2026| = 0 taken as no solution"),
     N_("Took an absolute value equal to 0 for no solution")},
};

// The solutions of x as an answer: none, one, or two in increasing order.
Answer RootsAnswer(std::vector<Rational> roots) {
  Answer answer;
  // std::unique drops only neighbours that are equal, so the sort must come first. The form is
  // chosen after that: two cases giving the same root count as one solution.
  std::sort(roots.begin(), roots.end());
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  answer.form = roots.empty()       ? AnswerForm::kNoSolution
                : roots.size() == 1 ? AnswerForm::kRoot
                                    : AnswerForm::kTwoRoots;
  for (const Rational& root : roots) answer.values.push_back(Number::Exact(root));
  return answer;
}

// The solutions of |px + q| = h.
Answer Solved(const Rational& p, const Rational& q, const Rational& h) {
  // Checked first, since the two cases below would give roots even for a negative h. p must not be
  // zero. For h = 0 both cases give -q / p, which RootsAnswer merges.
  if (h.is_negative()) return RootsAnswer({});
  return RootsAnswer({(h.Negated() - q) / p, (h - q) / p});
}

}  // namespace

std::span<const Mistake> AbsoluteKind::Mistakes() const { return kAbsoluteMistakes; }

// Computes the answer a student making this mistake would reach, or nullopt when the mistake
// cannot arise in this problem. The examples below use 3|2x - 3| - 4 = 17, whose solutions are -2
// and 5 and whose h is 7.
std::optional<Answer> AbsoluteKind::ApplyMistake(const MathProblem& problem, size_t index) const {
  const Node& statement = problem.statement;
  if (statement.kind != NodeKind::kRelation || statement.children.size() != 2 ||
      statement.children[1].kind != NodeKind::kNumber) {
    return std::nullopt;
  }
  const auto parts = PartsOf(statement.children[0]);
  const auto inside = parts ? SideOf(parts->inside) : std::nullopt;
  if (!inside) return std::nullopt;
  // a|px + q| + c = d, and the absolute value alone: |px + q| = h.
  const LinearForm form = FormOf(*inside);
  const Rational p = form.x;
  const Rational q = form.constant;
  const Rational a = parts->a;
  const Rational c = parts->c;
  const Rational d = statement.children[1].number.value;
  // Every case below that computes roots divides by p.
  if (p.is_zero()) return std::nullopt;
  const Rational h = (d - c) / a;
  switch (index) {
    case kOneCase:
      // At h = 0 one case already gives the full solution, and below 0 there is none to forget.
      if (!(R(0) < h)) return std::nullopt;
      return RootsAnswer({(h - q) / p});
    case kSplitFirst:
      if (a == R(1) && c.is_zero()) return std::nullopt;
      // Solves 6x - 9 - 4 = 17 and = -17, giving 5 and -2/3. With a = 1 and c = 0 this would be
      // the correct method, hence the check above.
      return RootsAnswer({(d - c - a * q) / (a * p), (d.Negated() - c - a * q) / (a * p)});
    case kMovedC:
      if (c.is_zero()) return std::nullopt;
      // 17 - 4 in place of 17 + 4: the absolute value becomes 13/3, not 7.
      return Solved(p, q, (d + c) / a);
    case kInsideSign:
      if (q.is_zero() || h.is_negative()) return std::nullopt;
      // |2x + 3| = 7 gives -5 and 2.
      return Solved(p, q.Negated(), h);
    case kNegativeSolved:
      if (!h.is_negative()) return std::nullopt;
      // Goes to RootsAnswer directly because Solved would return no solution: |x + 1| = -4 gives
      // -5 and 3.
      return RootsAnswer({(h - q) / p, (h.Negated() - q) / p});
    case kZeroAsNone:
      if (!h.is_zero()) return std::nullopt;
      return RootsAnswer({});
    default:
      return std::nullopt;
  }
}

// root_types and levels are matched by position with TypeOf and SizesOf, so a new entry needs its
// row there as well.
const KindInfo& AbsoluteKind::info() const {
  static const KindInfo kInfo{
      .name = "absolute",
      .words = N_("Absolute-Value Equations"),
      .root_types = {{"whole", N_("Whole Roots")},
                     {"integer", N_("Integer Roots")},
                     {"fractional", N_("Fractional Roots")}},
      .levels = {"|x + b| = c, always with two solutions.",
                 "|ax + b| = c, now and then with one solution or none.",
                 "a|x + b| + c = d: the absolute value to be taken alone first.",
                 "a|bx + c| + d = e.",
                 "a|bx + c| + d = e with larger numbers and negative multipliers."},
      .directions = N_("Solve each equation."),
      .sheet_key = 103,
  };
  return kInfo;
}

const Kind& TheAbsoluteKind() {
  static const AbsoluteKind kKind;
  return kKind;
}

std::vector<MathProblem> AbsoluteKind::Generate(RandomSource& random, const JobOptions& options,
                                                int count) const {
  return DrawSheetProblems(count, options.distinct, [&] { return DrawProblem(random, options); });
}

std::vector<AnswerSort> AbsoluteKind::OtherAnswers(const JobOptions& options) const {
  // Level 1 has two solutions in every problem; DrawProblem can give none only from level 2 on.
  if (options.level < 2) return {};
  return {AnswerSort::kNoSolution};
}

// Undoes c, then a, keeping `right` as the current right side, and then branches on its sign: 17
// becomes 21, then 7, and the inside is 7 or -7. Each path ends with the answer step, which is the
// only one when the statement cannot be read.
std::vector<Step> AbsoluteKind::Steps(const MathProblem& problem) const {
  const Node& statement = problem.statement;
  Step answer = AnswerStep(problem.answer);
  if (statement.kind != NodeKind::kRelation || statement.children.size() != 2 ||
      statement.children[1].kind != NodeKind::kNumber) {
    return {answer};
  }
  const auto parts = PartsOf(statement.children[0]);
  const auto inside = parts ? SideOf(parts->inside) : std::nullopt;
  if (!inside) return {answer};
  std::vector<Step> steps;
  Rational right = statement.children[1].number.value;
  const Node absolute = AbsoluteNode(parts->inside);
  const auto equals = [](Node l, Node r) {
    return Relate(std::move(l), Relation::kEquals, std::move(r));
  };
  if (!parts->c.is_zero()) {
    right = right - parts->c;
    // Passing 0 for c rebuilds the left side with just the multiplier and the bars.
    Node scaled = LeftSide(parts->a, parts->inside, Rational::Of(0));
    steps.push_back(
        EquationsStep(parts->c.is_negative()
                          ? StepWords(N_("add %s to both sides"), {StepNumber(parts->c.Abs())})
                          : StepWords(N_("subtract %s from both sides"), {StepNumber(parts->c)}),
                      {equals(std::move(scaled), NumberNode(right))}));
  }
  if (!(parts->a == Rational::Of(1))) {
    right = right / parts->a;
    steps.push_back(EquationsStep(StepWords(N_("divide both sides by %s"), {StepNumber(parts->a)}),
                                  {equals(absolute, NumberNode(right))}));
  }
  // The sign means something only once a is divided out: -2|x| = -6 has a negative right side but
  // becomes |x| = 3.
  if (right.is_negative()) {
    answer.words = StepWords(N_("an absolute value is never negative: no number solves it"));
    steps.push_back(std::move(answer));
    return steps;
  }
  if (right.is_zero()) {
    steps.push_back(EquationsStep(StepWords(N_("only 0 has the absolute value 0")),
                                  {equals(parts->inside, NumberNode(right))}));
    // Zero has no second sign, so a single linear equation is solved and its steps are taken over
    // whole.
    LinearSolution solution = SolveLinear(*inside, Relation::kEquals, {NumberPiece(right)});
    for (Step& step : solution.steps) steps.push_back(std::move(step));
    steps.push_back(std::move(answer));
    return steps;
  }
  steps.push_back(EquationsStep(StepWords(N_("the value inside is %s or %s"),
                                          {StepNumber(right), StepNumber(right.Negated())}),
                                {equals(parts->inside, NumberNode(right)),
                                 equals(parts->inside, NumberNode(right.Negated()))}));
  LinearSolution one = SolveLinear(*inside, Relation::kEquals, {NumberPiece(right)});
  LinearSolution two = SolveLinear(*inside, Relation::kEquals, {NumberPiece(right.Negated())});
  // The two equations differ only in their right sides, so steps of the same index are shown
  // together under the first one's words, such as 2x = 10 beside 2x = -4. The loop ends with the
  // shorter list, and each step must hold at least one equation.
  for (size_t i = 0; i < one.steps.size() && i < two.steps.size(); ++i) {
    steps.push_back(
        EquationsStep(one.steps[i].words, {one.steps[i].equations[0], two.steps[i].equations[0]}));
  }
  steps.push_back(std::move(answer));
  return steps;
}

}  // namespace vordane
