/*
 * Gives the classic program its quadratic worksheets: the menu and page settings, the level rule
 * and sample on the options screen, and the printed sheet. Generate draws a table of problems with
 * DrawQuadraticSheet and passes it to MakeQuadraticSheet, which joins it to the row printers in
 * kQuadraticLines. The root type travels as a plain number in JobOptions and SheetChoices, and
 * QuadraticRootTypeOf turns it back where it is needed.
 */
#include "worksheets/quadratic/quadratic_classic.h"

#include <utility>

#include "worksheets/quadratic/quadratic_kind.h"
#include "worksheets/quadratic/quadratic_sample.h"
#include "worksheets/quadratic/quadratic_text.h"
#include "worksheets/table_sheet.h"

namespace vordane {
namespace {

// The lambdas capture nothing and take the table and choices as arguments, so one constant serves
// sheets of all four root types.
const SheetLines<QuadraticProblemTable> kQuadraticLines{
    [](LinePrinter& printer, const QuadraticProblemTable& problems, const SheetChoices&, int k) {
      PrintQuadraticProblemRow(printer, problems, k);
    },
    [](LinePrinter& printer, const QuadraticProblemTable& problems, const SheetChoices& choices,
       int k) {
      // Unlike the equation, the answer depends on the root type, because the slots of a
      // RootRecord mean different things: r[2] is a second root, a denominator or an imaginary
      // part.
      PrintQuadraticAnswerRow(printer, problems, QuadraticRootTypeOf(choices.root_type), k);
    },
    [](const QuadraticProblemTable& problems, const SheetChoices& choices) {
      return QuadraticMathProblems(problems, QuadraticRootTypeOf(choices.root_type));
    },
};

}  // namespace

std::unique_ptr<ProblemSheet> MakeQuadraticSheet(QuadraticRootType root_type,
                                                 QuadraticProblemTable problems) {
  // Read before the move below: arguments are evaluated in no fixed order, so a size() call inside
  // that statement might see an emptied table.
  const int count = static_cast<int>(problems.size());
  return MakeTableSheet(kQuadraticLines, SheetChoices{root_type, 0, count}, std::move(problems));
}

const Kind& QuadraticClassic::kind() const { return TheQuadraticKind(); }

const KindSettings& QuadraticClassic::settings() const {
  // The root types stand in the order of QuadraticRootType, so label 3 is
  // kQuadraticFractionalRoots. The number in menu_line has to agree with menu_choice.
  static const KindSettings kSettings{
      .menu_choice = 2,
      .title = "QUADRATIC EQUATIONS",
      .root_types = {{"      1. Whole roots", " - WHOLE ROOTS"},
                     {"      2. Integer roots", " - INTEGER ROOTS"},
                     {"      3. Fractional roots", " - FRACTIONAL ROOTS"},
                     {"      4. Complex roots", " - COMPLEX ROOTS"}},
      .menu_key = 5,
      .root_key_reading = RootKeyReading::kPoll,
      .level_prompt = "Level of difficulty: (1 - 5) ",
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
      .menu_line = " 2.     Quadratic Equations  ",
      .menu_bar_words = "        QUADRATIC",
      .option_bar = "  1  Whole    2  Integral    3  Fraction    4  Complex ",
  };
  return kSettings;
}

void QuadraticClassic::DrawLevelRule(Console& console, const JobOptions& options) const {
  DrawQuadraticLevelRule(console, QuadraticRootTypeOf(options.root_type));
}

// The sample is drawn separately from the sheet's pools, so it is not an entry of the table
// Generate builds.
void QuadraticClassic::ShowSample(Machine& machine, const JobOptions& options) const {
  GenerateQuadraticSample(machine, QuadraticRootTypeOf(options.root_type), options.level);
}

std::unique_ptr<ProblemSheet> QuadraticClassic::Generate(RandomSource& random,
                                                         const JobOptions& options, int count,
                                                         const ProgressFn& progress) const {
  // Both calls must get the same root type, since the table's roots are stored in that type's
  // layout.
  return MakeQuadraticSheet(QuadraticRootTypeOf(options.root_type),
                            DrawQuadraticSheet(random, options, count, progress));
}

}  // namespace vordane
