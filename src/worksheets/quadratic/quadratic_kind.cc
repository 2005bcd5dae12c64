/*
 * Ties quadratic problem tables to the sheet, the menu and the options screen. Generate draws a
 * table from the job's options, and MakeQuadraticSheet moves it into a sheet together with the
 * callbacks in kQuadraticLines, which later print its rows or turn it into mathematics. The root
 * type travels as a plain number and decides how each RootRecord is read, so a table must stay
 * paired with the root type it was drawn for. QuadraticMathProblems serves twice: for the finished
 * sheet and, when distinct problems are asked for, for judging each candidate while drawing.
 */
#include "worksheets/quadratic/quadratic_kind.h"

#include <utility>

#include "worksheets/distinct_draws.h"
#include "worksheets/math/model_builders.h"
#include "worksheets/quadratic/quadratic_generator.h"
#include "worksheets/quadratic/quadratic_sample.h"
#include "worksheets/quadratic/quadratic_text.h"
#include "worksheets/table_sheet.h"

namespace vordane {
namespace {

// Both row callbacks print problems k and k + 1, so k + 1 must not exceed the table's size: with
// 12 problems the last usable k is 11.
const SheetLines<QuadraticProblemTable> kQuadraticLines{
    [](LinePrinter& printer, const QuadraticProblemTable& problems, const SheetChoices&, int k) {
      PrintQuadraticProblemRow(printer, problems, k);
    },
    [](LinePrinter& printer, const QuadraticProblemTable& problems, const SheetChoices& choices,
       int k) {
      PrintQuadraticAnswerRow(printer, problems, QuadraticRootTypeOf(choices.root_type), k);
    },
    [](const QuadraticProblemTable& problems, const SheetChoices& choices) {
      return QuadraticMathProblems(problems, QuadraticRootTypeOf(choices.root_type));
    },
};

}  // namespace

std::vector<MathProblem> QuadraticMathProblems(const QuadraticProblemTable& problems,
                                               QuadraticRootType root_type) {
  std::vector<MathProblem> model;
  model.reserve(problems.size());
  for (const QuadraticProblem& p : problems) {
    MathProblem problem;
    // The number comes from the model's size before this problem is added, so it starts at 1 and
    // depends on the push_back at the end of the loop.
    problem.number = static_cast<int>(model.size()) + 1;
    // A zero coefficient still gets its term: the roots 5 and -5 give a = 1, b = 0, c = -25, and
    // all three are passed on.
    problem.equations.push_back(Equation{
        Expression{{XTerm(Number::Integer(Whole(p.a)), 2), XTerm(Number::Integer(Whole(p.b))),
                    Term::Constant(Number::Integer(Whole(p.c)))}},
        Expression{{Term::Constant(Number::Integer(0))}}});
    const RootRecord& r = p.r;
    Answer& answer = problem.answer;
    switch (root_type) {
      case kQuadraticFractionalRoots:
        answer.form = AnswerForm::kTwoRoots;
        // The second denominator carries its own sign, so the root's sign is that of the quotient:
        // -3 over -4 is a positive root.
        answer.values = {Number::Exact(Rational::Of(Whole(r[1]), Whole(r[2]))),
                         Number::Exact(Rational::Of(Whole(r[3]), Whole(r[4])))};
        break;
      case kQuadraticComplexRoots:
        answer.form = AnswerForm::kComplexRoots;
        // The record keeps im signed, but re ± im·i is the same pair for either sign, so 3 and -3
        // must give the same answer here.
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

std::unique_ptr<ProblemSheet> MakeQuadraticSheet(QuadraticRootType root_type,
                                                 QuadraticProblemTable problems) {
  // Taken before the call below, since arguments are evaluated in no fixed order and the table is
  // moved from there.
  const int count = static_cast<int>(problems.size());
  return MakeTableSheet(kQuadraticLines, SheetChoices{root_type, 0, count}, std::move(problems));
}

const KindSettings& QuadraticKind::settings() const {
  // Built on the first call and shared from then on. The order of root_types must follow
  // QuadraticRootType, because headings look up entry root_type - 1: type 3 reads the third entry.
  // menu_choice also enters the sheet key, so changing it changes which problems a sheet number
  // gives.
  static const KindSettings kSettings{
      .menu_choice = 2,
      .title = "QUADRATIC EQUATIONS",
      .root_types = {{"      1. Whole roots", " - WHOLE ROOTS", "whole", "Whole Roots"},
                     {"      2. Integer roots", " - INTEGER ROOTS", "integer", "Integer Roots"},
                     {"      3. Fractional roots", " - FRACTIONAL ROOTS", "fractional",
                      "Fractional Roots"},
                     {"      4. Complex roots", " - COMPLEX ROOTS", "complex", "Complex Roots"}},
      .menu_key = 5,
      .root_key_reading = RootKeyReading::kPoll,
      .level_prompt = "Level of difficulty: (1 - 5) ",
      .max_level = 5,
      .worksheet_pause_factor = 0.8f,
      .key_pause_divisor = 2.4f,
      .layout = {.blank_lines_after_heading = 4,
                 .blank_lines_after_problem_row = 7,
                 .problems_per_page = 12,
                 .blank_lines_before_key_title = 0,
                 .level_on_key_sheet_line = false,
                 .blank_lines_after_key_rule = 2,
                 .blank_lines_after_answer_row = 2,
                 .answers_per_page = 24},
      .name = "quadratic",
      .words = "Quadratic Equations",
      .menu_line = " 2.     Quadratic Equations  ",
      .menu_bar_words = "        QUADRATIC",
      .option_bar = "  1  Whole    2  Integral    3  Fraction    4  Complex ",
  };
  return kSettings;
}

void QuadraticKind::DrawLevelRule(Console& console, const JobOptions& options) const {
  DrawQuadraticLevelRule(console, QuadraticRootTypeOf(options.root_type));
}

void QuadraticKind::ShowSample(Machine& machine, const JobOptions& options) const {
  GenerateQuadraticSample(machine, QuadraticRootTypeOf(options.root_type), options.level);
}

std::unique_ptr<ProblemSheet> QuadraticKind::Generate(RandomSource& random,
                                                      const JobOptions& options, int count,
                                                      const ProgressFn& progress) const {
  const QuadraticRootType root_type = QuadraticRootTypeOf(options.root_type);
  DistinctDraws distinct;
  QuadraticFilter accept;
  if (options.distinct) {
    // The candidate is converted as a table of one, so its number is 1 each time and cannot make
    // two equal problems look different. The captures are by reference, which holds because the
    // filter is used only within this call.
    accept = [&](const QuadraticProblem& p) {
      return distinct.Accept(QuadraticMathProblems({p}, root_type)[0]);
    };
  }
  return MakeQuadraticSheet(root_type, GenerateQuadraticWorksheet(random, root_type, options.level,
                                                                  count, progress, accept));
}

}  // namespace vordane
