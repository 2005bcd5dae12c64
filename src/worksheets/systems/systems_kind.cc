#include "worksheets/systems/systems_kind.h"

#include "worksheets/distinct_draws.h"
#include "worksheets/math/model_builders.h"

namespace vordane {

const KindInfo& SystemsKind::info() const {
  static const KindInfo kInfo{
      .name = "systems",
      .words = N_("Systems of Equations"),
      .root_types = {{"integer", N_("Integer Roots")},
                     {"fractional", N_("Fractional Roots")},
                     {"decimal", N_("Decimal Roots"), 2}},
      .levels = {"coefficients up to 10", "coefficients up to 20", "coefficients up to 30"},
      .directions = N_("Solve each system."),
      .sheet_key = 3,
  };
  return kInfo;
}

const Kind& TheSystemsKind() {
  static const SystemsKind kKind;
  return kKind;
}

SystemsProblemTable DrawSystemsSheet(RandomSource& random, const JobOptions& options, int count,
                                     const ProgressFn& progress) {
  const SystemsRanges ranges = SystemsRangesFor(options.level, options.places);
  const SystemsRootType root_type = SystemsRootTypeOf(options.root_type);
  DistinctDraws distinct;
  SystemsFilter accept;
  if (options.distinct) {
    accept = [&](const SystemsProblem& p) {
      SystemsProblemTable one(4);
      one[1] = p;
      return distinct.Accept(SystemsMathProblems(one, root_type, 1, ranges.DecimalPlaces)[0]);
    };
  }
  return GenerateSystemsWorksheet(random, root_type, ranges, count, progress, accept);
}

std::vector<MathProblem> SystemsKind::Generate(RandomSource& random, const JobOptions& options,
                                               int count) const {
  return SystemsMathProblems(DrawSystemsSheet(random, options, count),
                             SystemsRootTypeOf(options.root_type), count, options.places);
}

std::vector<MathProblem> SystemsMathProblems(const SystemsProblemTable& table,
                                             SystemsRootType root_type, int count,
                                             int places_of_sheet) {
  // Decimal constants are written with two places on the classic page and
  // are exact decimals of at most two places; solutions have the sheet's
  // places (two when a table was made without them).
  const bool decimal = root_type == kSystemsDecimalRoots;
  const int places = decimal ? (places_of_sheet > 0 ? places_of_sheet : 2) : -1;
  const auto value = [&](float v, float denominator) {
    if (decimal) return Number::Decimal(DecimalValue(v, places), places);
    return Number::Exact(
        Rational::Of(Whole(v), root_type == kSystemsFractionalRoots ? Whole(denominator) : 1));
  };
  const auto equation = [&](float a, float b, float c) {
    const Number constant =
        decimal ? Number::Decimal(DecimalValue(c, 2), places) : Number::Integer(Whole(c));
    return Equation{
        Expression{{XTerm(Number::Integer(Whole(a))), YTerm(Number::Integer(Whole(b)))}},
        Expression{{Term::Constant(constant)}}};
  };
  std::vector<MathProblem> model;
  model.reserve(static_cast<size_t>(count));
  for (int k = 1; k <= count; ++k) {
    const SystemsProblem& p = table[static_cast<size_t>(k)];
    MathProblem problem;
    problem.number = k;
    problem.equations = {equation(p.A1, p.B1, p.C1), equation(p.A2, p.B2, p.C2)};
    problem.answer.form = AnswerForm::kPair;
    problem.answer.values = {value(p.X, p.XDen), value(p.Y, p.YDen)};
    model.push_back(std::move(problem));
  }
  return model;
}

}  // namespace vordane
