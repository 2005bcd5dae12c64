/*
 * Supplies the classic program's linear-equation sheet from one draw. Generate has DrawLinearSheet
 * draw all the problems, the same path LinearKind::Generate takes, then gives the table and the
 * job's choices to MakeTableSheet. The functions in kLinearLines read that table to print problem
 * rows, print answer rows and build the model, so the three agree. The root type travels as a
 * plain int and is converted where it is used.
 */
#include "worksheets/linear/linear_classic.h"

#include "worksheets/linear/linear_generator.h"
#include "worksheets/linear/linear_kind.h"
#include "worksheets/linear/linear_sample.h"
#include "worksheets/linear/linear_text.h"
#include "worksheets/table_sheet.h"

namespace vordane {
namespace {

const SheetLines<LinearProblemTable> kLinearLines{
    [](LinePrinter& printer, const LinearProblemTable& problems, const SheetChoices&, int k) {
      // The equation prints the same way for every root type, so the choices are ignored here;
      // answers and model below need them.
      PrintLinearProblemRow(printer, problems, k);
    },
    [](LinePrinter& printer, const LinearProblemTable& problems, const SheetChoices& choices,
       int k) { PrintLinearAnswerRow(printer, problems, LinearRootTypeOf(choices.root_type), k); },
    [](const LinearProblemTable& problems, const SheetChoices& choices) {
      return LinearMathProblems(problems, LinearRootTypeOf(choices.root_type));
    },
};

}  // namespace

const Kind& LinearClassic::kind() const { return TheLinearKind(); }

const KindSettings& LinearClassic::settings() const {
  // Built on the first call and kept, so the returned reference stays valid. The order of
  // root_types must follow LinearRootType, whose values 1 to 4 come from a bare cast of the chosen
  // number.
  static const KindSettings kSettings{
      .menu_choice = 1,
      .title = "LINEAR EQUATIONS",
      .root_types = {{"      1. Whole Roots", " - WHOLE ROOTS"},
                     {"      2. Integer Roots", " - INTEGER ROOTS"},
                     {"      3. Fractional Roots", " - FRACTIONAL ROOTS"},
                     {"      4. Decimal Roots", " - DECIMAL ROOTS"}},
      .menu_key = 5,
      .root_key_reading = RootKeyReading::kWaitForKey,
      .level_prompt = "Level of difficulty: (1 - 5) ",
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
      .menu_line = " 1.     Linear Equations     ",
      .menu_bar_words = "       LINEAR",
      .option_bar = "  1  Whole    2  Integral    3  Fraction    4  Decimal ",
  };
  return kSettings;
}

void LinearClassic::ShowSample(Machine& machine, const JobOptions& options) const {
  GenerateLinearSample(machine, LinearRootTypeOf(options.root_type), options.level);
}

std::unique_ptr<ProblemSheet> LinearClassic::Generate(RandomSource& random,
                                                      const JobOptions& options, int count,
                                                      const ProgressFn& progress) const {
  // Drawing is finished, and progress has been called for each problem, before the sheet is made.
  return MakeTableSheet(kLinearLines, SheetChoices{options.root_type, 0, count},
                        DrawLinearSheet(random, options, count, progress));
}

}  // namespace vordane
