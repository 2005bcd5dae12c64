#include "worksheets/systems3/systems3_kind.h"

#include <array>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string>
#include <utility>

#include "services/number_text.h"
#include "worksheets/distinct_draws.h"
#include "worksheets/kind_draws.h"
#include "worksheets/math/linear_form.h"

namespace vordane {
namespace {

ValueType TypeOf(int root_type) {
  constexpr ValueType kTypes[] = {ValueType::kWhole, ValueType::kInteger, ValueType::kFractional};
  return kTypes[root_type - 1];
}

Rational R(int64_t n) { return Rational::Of(n); }

constexpr std::array<Variable, 3> kUnknowns = {Variable::kX, Variable::kY, Variable::kZ};

// One equation a·x + b·y + c·z = d: its left side as a form, its right side.
struct Row {
  LinearForm left;
  Rational right;
};

Rational Determinant(const std::array<std::array<int64_t, 3>, 3>& m) {
  return R(m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]));
}

MathProblem DrawProblem(RandomSource& random, const JobOptions& options) {
  const ValueType type = TypeOf(options.root_type);
  constexpr int64_t kMost[] = {3, 6, 9};
  const int64_t most = kMost[options.level - 1];
  // The solution: numerators over one denominator.
  const int64_t denominator = type == ValueType::kFractional ? DrawBetween(random, 2, 4) : 1;
  std::array<int64_t, 3> v{};
  for (int64_t& n : v) {
    do {
      n = type == ValueType::kWhole ? DrawBetween(random, 1, 9)
                                    : DrawSigned(random, 9 * denominator);
    } while (denominator > 1 && n % denominator == 0);
  }
  std::array<std::array<int64_t, 3>, 3> m{};
  for (;;) {
    // Which coefficients are 0: level 1 one in each equation (each its
    // own unknown), level 2 one or two, level 3 none.
    std::array<std::array<bool, 3>, 3> zero{};
    if (options.level == 1) {
      const int shift = RandomInt(random, 3);
      for (int i = 0; i < 3; ++i) zero[i][(i + shift) % 3] = true;
    } else if (options.level == 2) {
      const int zeros = RandomInt(random, 2);
      for (int z = 0; z < zeros; ++z) zero[z][RandomInt(random, 3) - 1] = true;
    }
    for (int i = 0; i < 3; ++i) {
      // Drawn again until a·v is a multiple of the denominator, so that the
      // right side is whole.
      int64_t sum = 0;
      do {
        sum = 0;
        for (int j = 0; j < 3; ++j) {
          m[i][j] = zero[i][j] ? 0 : DrawSigned(random, most);
          sum += m[i][j] * v[j];
        }
      } while (sum % denominator != 0);
    }
    if (!Determinant(m).is_zero()) break;
  }
  MathProblem problem;
  std::vector<Node> equations;
  for (int i = 0; i < 3; ++i) {
    LinearForm left{R(m[i][0]), R(m[i][1]), R(m[i][2]), R(0)};
    const Rational right = left.At(Rational::Of(v[0], denominator), Rational::Of(v[1], denominator),
                                   Rational::Of(v[2], denominator));
    equations.push_back(RelationNode(LinearNode(left), Relation::kEquals, NumberNode(right)));
  }
  problem.statement = ListNode(std::move(equations), Join::kSystem);
  problem.answer.form = AnswerForm::kTriple;
  for (const int64_t n : v)
    problem.answer.values.push_back(Number::Exact(Rational::Of(n, denominator)));
  return problem;
}

// An equation's label as the steps' words name it: "(1)".
Node Label(int number) { return GroupNode(NumberNode(R(number))); }

// k·(n): "(1)", "2(1)".
Node Multiple(const Rational& k, int label) {
  return k == R(1) ? Label(label) : ProductNode({StepNumber(k), Label(label)});
}

class Elimination {
 public:
  explicit Elimination(std::vector<Row> rows) {
    for (Row& row : rows) Add(std::move(row));
  }

  std::vector<Step> Make(const Answer& answer) {
    std::vector<int> all = {1, 2, 3};
    // Down to two equations, then to one.
    const auto [two, first_gone] = Reduce(all, {Variable::kX, Variable::kY, Variable::kZ});
    std::vector<Variable> left_over;
    for (const Variable v : kUnknowns) {
      if (v != first_gone) left_over.push_back(v);
    }
    const auto [one, second_gone] = Reduce(two, left_over);
    const Variable last = second_gone == left_over[0] ? left_over[1] : left_over[0];
    // The one unknown left.
    const Row& single = rows_[static_cast<size_t>(one[0] - 1)];
    const Rational k = single.left.Coefficient(last);
    Rational value = single.right / k;
    known_[last] = value;
    if (!(k == R(1))) {
      steps_.push_back(EquationsStep(
          StepWords(N_("divide both sides by %s"), {StepNumber(k)}),
          {Relate(VariableNode(last), Relation::kEquals, NumberNode(value))}, StepRole::kImplied));
    }
    // Back-substitution: into an equation of two unknowns that has the
    // second one eliminated, then into one with the first.
    Substitute(PivotFor(two, second_gone), second_gone);
    Substitute(PivotFor(all, first_gone), first_gone);
    steps_.push_back(AnswerStep(answer));
    return std::move(steps_);
  }

 private:
  int Add(Row row) {
    rows_.push_back(std::move(row));
    return static_cast<int>(rows_.size());
  }

  const Row& RowOf(int label) const { return rows_[static_cast<size_t>(label - 1)]; }

  // The first of `labels` that has `v`.
  int PivotFor(const std::vector<int>& labels, Variable v) const {
    for (const int label : labels) {
      if (!RowOf(label).left.Coefficient(v).is_zero()) return label;
    }
    return labels.front();
  }

  // Eliminates one of `unknowns` from the equations `labels`: the unknown
  // in the fewest of them; the equations without it stand as they are, each
  // other with it is combined with the first that has it. The equations
  // left, and the unknown gone.
  std::pair<std::vector<int>, Variable> Reduce(const std::vector<int>& labels,
                                               const std::vector<Variable>& unknowns) {
    Variable gone = unknowns.back();
    size_t fewest = labels.size() + 1;
    for (auto it = unknowns.rbegin(); it != unknowns.rend(); ++it) {
      size_t with = 0;
      for (const int label : labels) with += RowOf(label).left.Coefficient(*it).is_zero() ? 0 : 1;
      if (with >= 1 && with < fewest) {
        fewest = with;
        gone = *it;
      }
    }
    const int pivot = PivotFor(labels, gone);
    std::vector<int> result;
    for (const int label : labels) {
      if (label == pivot) continue;
      if (RowOf(label).left.Coefficient(gone).is_zero()) {
        result.push_back(label);
      } else {
        result.push_back(Combine(pivot, label, gone));
      }
    }
    return {result, gone};
  }

  // m1·(i) ± m2·(j), the coefficients of `v` cancelling; its label.
  int Combine(int i, int j, Variable v) {
    const Row& a = RowOf(i);
    const Row& b = RowOf(j);
    const Rational ca = a.left.Coefficient(v);
    const Rational cb = b.left.Coefficient(v);
    const int64_t na = std::llabs(ca.numerator);
    const int64_t nb = std::llabs(cb.numerator);
    const int64_t g = std::gcd(na, nb);
    const Rational m1 = R(nb / g);
    const Rational m2 = R(na / g);
    const bool subtract = ca.is_negative() == cb.is_negative();
    const Rational sign = subtract ? R(-1) : R(1);
    Row combined{m1 * a.left + (sign * m2) * b.left, m1 * a.right + sign * m2 * b.right};
    combined.left.SetCoefficient(v, R(0));
    // Divided by what all its numbers have in common, so that they stay
    // small.
    int64_t common = 0;
    for (const Rational& r : {combined.left.x, combined.left.y, combined.left.z, combined.right}) {
      common = r.is_integer() ? std::gcd(common, std::llabs(r.numerator)) : 1;
      if (common == 1) break;
    }
    if (common > 1) {
      combined.left = Rational::Of(1, common) * combined.left;
      combined.right = combined.right / R(common);
    }
    const int label = Add(combined);
    const Row& row = RowOf(label);
    Node sum = SumNode({Multiple(m1, i), subtract ? NegateNode(Multiple(m2, j)) : Multiple(m2, j)});
    // TRANSLATORS: "eliminate y: 2(1) − (2) gives (4)": the unknown that
    // goes, the sum or difference of equations (1) and (2), and the new
    // equation's label.
    Node words =
        common > 1
            ? StepWords(N_("eliminate %1$s: %2$s, divided by %3$s, gives %4$s"),
                        {VariableNode(v), std::move(sum), StepNumber(R(common)), Label(label)})
            : StepWords(N_("eliminate %1$s: %2$s gives %3$s"),
                        {VariableNode(v), std::move(sum), Label(label)});
    steps_.push_back(EquationsStep(
        std::move(words), {Relate(LinearNode(row.left), Relation::kEquals, NumberNode(row.right))},
        StepRole::kImplied));
    return label;
  }

  // Puts the known values into equation `label` and solves it for `v`.
  void Substitute(int label, Variable v) {
    const Row& row = RowOf(label);
    std::vector<Node> terms;
    Rational known_sum = R(0);
    for (const Variable u : kUnknowns) {
      const Rational c = row.left.Coefficient(u);
      if (c.is_zero()) continue;
      const auto found = known_.find(u);
      if (found == known_.end()) {
        terms.push_back(UnknownTerm(u, c));
        continue;
      }
      const Rational value = found->second;
      known_sum = known_sum + c * value;
      Node shown = GroupNode(NumberNode(value));
      if (c == R(1)) {
        terms.push_back(value.is_negative() ? std::move(shown) : NumberNode(value));
      } else if (c == R(-1)) {
        terms.push_back(NegateNode(std::move(shown)));
      } else {
        terms.push_back(ProductNode({NumberNode(c), std::move(shown)}));
      }
    }
    std::vector<Node> values;
    for (const auto& [u, value] : known_) {
      if (row.left.Coefficient(u).is_zero()) continue;
      values.push_back(RelationNode(VariableNode(u), Relation::kEquals, StepNumber(value)));
    }
    // An equation whose other unknowns elimination has already taken out
    // has nothing put into it: it is solved as it stands.
    if (!values.empty()) {
      // TRANSLATORS: "put x = 2 and y = −1 into (3)".
      Node words = values.size() == 1
                       ? StepWords(N_("put %1$s into %2$s"), {values[0], Label(label)})
                       : StepWords(N_("put %1$s and %2$s into %3$s"),
                                   {values[0], values.back(), Label(label)});
      const Node left = terms.size() == 1 ? terms[0] : SumNode(terms);
      steps_.push_back(EquationsStep(std::move(words),
                                     {Relate(left, Relation::kEquals, NumberNode(row.right))},
                                     StepRole::kImplied));
    }
    const Rational k = row.left.Coefficient(v);
    const Rational rest = row.right - known_sum;
    if (!known_sum.is_zero()) {
      steps_.push_back(EquationsStep(
          known_sum.is_negative()
              ? StepWords(N_("add %s to both sides"), {StepNumber(known_sum.Abs())})
              : StepWords(N_("subtract %s from both sides"), {StepNumber(known_sum)}),
          {Relate(UnknownTerm(v, k), Relation::kEquals, NumberNode(rest))}, StepRole::kImplied));
    }
    const Rational value = rest / k;
    if (!(k == R(1))) {
      steps_.push_back(EquationsStep(
          StepWords(N_("divide both sides by %s"), {StepNumber(k)}),
          {Relate(VariableNode(v), Relation::kEquals, NumberNode(value))}, StepRole::kImplied));
    }
    known_[v] = value;
  }

  std::vector<Row> rows_;
  std::map<Variable, Rational> known_;
  std::vector<Step> steps_;
};

// The mistakes of three equations in x, y and z, in the order a
// multiple-choice problem offers them.
enum Systems3Mistake { kXYSwapped, kYZSwapped, kZSignCarried, kSignOfY };
constexpr Mistake kSystems3Mistakes[] = {
    // TRANSLATORS: a mistake students make: its short name (in the key's
    // table of what each wrong choice stands for) and what the student did
    // (in the key and a quiz's feedback).
    {NC_("mistake", "x and y swapped"), N_("Gave the value of x for y and the value of y for x")},
    {NC_("mistake", "y and z swapped"), N_("Gave the value of y for z and the value of z for y")},
    {NC_("mistake", "sign of z carried"),
     N_("Lost the sign of z and carried it through the back-substitution")},
    {NC_("mistake", "sign of y"), N_("Lost the sign of y")},
};

// The equations of a system read back: their left sides and right sides.
std::optional<std::vector<Row>> RowsOf(const Node& statement) {
  if (statement.kind != NodeKind::kList || statement.children.size() != 3) return std::nullopt;
  std::vector<Row> rows;
  for (const Node& equation : statement.children) {
    const auto left =
        equation.kind == NodeKind::kRelation ? LinearFormOf(equation.children[0]) : std::nullopt;
    if (!left || equation.children[1].kind != NodeKind::kNumber) return std::nullopt;
    rows.push_back(Row{*left, equation.children[1].number.value});
  }
  return rows;
}

// x and y from two of the equations with z known: the first pair of them
// (1 and 2, 1 and 3, 2 and 3) that fixes x and y.
std::optional<std::pair<Rational, Rational>> XYWith(const std::vector<Row>& rows,
                                                    const Rational& z) {
  constexpr std::pair<size_t, size_t> kPairs[] = {{0, 1}, {0, 2}, {1, 2}};
  for (const auto& [i, j] : kPairs) {
    const Row& p = rows[i];
    const Row& q = rows[j];
    const Rational det = p.left.x * q.left.y - p.left.y * q.left.x;
    if (det.is_zero()) continue;
    const Rational e = p.right - p.left.z * z;
    const Rational f = q.right - q.left.z * z;
    return std::pair{(e * q.left.y - p.left.y * f) / det, (p.left.x * f - e * q.left.x) / det};
  }
  return std::nullopt;
}

}  // namespace

std::span<const Mistake> Systems3Kind::Mistakes() const { return kSystems3Mistakes; }

std::optional<Answer> Systems3Kind::ApplyMistake(const MathProblem& problem, size_t index) const {
  const std::vector<Number>& v = problem.answer.values;
  if (v.size() != 3) return std::nullopt;
  Answer answer = problem.answer;
  switch (index) {
    case kXYSwapped:
      answer.values = {v[1], v[0], v[2]};
      return answer;
    case kYZSwapped:
      answer.values = {v[0], v[2], v[1]};
      return answer;
    case kZSignCarried: {
      const auto rows = RowsOf(problem.statement);
      if (!rows || v[2].value.is_zero()) return std::nullopt;
      const Rational z = v[2].value.Negated();
      const auto xy = XYWith(*rows, z);
      if (!xy) return std::nullopt;
      answer.values = {Number::Exact(xy->first), Number::Exact(xy->second), Number::Exact(z)};
      return answer;
    }
    case kSignOfY:
      answer.values = {v[0], Number::Exact(v[1].value.Negated()), v[2]};
      return answer;
    default:
      return std::nullopt;
  }
}

const KindInfo& Systems3Kind::info() const {
  static const KindInfo kInfo{
      .name = "systems3",
      .words = N_("Systems of Three Equations"),
      .root_types = {{"whole", N_("Whole Solutions")},
                     {"integer", N_("Integer Solutions")},
                     {"fractional", N_("Fractional Solutions")}},
      .levels = {"Coefficients up to 3, each equation missing one unknown.",
                 "Coefficients up to 6, one or two of them 0.",
                 "Coefficients up to 9, every unknown in every equation."},
      .directions = N_("Solve each system."),
      .sheet_key = 104,
  };
  return kInfo;
}

const Kind& TheSystems3Kind() {
  static const Systems3Kind kKind;
  return kKind;
}

std::vector<MathProblem> Systems3Kind::Generate(RandomSource& random, const JobOptions& options,
                                                int count) const {
  return DrawSheetProblems(count, options.distinct, [&] { return DrawProblem(random, options); });
}

std::vector<Step> Systems3Kind::Steps(const MathProblem& problem) const {
  const Node& statement = problem.statement;
  if (statement.kind != NodeKind::kList || statement.children.size() != 3) {
    return {AnswerStep(problem.answer)};
  }
  std::optional<std::vector<Row>> rows = RowsOf(statement);
  if (!rows) return {AnswerStep(problem.answer)};
  return Elimination(std::move(*rows)).Make(problem.answer);
}

}  // namespace vordane
