/*
 * Connects the drawing, printing and sample code of linear equations to the interface that the job
 * flow calls. Generate draws a table of problems and wraps it with kLinearLines, whose functions
 * later turn the same table into worksheet rows, answer rows and mathematical models. The
 * conversion to models also serves during drawing: when distinct problems are asked for, each
 * candidate is converted and tested before it may enter the table.
 */
#include "worksheets/linear/linear_kind.h"

#include "worksheets/distinct_draws.h"
#include "worksheets/linear/linear_generator.h"
#include "worksheets/linear/linear_sample.h"
#include "worksheets/linear/linear_text.h"
#include "worksheets/math/model_builders.h"
#include "worksheets/table_sheet.h"

namespace vordane {
namespace {

// These functions capture nothing and receive the table and the choices with each call, so one
// constant set serves every linear sheet.
const SheetLines<LinearProblemTable> kLinearLines{
    [](LinePrinter& printer, const LinearProblemTable& problems, const SheetChoices&, int k) {
      PrintLinearProblemRow(printer, problems, k);
    },
    [](LinePrinter& printer, const LinearProblemTable& problems, const SheetChoices& choices,
       int k) { PrintLinearAnswerRow(printer, problems, LinearRootTypeOf(choices.root_type), k); },
    [](const LinearProblemTable& problems, const SheetChoices& choices) {
      return LinearMathProblems(problems, LinearRootTypeOf(choices.root_type));
    },
};

}  // namespace

std::vector<MathProblem> LinearMathProblems(const LinearProblemTable& problems,
                                            LinearRootType root_type) {
  std::vector<MathProblem> model;
  model.reserve(problems.size());
  for (const LinearProblem& p : problems) {
    MathProblem problem;
    // The size is read before the push, so the first problem sees 0 and gets number 1.
    problem.number = static_cast<int>(model.size()) + 1;
    problem.equations.push_back(
        Equation{Expression{{XTerm(Number::Integer(Whole(p.a))),
                             Term::Constant(Number::Integer(Whole(p.b)))}},
                 Expression{{Term::Constant(Number::Integer(Whole(p.c)))}}});
    // The root (c − b) / a, exactly: decimal roots are written to four
    // places, the others as a whole number or a reduced fraction.
    const Rational root = Rational::Of(Whole(p.c) - Whole(p.b), Whole(p.a));
    problem.answer.form = AnswerForm::kRoot;
    // Both forms start from the exact quotient and not from p.root, which is a rounded float or,
    // for fractional roots, only the numerator. With a = -4, b = 3 and c = 9 the quotient is 6 /
    // -4: the exact form holds -3/2, the decimal form the value -1.5 with four places.
    problem.answer.values.push_back(root_type == kLinearDecimalRoots ? Number::Decimal(root, 4)
                                                                     : Number::Exact(root));
    model.push_back(std::move(problem));
  }
  return model;
}

const KindSettings& LinearKind::settings() const {
  // Built once and shared by all callers. The entries of root_types must keep the order of
  // LinearRootType, since a root type's number minus 1 is its index: kLinearDecimalRoots is 4 and
  // stands at index 3. With max_level 5, coefficients reach 10 × 5 = 50.
  static const KindSettings kSettings{
      .menu_choice = 1,
      .title = "LINEAR EQUATIONS",
      .root_types = {{"      1. Whole Roots", " - WHOLE ROOTS", "whole", "Whole Roots"},
                     {"      2. Integer Roots", " - INTEGER ROOTS", "integer", "Integer Roots"},
                     {"      3. Fractional Roots", " - FRACTIONAL ROOTS", "fractional",
                      "Fractional Roots"},
                     {"      4. Decimal Roots", " - DECIMAL ROOTS", "decimal", "Decimal Roots"}},
      .menu_key = 5,
      .root_key_reading = RootKeyReading::kWaitForKey,
      .level_prompt = "Level of difficulty: (1 - 5) ",
      .max_level = 5,
      .worksheet_pause_factor = 0.8f,
      .key_pause_divisor = 2.4f,
      .layout = {.blank_lines_after_heading = 3,
                 .blank_lines_after_problem_row = 4,
                 .problems_per_page = 18,
                 .blank_lines_before_key_title = 4,
                 .level_on_key_sheet_line = false,
                 .blank_lines_after_key_rule = 1,
                 .blank_lines_after_answer_row = 2,
                 .answers_per_page = 36},
      .name = "linear",
      .words = "Linear Equations",
      .menu_line = " 1.     Linear Equations     ",
      .menu_bar_words = "       LINEAR",
      .option_bar = "  1  Whole    2  Integral    3  Fraction    4  Decimal ",
  };
  return kSettings;
}

void LinearKind::ShowSample(Machine& machine, const JobOptions& options) const {
  GenerateLinearSample(machine, LinearRootTypeOf(options.root_type), options.level);
}

std::unique_ptr<ProblemSheet> LinearKind::Generate(RandomSource& random, const JobOptions& options,
                                                   int count, const ProgressFn& progress) const {
  const LinearRootType root_type = LinearRootTypeOf(options.root_type);
  // The filter refers to this object and to root_type, both local, so it must not outlive the
  // call. The generator uses it only while it draws the table.
  DistinctDraws distinct;
  LinearFilter accept;
  if (options.distinct) {
    // The candidate is converted as a table of one, hence index 0. A refusal makes the generator
    // draw a, b and c again from the same pools.
    accept = [&](const LinearProblem& p) {
      return distinct.Accept(LinearMathProblems({p}, root_type)[0]);
    };
  }
  return MakeTableSheet(
      kLinearLines, SheetChoices{options.root_type, 0, count},
      GenerateLinearWorksheet(random, root_type, options.level, count, progress, accept));
}

}  // namespace vordane
