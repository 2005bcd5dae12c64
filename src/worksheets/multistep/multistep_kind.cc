/*
 * Builds linear equations backwards: the root is drawn first, then the coefficients, and the last
 * constant is computed so that this root fits. Steps and ApplyMistake don't see those draws; they
 * read the two sides back from the statement tree. A new form must therefore be one that SideOf
 * can read, or its steps shrink to the bare answer and its mistakes vanish. Some equations at
 * level 5 have no single root, so code that reads the answer's values must allow for none.
 */
#include "worksheets/multistep/multistep_kind.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "services/number_text.h"
#include "worksheets/distinct_draws.h"
#include "worksheets/kind_draws.h"
#include "worksheets/linear_sides.h"

namespace vordane {
namespace {

constexpr int kRootTypes = 4;

// root_type must be 1 to 4, as the table is indexed without a check. The order is that of
// info().root_types, so a new type goes into both lists.
ValueType TypeOf(int root_type) {
  constexpr ValueType kTypes[kRootTypes] = {ValueType::kWhole, ValueType::kInteger,
                                            ValueType::kFractional, ValueType::kDecimal};
  return kTypes[root_type - 1];
}

// The sizes of a level: coefficients, numbers and roots up to these.
struct Sizes {
  int64_t coefficient;
  int64_t number;
  int64_t root;
};

// One row a level, so level must be 1 to 5.
Sizes SizesOf(int level) {
  constexpr Sizes kSizes[] = {{6, 9, 10}, {6, 9, 10}, {7, 10, 12}, {6, 9, 10}, {9, 12, 15}};
  return kSizes[level - 1];
}

// The part of the unknown's net coefficient that keeps every number of the
// problem whole: a multiple of the root's denominator.
int64_t DrawNet(RandomSource& random, const Rational& root, int64_t magnitude) {
  const int64_t d = root.denominator;
  // For root 2/3 and magnitude 6 the draw goes up to 6 / 3 = 2 in size, so the result is a
  // multiple of 3 no larger than 6. When the denominator exceeds the magnitude the quotient is 0,
  // and max keeps a range of 1 to draw from.
  return d * DrawSigned(random, std::max<int64_t>(1, magnitude / d));
}

// A coefficient of at least 2 in size (a group's multiplier, so that
// distributing means something).
int64_t DrawMultiplier(RandomSource& random, int64_t magnitude) {
  // A magnitude below 2 would loop without end; the smallest that SizesOf gives is 6.
  for (;;) {
    const int64_t k = DrawSigned(random, magnitude);
    if (std::llabs(k) >= 2) return k;
  }
}

Rational R(int64_t n) { return Rational::Of(n); }

struct Drawn {
  Side left, right;
};

// ax + b = cx + d.
Drawn BothSides(RandomSource& random, const Rational& root, const Sizes& s) {
  // net is what is left of x once cx is taken from both sides, so net · root = d - b. Root 3, net
  // 2, c 4 and b 5 give 6x + 5 = 4x + 11, 23 on both sides.
  const int64_t net = DrawNet(random, root, s.coefficient);
  int64_t c = 0;
  // c = -net would leave no x on the left, so it is drawn again.
  do c = DrawSigned(random, s.coefficient);
  while (c + net == 0);
  const int64_t b = DrawSigned(random, s.number);
  const Rational d = R(net) * root + R(b);
  return {{UnknownPiece(R(c + net)), NumberPiece(R(b))}, {UnknownPiece(R(c)), NumberPiece(d)}};
}

// a(x + b) = cx + d, or a(x + b) + c = d.
Drawn OneGroup(RandomSource& random, const Rational& root, const Sizes& s) {
  if (OneIn(random, 2)) {
    int64_t net = 0;
    // Here net is itself the group's multiplier. Root 2/3, net 3, b 4 and c -5 give 3(x + 4) - 5 =
    // 9.
    do net = DrawNet(random, root, s.coefficient);
    while (std::llabs(net) < 2);
    const int64_t b = DrawSigned(random, s.number);
    const int64_t c = DrawSigned(random, s.number);
    const Rational d = R(net) * (root + R(b)) + R(c);
    return {{GroupPiece(R(net), R(b)), NumberPiece(R(c))}, {NumberPiece(d)}};
  }
  const int64_t net = DrawNet(random, root, s.coefficient);
  int64_t c = 0;
  do c = DrawSigned(random, s.coefficient);
  while (std::llabs(c + net) < 2);
  const int64_t a = c + net;
  const int64_t b = DrawSigned(random, s.number);
  // a · b comes out of the distributed group: root 2, net 3, c 2 and b 4 give 5(x + 4) = 2x + 26,
  // 30 on both sides.
  const Rational d = R(net) * root + R(a * b);
  return {{GroupPiece(R(a), R(b))}, {UnknownPiece(R(c)), NumberPiece(d)}};
}

// a(x + b) + c(x + d) = e, ax + b + cx = dx + e, or a(x + b) = c(x + d) + e.
Drawn TwoGroups(RandomSource& random, const Rational& root, const Sizes& s) {
  const int64_t net = DrawNet(random, root, s.coefficient);
  switch (RandomInt(random, 3)) {
    case 1: {
      // The multipliers must add up to net, so only a is drawn and c is the rest, kept at 2 or
      // more in size. Net 1 and a 4 leave c = -3; with root 2, b 1 and d 5, e = 2 + 4 - 15 = -9.
      int64_t a = 0;
      do a = DrawMultiplier(random, s.coefficient);
      while (std::llabs(net - a) < 2);
      const int64_t c = net - a;
      const int64_t b = DrawSigned(random, s.number);
      const int64_t d = DrawSigned(random, s.number);
      const Rational e = R(net) * root + R(a * b + c * d);
      return {{GroupPiece(R(a), R(b)), GroupPiece(R(c), R(d))}, {NumberPiece(e)}};
    }
    case 2: {
      const int64_t a = DrawSigned(random, s.coefficient);
      int64_t c = 0;
      do c = DrawSigned(random, s.coefficient);
      while (a + c - net == 0);
      // What a + c has beyond net goes to the right side, so that net remains after gathering. Net
      // 2, a 4 and c 1 give d = 3; with root 3 and b 7 that is 4x + 7 + x = 3x + 13.
      const int64_t d = a + c - net;
      const int64_t b = DrawSigned(random, s.number);
      const Rational e = R(net) * root + R(b);
      return {{UnknownPiece(R(a)), NumberPiece(R(b)), UnknownPiece(R(c))},
              {UnknownPiece(R(d)), NumberPiece(e)}};
    }
    default: {
      int64_t c = 0;
      do c = DrawMultiplier(random, s.coefficient);
      while (std::llabs(c + net) < 2);
      const int64_t a = c + net;
      const int64_t b = DrawSigned(random, s.number);
      const int64_t d = DrawSigned(random, s.number);
      // c · d is subtracted because its group stands on the right: root 1, net 2, c 3, b 2 and d 1
      // give 5(x + 2) = 3(x + 1) + 9.
      const Rational e = R(net) * root + R(a * b - c * d);
      return {{GroupPiece(R(a), R(b))}, {GroupPiece(R(c), R(d)), NumberPiece(e)}};
    }
  }
}

// One of the forms above with every coefficient and number outside the
// parentheses divided by a common denominator: the same equation, with
// fractions to clear.
Drawn WithFractions(RandomSource& random, const Rational& root, const Sizes& s) {
  Drawn drawn;
  switch (RandomInt(random, 3)) {
    case 1:
      drawn = BothSides(random, root, s);
      break;
    case 2:
      drawn = OneGroup(random, root, s);
      break;
    default:
      drawn = TwoGroups(random, root, s);
  }
  // A divisor that leaves a fraction somewhere (4 draws at most: a
  // coefficient of 60 would be the only one all of 2 to 6 divide).
  Rational divisor = R(2);
  // If four draws leave no fraction, the last divisor is used all the same, and the root still
  // holds.
  for (int tries = 0; tries < 4; ++tries) {
    divisor = R(DrawBetween(random, 2, 6));
    bool fraction = false;
    for (const Side* side : {&drawn.left, &drawn.right}) {
      for (const Piece& p : *side) fraction = fraction || !(p.k / divisor).is_integer();
    }
    if (fraction) break;
  }
  // Both sides get the same divisor: 6x + 5 = 4x + 11 over 2 is 3x + 5/2 = 2x + 11/2, still with x
  // = 3.
  for (Side* side : {&drawn.left, &drawn.right}) {
    for (Piece& p : *side) p.k = p.k / divisor;
  }
  return drawn;
}

// a(x + b) + c = ax + e: x cancels; e = ab + c makes it true for every x.
Drawn Cancelling(RandomSource& random, const Sizes& s, bool every_number) {
  const int64_t a = DrawMultiplier(random, s.coefficient);
  const int64_t b = DrawSigned(random, s.number);
  const int64_t c = DrawSigned(random, s.number);
  // With a 3, b 2 and c 4 the left side is 3x + 10, so e = 10 is true for all x and e = 15 for
  // none. The added draw must not be 0, or an equation keyed as unsolvable would hold everywhere.
  const int64_t e = a * b + c + (every_number ? 0 : DrawSigned(random, s.number));
  return {{GroupPiece(R(a), R(b)), NumberPiece(R(c))}, {UnknownPiece(R(a)), NumberPiece(R(e))}};
}

MathProblem Problem(const Drawn& drawn, Answer answer) {
  MathProblem problem;
  problem.statement = RelationNode(SideNode(drawn.left), Relation::kEquals, SideNode(drawn.right));
  problem.answer = std::move(answer);
  return problem;
}

MathProblem DrawProblem(RandomSource& random, const JobOptions& options) {
  const Sizes s = SizesOf(options.level);
  const ValueType type = TypeOf(options.root_type);
  // Settled before a root is drawn, since these equations have none; their answer gets a form and
  // no values.
  if (options.level == 5 && OneIn(random, 10)) {
    const bool every_number = OneIn(random, 2);
    Answer answer;
    answer.form = every_number ? AnswerForm::kAllReals : AnswerForm::kNoSolution;
    return Problem(Cancelling(random, s, every_number), answer);
  }
  const Rational root = DrawValue(random, type, s.root, 6);
  Drawn drawn;
  switch (options.level) {
    case 1:
      drawn = BothSides(random, root, s);
      break;
    case 2:
      drawn = OneGroup(random, root, s);
      break;
    case 3:
      drawn = TwoGroups(random, root, s);
      break;
    case 4:
      drawn = WithFractions(random, root, s);
      break;
    default:
      drawn = OneIn(random, 2) ? TwoGroups(random, root, s) : WithFractions(random, root, s);
  }
  Answer answer;
  answer.form = AnswerForm::kRoot;
  answer.values = {Shown(root, type)};
  return Problem(drawn, answer);
}

// The mistakes of multi-step equations, in the order a multiple-choice
// problem offers them.
enum MultistepMistake {
  kFirstTermOnly,
  kMovedUnknown,
  kMovedNumber,
  kLostSign,
  kDividedWrongWay,
  kZeroAsX,
  kTrueForFalse,
};
// ApplyMistake takes a position in this table and switches on MultistepMistake, so both must keep
// the same order.
constexpr Mistake kMultistepMistakes[] = {
    // TRANSLATORS: a mistake students make: its short name (in the key's
    // table of what each wrong choice stands for) and what the student did
    // (in the key and a quiz's feedback).
    {NC_("mistake", "distributed to the first term only"),
     N_("Multiplied only the first term in parentheses: k(x + b) as kx + b")},
    {NC_("mistake", "moved x without its sign"),
     N_("Moved the x-term to the other side without changing its sign")},
    {NC_("mistake", "moved the number without its sign"),
     N_("Moved the number to the other side without changing its sign")},
    {NC_("mistake", "sign of the answer"), N_("Lost the sign of the answer")},
    {NC_("mistake", "divided the wrong way"),
     N_("Divided the coefficient of x by the number instead of the number "
        "by the coefficient")},
    {NC_("mistake", "0 = 0 read as x = 0"), N_("Took the equation left when x cancels for x = 0")},
    {NC_("mistake", "true and false confused"),
     N_("Took a false statement for one true for every x, or a true one for no solution")},
};

// px + q = rx + s: the sides gathered.
struct Gathered {
  Rational p, q, r, s;
};

// An answer without values gives no pattern for writing x, so x is then kept exact.
Answer RootAnswer(const Rational& x, const Answer& like) {
  Answer answer;
  answer.form = AnswerForm::kRoot;
  answer.values = {like.values.empty() ? Number::Exact(x) : WrittenAs(like.values[0], x)};
  return answer;
}

// The solutions of px + q = rx + s, written as `like` writes numbers.
Answer Solved(const Gathered& g, const Answer& like) {
  // Once x cancels, the constants alone decide; the test also keeps a zero divisor out of the
  // division below.
  if (g.p == g.r) {
    Answer answer;
    answer.form = g.q == g.s ? AnswerForm::kAllReals : AnswerForm::kNoSolution;
    return answer;
  }
  return RootAnswer((g.s - g.q) / (g.p - g.r), like);
}

Gathered GatheredOf(const Side& left, const Side& right) {
  const LinearForm l = FormOf(left);
  const LinearForm r = FormOf(right);
  return Gathered{l.x, l.constant, r.x, r.constant};
}

}  // namespace

std::span<const Mistake> MultistepKind::Mistakes() const { return kMultistepMistakes; }

// Gives the answer that the mistake at `index` leads to, or nullopt where the mistake can't occur
// or would divide by 0. The cases below use 6x + 5 = 4x + 11: p = 6, q = 5, r = 4, s = 11, right
// root 3.
std::optional<Answer> MultistepKind::ApplyMistake(const MathProblem& problem, size_t index) const {
  const Node& statement = problem.statement;
  if (statement.kind != NodeKind::kRelation || statement.children.size() != 2) {
    return std::nullopt;
  }
  const auto left = SideOf(statement.children[0]);
  const auto right = SideOf(statement.children[1]);
  if (!left || !right) return std::nullopt;
  const Gathered g = GatheredOf(*left, *right);
  const Answer& like = problem.answer;
  const bool cancels = g.p == g.r;
  switch (index) {
    case kFirstTermOnly: {
      const Gathered wrong = GatheredOf(FirstTermOnly(*left), FirstTermOnly(*right));
      // 3(x + 4) - 5 = 9 read as 3x + 4 - 5 = 9 gives 10/3 instead of 2/3. Misread equations in
      // which x cancels are dropped, so Solved returns a root here.
      if (wrong.p == wrong.r) return std::nullopt;
      return Solved(wrong, like);
    }
    case kMovedUnknown:
      // 6 / (6 + 4) = 3/5. There is no test for `cancels`: equal x-terms added instead of
      // subtracted still leave an x to divide by.
      if (g.r.is_zero() || (g.p + g.r).is_zero()) return std::nullopt;
      return RootAnswer((g.s - g.q) / (g.p + g.r), like);
    case kMovedNumber:
      // (11 + 5) / 2 = 8. A left constant of 0 has no sign to lose.
      if (g.q.is_zero() || cancels) return std::nullopt;
      return RootAnswer((g.s + g.q) / (g.p - g.r), like);
    case kLostSign:
      if (cancels) return std::nullopt;
      return RootAnswer(((g.s - g.q) / (g.p - g.r)).Negated(), like);
    case kDividedWrongWay:
      // The quotient upside down, 2 / 6 = 1/3, needs a nonzero s - q.
      if (cancels || g.s == g.q) return std::nullopt;
      return RootAnswer((g.p - g.r) / (g.s - g.q), like);
    case kZeroAsX:
      if (!cancels) return std::nullopt;
      return RootAnswer(Rational::Of(0), like);
    case kTrueForFalse: {
      if (!cancels) return std::nullopt;
      Answer answer;
      answer.form = g.q == g.s ? AnswerForm::kNoSolution : AnswerForm::kAllReals;
      return answer;
    }
    default:
      return std::nullopt;
  }
}

const KindInfo& MultistepKind::info() const {
  // Built on the first call and kept, so the returned reference stays valid. Root types must
  // follow the order of TypeOf, levels that of SizesOf and DrawProblem.
  static const KindInfo kInfo{
      .name = "multistep",
      .words = N_("Multi-Step Equations"),
      .root_types = {{"whole", N_("Whole Roots")},
                     {"integer", N_("Integer Roots")},
                     {"fractional", N_("Fractional Roots")},
                     {"decimal", N_("Decimal Roots")}},
      .levels = {"The unknown on both sides: ax + b = cx + d.",
                 "One set of parentheses to distribute: a(x + b) + c = d or a(x + b) = cx + d.",
                 "Two sets of parentheses, or like terms to combine: a(x + b) + c(x + d) = e.",
                 "Fractional coefficients to clear: (2/3)x + 1/2 = (1/6)x − 4.",
                 "Larger numbers; about one equation in ten has no solution or is true for every "
                 "real number."},
      .directions = N_("Solve each equation."),
      .sheet_key = 101,
  };
  return kInfo;
}

const Kind& TheMultistepKind() {
  static const MultistepKind kKind;
  return kKind;
}

std::vector<MathProblem> MultistepKind::Generate(RandomSource& random, const JobOptions& options,
                                                 int count) const {
  // The lambda holds references to the arguments, so it must not outlive this call.
  return DrawSheetProblems(count, options.distinct, [&] { return DrawProblem(random, options); });
}

std::vector<AnswerSort> MultistepKind::OtherAnswers(const JobOptions& options) const {
  // Must stay in step with DrawProblem, where only level 5 yields equations without a single root.
  if (options.level < 5) return {};
  return {AnswerSort::kNoSolution, AnswerSort::kAllReals};
}

std::vector<Step> MultistepKind::Steps(const MathProblem& problem) const {
  const Node& statement = problem.statement;
  const auto left = statement.kind == NodeKind::kRelation && statement.children.size() == 2
                        ? SideOf(statement.children[0])
                        : std::nullopt;
  const auto right = left ? SideOf(statement.children[1]) : std::nullopt;
  // The right side is read only after the left, whose success also proves that a second child
  // exists. Other shapes get the answer as their only step.
  if (!left || !right) return {AnswerStep(problem.answer)};
  LinearSolution solution = SolveLinear(*left, Relation::kEquals, *right);
  std::vector<Step> steps = std::move(solution.steps);
  Step answer = AnswerStep(problem.answer);
  if (solution.cancelled) {
    // With x gone there is no root to end on, so words state the outcome, chosen by the stored
    // answer.
    answer.words = problem.answer.form == AnswerForm::kAllReals
                       ? StepWords(N_("a true statement whatever x is"))
                       : StepWords(N_("a false statement: no number x makes it true"));
    steps.push_back(std::move(answer));
    return steps;
  }
  // The last step already reads x = the root, unless the key writes the
  // root as a decimal.
  const bool written = !steps.empty() && !problem.answer.values.empty() &&
                       !problem.answer.values[0].is_decimal() &&
                       steps.back().equations.size() == 1 &&
                       steps.back().equations[0].left == VariableNode(Variable::kX);
  // A last step with several equations, or with something other than x on the left, gets the
  // answer added too.
  if (!written) steps.push_back(std::move(answer));
  return steps;
}

}  // namespace vordane
