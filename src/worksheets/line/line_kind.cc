#include "worksheets/line/line_kind.h"

#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "services/number_text.h"
#include "worksheets/distinct_draws.h"
#include "worksheets/kind_draws.h"
#include "worksheets/math/linear_form.h"

namespace vordane {
namespace {

Rational R(int64_t n) { return Rational::Of(n); }

// The words of the problems, each in one place: the points, slopes and
// lines they name are their arguments.
// TRANSLATORS: a problem of the slopes sheet: "(2, 3) and (4, −1)".
constexpr Message kTwoPoints = N_("%1$s and %2$s");
// TRANSLATORS: a problem of the lines sheets: "through (2, 3) and (4, −1)".
constexpr Message kThroughTwoPoints = N_("through %1$s and %2$s");
// TRANSLATORS: "through (2, 3) with slope −1/2".
constexpr Message kThroughWithSlope = N_("through %1$s with slope %2$s");
// TRANSLATORS: "through (2, 3) parallel to y = 2x − 1".
constexpr Message kThroughParallelTo = N_("through %1$s parallel to %2$s");
// TRANSLATORS: "through (2, 3) perpendicular to y = 2x − 1".
constexpr Message kThroughPerpendicularTo = N_("through %1$s perpendicular to %2$s");
// The directions of each level.
constexpr Message kDirections[] = {
    N_("Find the slope of the line through each pair of points."),
    N_("Write the equation of the line through each pair of points in slope-intercept form "
       "y = mx + b."),
    N_("Write the equation of each line in point-slope form, then in slope-intercept form."),
    N_("Write the equation of each line in slope-intercept form y = mx + b."),
    N_("Write the equation of each line in standard form Ax + By = C."),
};

// The coordinates of the given points: up to this in size, so that every
// point fits the key's grid of −10 to 10.
constexpr int64_t kCoordinates = 7;

// A line's slope: a number, or none for a vertical line.
using Slope = std::optional<Rational>;

Rational DrawSlope(RandomSource& random, bool fractional) {
  if (!fractional) return R(DrawSigned(random, 4));
  for (;;) {
    const int64_t q = DrawBetween(random, 2, 4);
    const int64_t p = DrawSigned(random, 2 * q);
    if (std::gcd(std::llabs(p), q) == 1) return Rational::Of(p, q);
  }
}

Point DrawPoint(RandomSource& random) {
  return Point{R(DrawBetween(random, -kCoordinates, kCoordinates)),
               R(DrawBetween(random, -kCoordinates, kCoordinates))};
}

// A second point of the line through `p` with `slope`, a few steps along
// it and inside the coordinates' range (when none is, the first point is
// drawn again by the caller: nullopt).
std::optional<Point> SecondPoint(RandomSource& random, const Point& p, const Slope& slope) {
  for (int tries = 0; tries < 8; ++tries) {
    Point q = p;
    if (!slope) {
      q.y = p.y + R(DrawSigned(random, 5));
    } else {
      const int64_t run = slope->denominator * DrawSigned(random, slope->denominator > 2 ? 1 : 2);
      q.x = p.x + R(run);
      q.y = p.y + *slope * R(run);
    }
    const bool inside = q.x.Abs() < R(kCoordinates + 1) && q.y.Abs() < R(kCoordinates + 1);
    if (inside && !(q == p)) return q;
  }
  return std::nullopt;
}

// The line through `p` with `slope` (vertical when none), a·x + b·y = c
// in whole numbers with no common factor, a ≥ 0 (b > 0 when a is 0).
Line LineThrough(const Point& p, const Slope& slope, Line::Form form) {
  Line line;
  line.form = form;
  line.x0 = p.x;
  line.y0 = p.y;
  if (!slope) {
    line.a = R(1);
    line.b = R(0);
    line.c = p.x;
  } else {
    // y − y0 = (n/d)(x − x0): n·x − d·y = n·x0 − d·y0.
    line.a = R(slope->numerator);
    line.b = R(-slope->denominator);
    line.c = line.a * p.x + line.b * p.y;
  }
  return InWholeNumbers(line);
}

Slope SlopeOf(const Line& line) {
  if (line.b.is_zero()) return std::nullopt;
  return (line.a / line.b).Negated();
}

Node PointNode(const Point& p) { return TupleNode({NumberNode(p.x), NumberNode(p.y)}); }

MathProblem DrawProblem(RandomSource& random, const JobOptions& options) {
  const bool fractional = options.root_type == 2;
  const int level = options.level;
  MathProblem problem;
  Given& given = problem.given;
  // The slope: now and then a horizontal or a vertical line where the
  // level makes them sensible.
  Slope slope = DrawSlope(random, fractional);
  const int special = RandomInt(random, 8);
  const bool vertical_here = level == 1 || level == 5;
  const bool horizontal_here = (level <= 2 || level == 5) && !fractional;
  if (special == 1 && vertical_here) slope = std::nullopt;
  if (special == 2 && horizontal_here) slope = R(0);
  Point p;
  std::optional<Point> q;
  do {
    p = DrawPoint(random);
    q = SecondPoint(random, p, slope);
  } while (!q);
  const bool two_points = level <= 2 || (level == 5 && OneIn(random, 2));
  if (two_points) {
    given.points = {p, *q};
    Node phrase =
        WordsNode(level == 5 ? kThroughTwoPoints : kTwoPoints, {PointNode(p), PointNode(*q)});
    if (level == 1) {
      problem.answer.form = AnswerForm::kSlope;
      if (slope) problem.answer.values = {Number::Exact(*slope)};
    } else {
      problem.answer.form = AnswerForm::kLine;
      problem.answer.line =
          LineThrough(p, slope, level == 2 ? Line::Form::kSlopeIntercept : Line::Form::kStandard);
    }
    problem.statement = std::move(phrase);
    return problem;
  }
  given.points = {p};
  if (level == 3) {
    given.slope = *slope;
    problem.statement = WordsNode(kThroughWithSlope, {PointNode(p), NumberNode(*slope)});
    problem.answer.form = AnswerForm::kLine;
    problem.answer.line = LineThrough(p, slope, Line::Form::kPointSlope);
    return problem;
  }
  // Parallel or perpendicular to a given line through another point: at
  // level 4 a horizontal given line now and then, whose perpendicular is
  // vertical.
  const bool parallel = OneIn(random, 2);
  Slope other = slope;
  if (level == 4 && special == 3) {
    slope = parallel ? R(0) : Slope();
    other = R(0);
  } else if (!parallel) {
    if (!slope) {
      other = R(0);
    } else if (slope->is_zero()) {
      other = std::nullopt;
    } else {
      other = (R(-1) / *slope);
    }
  }
  const Line::Form form = level == 4 ? Line::Form::kSlopeIntercept : Line::Form::kStandard;
  Point elsewhere;
  do elsewhere = DrawPoint(random);
  while (LineThrough(elsewhere, other, form) == LineThrough(p, other, form));
  given.line = LineThrough(elsewhere, other, form);
  given.relation = parallel ? Given::Relation::kParallel : Given::Relation::kPerpendicular;
  problem.statement = WordsNode(parallel ? kThroughParallelTo : kThroughPerpendicularTo,
                                {PointNode(p), LineNode(*given.line)});
  problem.answer.form = AnswerForm::kLine;
  problem.answer.line = LineThrough(p, slope, form);
  return problem;
}

// a − b for two numbers, as a step writes it: "3 − (−2)", "5 − 0".
Node Difference(const Rational& a, const Rational& b) {
  Node subtracted = b.is_negative() ? GroupNode(NumberNode(b)) : NumberNode(b);
  return SumNode({NumberNode(a), NegateNode(std::move(subtracted))});
}

Node M() { return VariableNode(Variable::kM); }
Node X() { return VariableNode(Variable::kX); }
Node Y() { return VariableNode(Variable::kY); }

// y − y0 = m(x − x0) alone.
Node PointSlope(const Rational& m, const Point& p) {
  const auto shifted = [](Node unknown, const Rational& at) {
    if (at.is_zero()) return unknown;
    return SumNode({std::move(unknown), NumberNode(at.Negated())});
  };
  Node run = shifted(X(), p.x);
  if (run.kind == NodeKind::kSum) run = GroupNode(std::move(run));
  Node right = m == R(1)    ? std::move(run)
               : m == R(-1) ? NegateNode(std::move(run))
                            : ProductNode({NumberNode(m), std::move(run)});
  return RelationNode(shifted(Y(), p.y), Relation::kEquals, std::move(right));
}

TreeEquation Chain(std::vector<Node> sides) {
  TreeEquation e = Relate(sides[0], Relation::kEquals, sides[1]);
  for (size_t i = 2; i < sides.size(); ++i) e.more.emplace_back(Relation::kEquals, sides[i]);
  return e;
}

// The slope from two points: a chain of numbers ending in the slope, or
// the run 0 of a vertical line.
Step SlopeStep(const Point& p, const Point& q) {
  const Rational rise = q.y - p.y;
  const Rational run = q.x - p.x;
  if (run.is_zero()) {
    return EquationsStep(
        StepWords(N_("the run x\u2082 \u2212 x\u2081 is 0: the line is vertical and its slope "
                     "undefined")),
        {Chain({Difference(q.x, p.x), NumberNode(run)})}, StepRole::kArithmetic);
  }
  std::vector<Node> chain = {FractionNode(Difference(q.y, p.y), Difference(q.x, p.x))};
  const Rational m = rise / run;
  // rise/run, unless it is the slope as written already.
  if (!(run == R(1)) && !(rise == R(m.numerator) && run == R(m.denominator))) {
    chain.push_back(FractionNode(NumberNode(rise), NumberNode(run)));
  }
  chain.push_back(NumberNode(m));
  return EquationsStep(
      StepWords(N_("the slope m = (y\u2082 \u2212 y\u2081)/(x\u2082 \u2212 x\u2081)")),
      {Chain(std::move(chain))}, StepRole::kArithmetic);
}

Step SlopeIs(Message words, const Rational& m) {
  return StatementStep(StepWords(words), RelationNode(M(), Relation::kEquals, NumberNode(m)),
                       StepRole::kSlope);
}

// From the slope and a point to the answer's form.
void LineSteps(const Slope& m, const Point& p, const Line& answer, std::vector<Step>& steps) {
  if (!m) {
    steps.push_back(StatementStep(
        StepWords(N_("a vertical line: every point of it has x = %s"), {StepNumber(p.x)}),
        RelationNode(X(), Relation::kEquals, NumberNode(p.x))));
  } else if (m->is_zero()) {
    steps.push_back(StatementStep(
        StepWords(N_("a horizontal line: every point of it has y = %s"), {StepNumber(p.y)}),
        RelationNode(Y(), Relation::kEquals, NumberNode(p.y))));
  } else {
    steps.push_back(StatementStep(
        StepWords(N_("put m = %s and the point into y \u2212 y\u2081 = m(x \u2212 x\u2081)"),
                  {StepNumber(*m)}),
        PointSlope(*m, p)));
    if (answer.form != Line::Form::kStandard) {
      if (!p.x.is_zero()) {
        LinearForm right = LinearForm::Of(Variable::kX, *m);
        right.constant = (*m * p.x).Negated();
        Node left = p.y.is_zero() ? Y() : SumNode({Y(), NumberNode(p.y.Negated())});
        steps.push_back(
            StatementStep(StepWords(N_("distribute")),
                          RelationNode(std::move(left), Relation::kEquals, LinearNode(right))));
      }
      if (!p.y.is_zero()) {
        steps.push_back(StatementStep(
            p.y.is_negative()
                ? StepWords(N_("subtract %s from both sides"), {StepNumber(p.y.Abs())})
                : StepWords(N_("add %s to both sides"), {StepNumber(p.y)}),
            LineNode(Line{Line::Form::kSlopeIntercept, answer.a, answer.b, answer.c, {}, {}})));
      }
      return;
    }
  }
  if (answer.form == Line::Form::kStandard && m && !m->is_zero()) {
    steps.push_back(StatementStep(
        StepWords(N_(
            "gather x and y on the left, in whole numbers with no common factor and A \u2265 0")),
        LineNode(answer)));
  }
}

// The mistakes of slopes and lines, in the order a multiple-choice problem
// offers them: the first four are the slope's, the others the line's. Where
// two give the same line the first names it, so the more telling comes
// first (the reciprocal without its minus before the slope's sign lost).
enum LineMistake {
  kRunOverRise,
  kOrdersMixed,
  kAddedCoordinates,
  kZeroForUndefined,
  kLineRunOverRise,
  kRelationConfused,
  kReciprocalOnly,
  kSlopeSign,
  kInterceptSign,
  kPointSigns,
  kPointSwapped,
  kMovedXTerm,
  kVerticalForHorizontal,
};
constexpr Mistake kLineMistakes[] = {
    // TRANSLATORS: a mistake students make: its short name (in the key's
    // table of what each wrong choice stands for) and what the student did
    // (in the key and a quiz's feedback).
    {NC_("mistake", "run over rise"),
     N_("Divided the run by the rise: (x\u2082 \u2212 x\u2081)/(y\u2082 \u2212 "
        "y\u2081)")},
    {NC_("mistake", "subtracted in different orders"),
     N_("Subtracted the coordinates in different orders: (y\u2082 \u2212 y\u2081)/(x\u2081 "
        "\u2212 x\u2082)")},
    {NC_("mistake", "added the coordinates"),
     N_("Added the coordinates instead of subtracting them")},
    {NC_("mistake", "0 and undefined confused"),
     N_("Took a slope of 0 for an undefined one, or an undefined one for 0")},
    {NC_("mistake", "slope as run over rise"), N_("Took the slope as the run over the rise")},
    {NC_("mistake", "parallel and perpendicular confused"),
     N_("Took the perpendicular slope for a parallel line, or the same slope for a perpendicular "
        "one")},
    {NC_("mistake", "reciprocal without the minus"),
     N_("Took the reciprocal of the slope for the perpendicular one, but not its negative")},
    {NC_("mistake", "sign of the slope"), N_("Lost the sign of the slope")},
    {NC_("mistake", "sign of the intercept"),
     N_("Solved for b with the wrong sign: b = y\u2081 + m\u00b7x\u2081")},
    {NC_("mistake", "signs of the point"),
     N_("Wrote y + y\u2081 = m(x + x\u2081): the point's signs turned")},
    {NC_("mistake", "coordinates of the point swapped"),
     N_("Took the point (x\u2081, y\u2081) as (y\u2081, "
        "x\u2081)")},
    {NC_("mistake", "moved x without its sign"),
     N_("Moved the x-term to the other side without changing its sign: the slope's sign turned, "
        "the "
        "intercept kept")},
    {NC_("mistake", "vertical and horizontal confused"),
     N_("Wrote a vertical line as y = c, or a horizontal one as x = c")},
};

Answer SlopeAnswer(const Slope& slope) {
  Answer answer;
  answer.form = AnswerForm::kSlope;
  if (slope) answer.values = {Number::Exact(*slope)};
  return answer;
}

// The slope of the line through p and q (none when it is vertical).
Slope SlopeThrough(const Point& p, const Point& q) {
  if (q.x == p.x) return std::nullopt;
  return (q.y - p.y) / (q.x - p.x);
}

std::optional<Answer> SlopeMistake(const Given& given, size_t index) {
  if (given.points.size() != 2) return std::nullopt;
  const Point& p = given.points[0];
  const Point& q = given.points[1];
  const Rational rise = q.y - p.y;
  const Rational run = q.x - p.x;
  const Slope right = SlopeThrough(p, q);
  switch (index) {
    case kRunOverRise:
      return SlopeAnswer(rise.is_zero() ? Slope() : Slope(run / rise));
    case kOrdersMixed:
      if (!right || right->is_zero()) return std::nullopt;
      return SlopeAnswer(right->Negated());
    case kAddedCoordinates:
      if ((p.x + q.x).is_zero()) return std::nullopt;
      return SlopeAnswer((p.y + q.y) / (p.x + q.x));
    case kZeroForUndefined:
      if (right && !right->is_zero()) return std::nullopt;
      return SlopeAnswer(right ? Slope() : Slope(R(0)));
    default:
      return std::nullopt;
  }
}

std::optional<Answer> LineMistake(const Given& given, const Line& line, size_t index) {
  if (given.points.empty()) return std::nullopt;
  const Point& p = given.points[0];
  const Slope m = SlopeOf(line);
  const Line::Form form = line.form;
  std::optional<Line> wrong;
  switch (index) {
    case kLineRunOverRise:
      if (given.points.size() == 2) {
        const Rational rise = given.points[1].y - p.y;
        const Rational run = given.points[1].x - p.x;
        wrong = LineThrough(p, rise.is_zero() ? Slope() : Slope(run / rise), form);
      }
      break;
    case kSlopeSign:
      if (m && !m->is_zero()) wrong = LineThrough(p, m->Negated(), form);
      break;
    case kInterceptSign:
      if (m && form != Line::Form::kPointSlope && !(*m * p.x).is_zero()) {
        wrong = LineThrough(Point{R(0), p.y + *m * p.x}, m, form);
      }
      break;
    case kPointSigns:
      if (form == Line::Form::kPointSlope && !(p.x.is_zero() && p.y.is_zero())) {
        wrong = LineThrough(Point{p.x.Negated(), p.y.Negated()}, m, form);
      }
      break;
    case kPointSwapped:
      if (form == Line::Form::kPointSlope && !(p.x == p.y)) {
        wrong = LineThrough(Point{p.y, p.x}, m, form);
      }
      break;
    case kRelationConfused:
      if (given.line && given.relation != Given::Relation::kNone) {
        const Slope other = SlopeOf(*given.line);
        Slope confused = other;
        if (given.relation == Given::Relation::kParallel) {
          // The perpendicular slope.
          confused = !other ? Slope(R(0)) : other->is_zero() ? Slope() : Slope(R(-1) / *other);
        }
        wrong = LineThrough(p, confused, form);
      }
      break;
    case kReciprocalOnly:
      if (given.line && given.relation == Given::Relation::kPerpendicular) {
        const Slope other = SlopeOf(*given.line);
        if (other && !other->is_zero()) wrong = LineThrough(p, R(1) / *other, form);
      }
      break;
    case kMovedXTerm:
      if (form == Line::Form::kStandard && m && !m->is_zero()) {
        // The same intercept b = c/b', the slope's sign turned.
        wrong = LineThrough(Point{R(0), line.c / line.b}, m->Negated(), form);
      }
      break;
    case kVerticalForHorizontal:
      if (!m) {
        wrong = LineThrough(p, R(0), form);
      } else if (m->is_zero()) {
        wrong = LineThrough(p, Slope(), form);
      }
      break;
    default:
      break;
  }
  if (!wrong) return std::nullopt;
  Answer answer;
  answer.form = AnswerForm::kLine;
  answer.line = *wrong;
  return answer;
}

}  // namespace

std::span<const Mistake> LineKind::Mistakes() const { return kLineMistakes; }

std::optional<Answer> LineKind::ApplyMistake(const MathProblem& problem, size_t index) const {
  if (problem.answer.form == AnswerForm::kSlope) return SlopeMistake(problem.given, index);
  if (problem.answer.form == AnswerForm::kLine) {
    return LineMistake(problem.given, problem.answer.line, index);
  }
  return std::nullopt;
}

const KindInfo& LineKind::info() const {
  static const KindInfo kInfo{
      .name = "line",
      .words = N_("Equations of Lines"),
      .root_types = {{"integer", N_("Integer Slopes")}, {"fractional", N_("Fractional Slopes")}},
      .levels = {"The slope of the line through two points, now and then a horizontal or a "
                 "vertical line.",
                 "The line through two points in slope-intercept form y = mx + b.",
                 "The line through a point with a given slope, in point-slope and slope-intercept "
                 "form.",
                 "The line through a point parallel or perpendicular to a given line, in "
                 "slope-intercept form.",
                 "Lines in standard form Ax + By = C, through two points or parallel or "
                 "perpendicular to a given line, vertical and horizontal ones among them."},
      .directions = kDirections[0],
      .sheet_key = 105,
  };
  return kInfo;
}

const Kind& TheLineKind() {
  static const LineKind kKind;
  return kKind;
}

std::vector<MathProblem> LineKind::Generate(RandomSource& random, const JobOptions& options,
                                            int count) const {
  return DrawSheetProblems(count, options.distinct, [&] { return DrawProblem(random, options); });
}

Message LineKind::Directions(const JobOptions& options) const {
  return kDirections[options.level - 1];
}

std::vector<AnswerSort> LineKind::OtherAnswers(const JobOptions& options) const {
  if (options.level == 1) return {AnswerSort::kUndefinedSlope};
  if (options.level == 4) return {AnswerSort::kVerticalLine};
  return {};
}

std::vector<Step> LineKind::Steps(const MathProblem& problem) const {
  const Given& given = problem.given;
  const Answer& answer = problem.answer;
  std::vector<Step> steps;
  if (given.points.empty()) return {AnswerStep(answer)};
  const Point& p = given.points[0];
  if (answer.form == AnswerForm::kSlope) {
    if (given.points.size() == 2) steps.push_back(SlopeStep(p, given.points[1]));
    steps.push_back(AnswerStep(answer));
    return steps;
  }
  Slope m;
  if (given.points.size() == 2) {
    steps.push_back(SlopeStep(p, given.points[1]));
    const Rational run = given.points[1].x - p.x;
    if (!run.is_zero()) m = (given.points[1].y - p.y) / run;
  } else if (given.slope) {
    m = given.slope;
  } else if (given.line) {
    const Slope other = SlopeOf(*given.line);
    const bool parallel = given.relation == Given::Relation::kParallel;
    if (!other) {
      // Parallel to a vertical line: vertical (m stays none).
      if (!parallel) {
        m = R(0);
        steps.push_back(SlopeIs(
            N_("the given line is vertical: a line perpendicular to it is horizontal"), *m));
      }
    } else if (other->is_zero()) {
      // Perpendicular to a horizontal line: vertical (m stays none).
      if (parallel) {
        m = R(0);
        steps.push_back(SlopeIs(N_("parallel lines have the same slope"), *m));
      }
    } else if (parallel) {
      m = *other;
      steps.push_back(SlopeIs(N_("parallel lines have the same slope"), *m));
    } else {
      m = R(-1) / *other;
      steps.push_back(SlopeIs(N_("the slopes of perpendicular lines multiply to \u22121"), *m));
    }
  }
  LineSteps(m, p, answer.line, steps);
  steps.push_back(AnswerStep(answer));
  return steps;
}

}  // namespace vordane
