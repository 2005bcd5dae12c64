/*
 * Connects the systems generator, the row printers and the sample panel to the general worksheet
 * machinery. Generate turns a job's options into ranges, has the generator fill a problem table
 * and hands that table to MakeSystemsSheet, whose sheet prints and models it through the callbacks
 * in kSystemsLines. SystemsMathProblems converts the single-precision table into exact numbers. It
 * serves the finished sheet and also, one problem at a time, the check for repeated problems
 * during generation.
 */
#include "worksheets/systems/systems_kind.h"

#include "worksheets/distinct_draws.h"
#include "worksheets/math/model_builders.h"
#include "worksheets/systems/systems_sample.h"
#include "worksheets/systems/systems_text.h"
#include "worksheets/table_sheet.h"

namespace vordane {
namespace {

// The callbacks are matched by position: problem row, answer row, then the mathematical model.
// SheetChoices carries the root type as a plain number, so each one converts it back. The two row
// callbacks print problems k and k + 1 together.
const SheetLines<SystemsProblemTable> kSystemsLines{
    [](LinePrinter& printer, const SystemsProblemTable& table, const SheetChoices& choices, int k) {
      PrintSystemsProblemRow(printer, table, SystemsRootTypeOf(choices.root_type), k);
    },
    [](LinePrinter& printer, const SystemsProblemTable& table, const SheetChoices& choices, int k) {
      PrintSystemsAnswerRow(printer, table, SystemsRootTypeOf(choices.root_type), k);
    },
    [](const SystemsProblemTable& table, const SheetChoices& choices) {
      return SystemsMathProblems(table, SystemsRootTypeOf(choices.root_type), choices.count,
                                 choices.places);
    },
};

}  // namespace

// Takes the table by value and moves it on, so the sheet does not depend on the caller's copy. The
// choices are positional too: root type, places, count.
std::unique_ptr<ProblemSheet> MakeSystemsSheet(SystemsRootType root_type, int count,
                                               SystemsProblemTable table, int places) {
  return MakeTableSheet(kSystemsLines, SheetChoices{root_type, places, count}, std::move(table));
}

const KindSettings& SystemsKind::settings() const {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. The root_types entries stand in the order of SystemsRootType, the first being number 1.
  // A printed row holds two problems, so 12 problems take six rows and 36 answers take eighteen.
  static const KindSettings kSettings{
      .menu_choice = 3,
      .title = "SYSTEMS OF EQUATIONS",
      .root_types = {{"      1. Integer Roots", " - INTEGER ROOTS", "integer", "Integer Roots"},
                     {"      2. Fractional Roots", " - FRACTIONAL ROOTS", "fractional",
                      "Fractional Roots"},
                     {"      3. Decimal Roots", " - DECIMAL ROOTS", "decimal", "Decimal Roots", 2}},
      .menu_key = 4,
      .root_key_reading = RootKeyReading::kPoll,
      .level_prompt = "Level of difficulty: (1 - 3) ",
      .max_level = 3,
      .worksheet_pause_factor = 0.7f,
      .key_pause_divisor = 2.4f,
      .layout = {.blank_lines_after_heading = 3,
                 .blank_lines_after_problem_row = 5,
                 .problems_per_page = 12,
                 .blank_lines_before_key_title = 4,
                 .level_on_key_sheet_line = true,
                 .blank_lines_after_key_rule = 1,
                 .blank_lines_after_answer_row = 2,
                 .answers_per_page = 36},
      .name = "systems",
      .words = "Systems of Equations",
      .menu_line = " 3.     Systems of Equations ",
      .menu_bar_words = "        SYSTEMS",
      .option_bar = "  1   Integral       2   Fractional       3   Decimal ",
  };
  return kSettings;
}

void SystemsKind::AskExtraOption(Machine& machine, JobOptions& options) const {
  // For the other root types options.places is left as it was.
  if (options.root_type == kSystemsDecimalRoots) options.places = AskDecimalPlaces(machine);
}

void SystemsKind::ShowSample(Machine& machine, const JobOptions& options) const {
  const SystemsRanges ranges = SystemsRangesFor(options.level, options.places);
  const SystemsRootType root_type = SystemsRootTypeOf(options.root_type);
  ShowSystemsSample(machine.console, root_type,
                    DrawSystemsSample(machine.random, root_type, ranges));
}

std::unique_ptr<ProblemSheet> SystemsKind::Generate(RandomSource& random, const JobOptions& options,
                                                    int count, const ProgressFn& progress) const {
  const SystemsRanges ranges = SystemsRangesFor(options.level, options.places);
  const SystemsRootType root_type = SystemsRootTypeOf(options.root_type);
  // Lives for this one call, so problems are compared only within the same worksheet. The filter
  // below refers to it and to the locals by reference and must not outlive the call.
  DistinctDraws distinct;
  SystemsFilter accept;
  // Otherwise accept stays empty, and the generator then never redraws a problem for the filter's
  // sake.
  if (options.distinct) {
    accept = [&](const SystemsProblem& p) {
      // A table for one problem has 1 + 3 = 4 entries with the problem at index 1, and its model
      // comes back at index 0. Every candidate is modelled as number 1, so the problem number
      // cannot make two equal problems look different.
      SystemsProblemTable one(4);
      one[1] = p;
      return distinct.Accept(SystemsMathProblems(one, root_type, 1, ranges.DecimalPlaces)[0]);
    };
  }
  return MakeSystemsSheet(
      root_type, count,
      GenerateSystemsWorksheet(random, root_type, ranges, count, progress, accept),
      ranges.DecimalPlaces);
}

std::vector<MathProblem> SystemsMathProblems(const SystemsProblemTable& table,
                                             SystemsRootType root_type, int count,
                                             int places_of_sheet) {
  // Decimal constants are written with two places on the classic page and
  // are exact decimals of at most two places; solutions have the sheet's
  // places (two when a table was made without them).
  const bool decimal = root_type == kSystemsDecimalRoots;
  // The -1 is never used: both lambdas below read places only when decimal is true.
  const int places = decimal ? (places_of_sheet > 0 ? places_of_sheet : 2) : -1;
  const auto value = [&](float v, float denominator) {
    if (decimal) return Number::Decimal(DecimalValue(v, places), places);
    // Integer roots pass 1 because their XDen and YDen are not set and default to 0, which cannot
    // be a denominator. Fractional parts arrive signed and unreduced, such as 6 and -4.
    return Number::Exact(
        Rational::Of(Whole(v), root_type == kSystemsFractionalRoots ? Whole(denominator) : 1));
  };
  const auto equation = [&](float a, float b, float c) {
    // The constant is read at two places whatever the sheet's own number of places.
    const Number constant =
        decimal ? Number::Decimal(DecimalValue(c, 2), places) : Number::Integer(Whole(c));
    return Equation{
        Expression{{XTerm(Number::Integer(Whole(a))), YTerm(Number::Integer(Whole(b)))}},
        Expression{{Term::Constant(constant)}}};
  };
  std::vector<MathProblem> model;
  model.reserve(static_cast<size_t>(count));
  // Table entries start at 1 and the model at 0, so problem k ends up at model[k - 1]. The table
  // needs at least count + 1 entries.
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
