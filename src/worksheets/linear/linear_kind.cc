#include "worksheets/linear/linear_kind.h"

#include "worksheets/distinct_draws.h"
#include "worksheets/math/model_builders.h"

namespace vordane {

const KindInfo& LinearKind::info() const {
  static const KindInfo kInfo{
      .name = "linear",
      .words = N_("Linear Equations"),
      .root_types = {{"whole", N_("Whole Roots")},
                     {"integer", N_("Integer Roots")},
                     {"fractional", N_("Fractional Roots")},
                     {"decimal", N_("Decimal Roots")}},
      .levels = {"ax + b = c with a, b and c up to 10", "a, b and c up to 20",
                 "a, b and c up to 30", "a, b and c up to 40", "a, b and c up to 50"},
      .directions = N_("Solve each equation."),
      .sheet_key = 1,
  };
  return kInfo;
}

const Kind& TheLinearKind() {
  static const LinearKind kKind;
  return kKind;
}

LinearProblemTable DrawLinearSheet(RandomSource& random, const JobOptions& options, int count,
                                   const ProgressFn& progress) {
  const LinearRootType root_type = LinearRootTypeOf(options.root_type);
  DistinctDraws distinct;
  LinearFilter accept;
  if (options.distinct) {
    accept = [&](const LinearProblem& p) {
      return distinct.Accept(LinearMathProblems({p}, root_type)[0]);
    };
  }
  return GenerateLinearWorksheet(random, root_type, options.level, count, progress, accept);
}

std::vector<MathProblem> LinearKind::Generate(RandomSource& random, const JobOptions& options,
                                              int count) const {
  return LinearMathProblems(DrawLinearSheet(random, options, count),
                            LinearRootTypeOf(options.root_type));
}

std::vector<MathProblem> LinearMathProblems(const LinearProblemTable& problems,
                                            LinearRootType root_type) {
  std::vector<MathProblem> model;
  model.reserve(problems.size());
  for (const LinearProblem& p : problems) {
    MathProblem problem;
    problem.number = static_cast<int>(model.size()) + 1;
    problem.equations.push_back(
        Equation{Expression{{XTerm(Number::Integer(Whole(p.a))),
                             Term::Constant(Number::Integer(Whole(p.b)))}},
                 Expression{{Term::Constant(Number::Integer(Whole(p.c)))}}});
    // The root (c − b) / a, exactly: decimal roots are written to four
    // places, the others as a whole number or a reduced fraction.
    const Rational root = Rational::Of(Whole(p.c) - Whole(p.b), Whole(p.a));
    problem.answer.form = AnswerForm::kRoot;
    problem.answer.values.push_back(root_type == kLinearDecimalRoots ? Number::Decimal(root, 4)
                                                                     : Number::Exact(root));
    model.push_back(std::move(problem));
  }
  return model;
}

}  // namespace vordane
