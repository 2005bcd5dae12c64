#include "worksheets/choices.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "services/number_text.h"
#include "services/random.h"
#include "worksheets/math/answer_value.h"
#include "worksheets/math/factored.h"
#include "worksheets/math/interval_sets.h"
#include "worksheets/math/polynomial.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

// The words of the near-miss rule's choices.
constexpr Mistake kNearMiss = {
    NC_("mistake", "slip"), N_("An arithmetic slip: one number of the answer is off by a little")};

// The farthest the near-miss rule goes: far more than any answer needs.
constexpr int kFarthestStep = 1000;

Rational R(int64_t n) { return Rational::Of(n); }

// `number` moved by `by`, written as it is written.
Number Moved(const Number& number, const Rational& by) {
  return WrittenAs(number, number.value + by);
}

Answer RootAnswer(Rational x) {
  Answer answer;
  answer.form = AnswerForm::kRoot;
  answer.values = {Number::Exact(x)};
  return answer;
}

// Each number of the answer in turn moved `step` up, then down.
void NumberMisses(const Answer& answer, int step, std::vector<Answer>& out) {
  for (size_t i = 0; i < answer.values.size(); ++i) {
    for (const int sign : {1, -1}) {
      Answer moved = answer;
      moved.values[i] = Moved(answer.values[i], R(sign * step));
      // The imaginary part of x = re ± im·i stays positive.
      if (answer.form == AnswerForm::kComplexRoots && i == 1 && !(R(0) < moved.values[1].value)) {
        continue;
      }
      out.push_back(std::move(moved));
    }
  }
}

void SetMisses(const Answer& answer, int step, std::vector<Answer>& out) {
  const std::vector<Interval>& set = answer.intervals;
  const auto keep = [&](std::vector<Interval> moved) {
    // The same shape: as many intervals, none empty or joined to another.
    if (NormalIntervals(moved).size() != moved.size()) return;
    Answer missed = answer;
    missed.intervals = std::move(moved);
    out.push_back(std::move(missed));
  };
  for (size_t i = 0; i < set.size(); ++i) {
    for (const bool lower : {true, false}) {
      const std::optional<Number>& end = lower ? set[i].lower : set[i].upper;
      if (!end) continue;
      for (const int sign : {1, -1}) {
        std::vector<Interval> moved = set;
        (lower ? moved[i].lower : moved[i].upper) = Moved(*end, R(sign * step));
        keep(std::move(moved));
      }
    }
  }
  if (set.empty() || (set.size() == 1 && !set[0].lower && !set[0].upper)) {
    // No end to move: the half-lines x < step and x > −step.
    Interval below;
    below.upper = Number::Exact(R(step));
    Interval above;
    above.lower = Number::Exact(R(-step));
    keep({below});
    keep({above});
  }
}

void LineMisses(const Answer& answer, int step, std::vector<Answer>& out) {
  const Line& line = answer.line;
  for (const int sign : {1, -1}) {
    const Rational by = R(sign * step);
    Line moved = line;
    if (line.form == Line::Form::kStandard) {
      moved.c = line.c + by;
      moved = InWholeNumbers(moved);
    } else if (line.b.is_zero()) {
      // x = c/a moved: a·x = c + a·by.
      moved.c = line.c + line.a * by;
      moved.x0 = moved.c / moved.a;
    } else if (line.form == Line::Form::kPointSlope) {
      moved.y0 = line.y0 + by;
      moved.c = line.a * moved.x0 + line.b * moved.y0;
    } else {
      // y = mx + b with b = c/b' moved.
      moved.c = line.c + line.b * by;
    }
    Answer missed = answer;
    missed.line = moved;
    out.push_back(std::move(missed));
  }
}

// A product of factors with one of its numbers moved: each factor's
// coefficients from its constant term up, the factors in order (x and its
// power left as they are), then the number in front.
void FactoredMisses(const Answer& answer, const Factored& factored, int step,
                    std::vector<Answer>& out) {
  const auto keep = [&](const Factored& moved) {
    Answer missed = answer;
    missed.expression = FactoredNode(moved);
    out.push_back(std::move(missed));
  };
  for (size_t f = 0; f < factored.factors.size(); ++f) {
    const Polynomial& base = factored.factors[f].base;
    // The power of x in front is not a factor to slip in.
    if (base == Polynomial::X()) continue;
    for (int power = 0; power <= base.Degree(); ++power) {
      for (const int sign : {1, -1}) {
        std::vector<Factor> factors = factored.factors;
        factors[f].base = base + Polynomial::X(power, R(sign * step));
        // A factor keeps its degree and stays a factor.
        if (factors[f].base.Degree() != base.Degree() ||
            factors[f].base.Coefficient(power).is_zero()) {
          continue;
        }
        keep(CanonicalFactored(factored.constant, std::move(factors)));
      }
    }
  }
  for (const int sign : {1, -1}) {
    const Rational constant = factored.constant + R(sign * step);
    if (!constant.is_zero()) keep(CanonicalFactored(constant, factored.factors));
  }
}

// A polynomial in standard form with one of its numbers moved: each term's
// coefficient from the last term back, then a root's radicand where it
// stays free of squares.
void PolynomialMisses(const Answer& answer, const Polynomial& value, int step,
                      std::vector<Answer>& out) {
  const auto keep = [&](std::vector<PolynomialTerm> terms) {
    Answer missed = answer;
    missed.expression = StandardFormNode(Polynomial::Of(std::move(terms)));
    out.push_back(std::move(missed));
  };
  const std::vector<PolynomialTerm>& terms = value.terms();
  for (size_t back = terms.size(); back-- > 0;) {
    for (const int sign : {1, -1}) {
      std::vector<PolynomialTerm> moved = terms;
      moved[back].coefficient = moved[back].coefficient + R(sign * step);
      if (!moved[back].coefficient.is_zero()) keep(std::move(moved));
    }
  }
  for (size_t i = 0; i < terms.size(); ++i) {
    // A root of unknowns alone (x√(xy)) has the number 1 under it, which
    // moves too.
    if (!terms[i].monomial.has_root()) continue;
    for (const int sign : {1, -1}) {
      std::vector<PolynomialTerm> moved = terms;
      moved[i].monomial.root += sign * step;
      if (moved[i].monomial.root > 1 && LargestSquareRootFactor(moved[i].monomial.root) == 1) {
        keep(std::move(moved));
      }
    }
  }
}

void ExpressionMisses(const Answer& answer, int step, std::vector<Answer>& out) {
  const Node& e = answer.expression;
  const Node& bare = e.kind == NodeKind::kNegate ? e.children[0] : e;
  if (bare.kind == NodeKind::kProduct || bare.kind == NodeKind::kPower) {
    if (const std::optional<Factored> factored = FactoredOf(e)) {
      FactoredMisses(answer, *factored, step, out);
      return;
    }
  }
  if (const std::optional<Polynomial> value = ValueOf(e))
    PolynomialMisses(answer, *value, step, out);
}

}  // namespace

std::string ChoiceLabel(size_t index) { return std::string(1, static_cast<char>('A' + index)); }

const Mistake& NearMissMistake() { return kNearMiss; }

std::vector<Mistake> SheetMistakes(const SheetModel& sheet) {
  std::vector<Mistake> mistakes;
  for (const MathProblem& problem : sheet.problems) {
    for (const Choice& choice : problem.choices) {
      if (choice.mistake &&
          std::find(mistakes.begin(), mistakes.end(), *choice.mistake) == mistakes.end()) {
        mistakes.push_back(*choice.mistake);
      }
    }
  }
  return mistakes;
}

std::string RightLabel(const MathProblem& problem) {
  for (size_t i = 0; i < problem.choices.size(); ++i) {
    if (problem.choices[i].right()) return ChoiceLabel(i);
  }
  return {};
}

std::vector<Answer> NearMisses(const Answer& answer, int step) {
  std::vector<Answer> out;
  switch (answer.form) {
    case AnswerForm::kRoot:
    case AnswerForm::kTwoRoots:
    case AnswerForm::kComplexRoots:
    case AnswerForm::kPair:
    case AnswerForm::kTriple:
      NumberMisses(answer, step, out);
      break;
    case AnswerForm::kSlope:
      if (!answer.values.empty()) {
        NumberMisses(answer, step, out);
        break;
      }
      for (const int64_t m : {int64_t{0}, int64_t{step}, int64_t{-step}}) {
        if (m == 0 && step != 1) continue;
        Answer slope = answer;
        slope.values = {Number::Exact(R(m))};
        out.push_back(std::move(slope));
      }
      break;
    case AnswerForm::kNoSolution:
    case AnswerForm::kAllReals:
      if (step == 1) {
        Answer other;
        other.form = answer.form == AnswerForm::kNoSolution ? AnswerForm::kAllReals
                                                            : AnswerForm::kNoSolution;
        out.push_back(other);
        out.push_back(RootAnswer(R(0)));
      }
      out.push_back(RootAnswer(R(step)));
      out.push_back(RootAnswer(R(-step)));
      break;
    case AnswerForm::kSolutionSet:
      SetMisses(answer, step, out);
      break;
    case AnswerForm::kLine:
      LineMisses(answer, step, out);
      break;
    case AnswerForm::kExpression:
      ExpressionMisses(answer, step, out);
      break;
    case AnswerForm::kPrime:
      break;
  }
  return out;
}

std::vector<Choice> ChoicesFor(const Kind& kind, const MathProblem& problem, int count,
                               size_t right) {
  const Answer& answer = problem.answer;
  const size_t wrong_count = static_cast<size_t>(count) - 1;
  std::vector<Choice> wrong;
  const auto offer = [&](Answer candidate, const Mistake& mistake) {
    if (wrong.size() >= wrong_count || !SameAnswerForm(answer, candidate) ||
        SameAnswerValue(answer, candidate)) {
      return;
    }
    for (const Choice& kept : wrong) {
      if (SameAnswerValue(kept.answer, candidate)) return;
    }
    wrong.push_back(Choice{std::move(candidate), mistake});
  };
  const std::span<const Mistake> mistakes = kind.Mistakes();
  for (size_t i = 0; i < mistakes.size() && wrong.size() < wrong_count; ++i) {
    if (std::optional<Answer> given = kind.ApplyMistake(problem, i)) offer(*given, mistakes[i]);
  }
  // An answer with no number to move ("prime") takes the near misses of
  // its first wrong choice.
  const Answer near =
      NearMisses(answer, 1).empty() && !wrong.empty() ? wrong.front().answer : answer;
  for (int step = 1; step <= kFarthestStep && wrong.size() < wrong_count; ++step) {
    for (Answer& miss : NearMisses(near, step)) offer(std::move(miss), kNearMiss);
  }
  std::vector<Choice> choices = std::move(wrong);
  choices.insert(choices.begin() + static_cast<std::ptrdiff_t>(std::min(right, choices.size())),
                 Choice{answer, std::nullopt});
  return choices;
}

uint64_t ChoiceKey(uint64_t sheet_key, int choices) {
  return MixKey(MixKey(sheet_key, 0x43484f49434553ull),
                static_cast<uint64_t>(choices));  // "CHOICES"
}

void AddChoices(const Kind& kind, const JobOptions& options, int count,
                std::string_view sheet_number, std::vector<MathProblem>& problems) {
  if (options.choices <= 0) return;
  Random random;
  random.ReseedFromKey(
      ChoiceKey(SheetKey(kind.info().sheet_key, options, count, sheet_number), options.choices));
  for (MathProblem& problem : problems) {
    const int right = RandomInt(random, options.choices) - 1;
    problem.choices = ChoicesFor(kind, problem, options.choices, static_cast<size_t>(right));
  }
}

}  // namespace vordane
