#include "worksheets/quadratic/quadratic_kind.h"

#include <cstdlib>
#include <utility>

#include "worksheets/distinct_draws.h"
#include "worksheets/math/model_builders.h"

namespace vordane {

const KindInfo& QuadraticKind::info() const {
  static const KindInfo kInfo{
      .name = "quadratic",
      .words = N_("Quadratic Equations"),
      .root_types = {{"whole", N_("Whole Roots")},
                     {"integer", N_("Integer Roots")},
                     {"fractional", N_("Fractional Roots")},
                     {"complex", N_("Complex Roots")}},
      .levels = {"roots (and their numerators) up to 10, denominators up to 2",
                 "roots up to 20, denominators up to 4", "roots up to 30, denominators up to 6",
                 "roots up to 40, denominators up to 8", "roots up to 50, denominators up to 10"},
      .directions = N_("Solve each equation."),
      .sheet_key = 2,
  };
  return kInfo;
}

const Kind& TheQuadraticKind() {
  static const QuadraticKind kKind;
  return kKind;
}

QuadraticProblemTable DrawQuadraticSheet(RandomSource& random, const JobOptions& options, int count,
                                         const ProgressFn& progress) {
  const QuadraticRootType root_type = QuadraticRootTypeOf(options.root_type);
  DistinctDraws distinct;
  QuadraticFilter accept;
  if (options.distinct) {
    accept = [&](const QuadraticProblem& p) {
      return distinct.Accept(QuadraticMathProblems({p}, root_type)[0]);
    };
  }
  return GenerateQuadraticWorksheet(random, root_type, options.level, count, progress, accept);
}

std::vector<MathProblem> QuadraticKind::Generate(RandomSource& random, const JobOptions& options,
                                                 int count) const {
  return QuadraticMathProblems(DrawQuadraticSheet(random, options, count),
                               QuadraticRootTypeOf(options.root_type));
}

std::vector<MathProblem> QuadraticMathProblems(const QuadraticProblemTable& problems,
                                               QuadraticRootType root_type) {
  std::vector<MathProblem> model;
  model.reserve(problems.size());
  for (const QuadraticProblem& p : problems) {
    MathProblem problem;
    problem.number = static_cast<int>(model.size()) + 1;
    problem.equations.push_back(Equation{
        Expression{{XTerm(Number::Integer(Whole(p.a)), 2), XTerm(Number::Integer(Whole(p.b))),
                    Term::Constant(Number::Integer(Whole(p.c)))}},
        Expression{{Term::Constant(Number::Integer(0))}}});
    const RootRecord& r = p.r;
    Answer& answer = problem.answer;
    switch (root_type) {
      case kQuadraticFractionalRoots:
        answer.form = AnswerForm::kTwoRoots;
        answer.values = {Number::Exact(Rational::Of(Whole(r[1]), Whole(r[2]))),
                         Number::Exact(Rational::Of(Whole(r[3]), Whole(r[4])))};
        break;
      case kQuadraticComplexRoots:
        answer.form = AnswerForm::kComplexRoots;
        answer.values = {Number::Integer(Whole(r[1])), Number::Integer(std::abs(Whole(r[2])))};
        break;
      default:
        answer.form = AnswerForm::kTwoRoots;
        answer.values = {Number::Integer(Whole(r[1])), Number::Integer(Whole(r[2]))};
        break;
    }
    model.push_back(std::move(problem));
  }
  return model;
}

}  // namespace vordane
