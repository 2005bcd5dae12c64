/*
 * Connects the systems generator and its row printers to the classic program's menus and sheets.
 * The options carry the root type, level and decimal places: AskExtraOption fills in the places,
 * and ShowSample and Generate read them, so the question must come first. Generate draws a whole
 * table of problems and hands it to MakeSystemsSheet, which joins it to the functions that print
 * its rows or turn it into math problems.
 */
#include "worksheets/systems/systems_classic.h"

#include <utility>

#include "worksheets/systems/systems_kind.h"
#include "worksheets/systems/systems_sample.h"
#include "worksheets/systems/systems_text.h"
#include "worksheets/table_sheet.h"

namespace vordane {
namespace {

// Holds no data of any one sheet: the table and choices arrive as arguments, so this one object
// serves every systems sheet. Each function turns the stored root type back into a
// SystemsRootType.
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

std::unique_ptr<ProblemSheet> MakeSystemsSheet(SystemsRootType root_type, int count,
                                               SystemsProblemTable table, int places) {
  return MakeTableSheet(kSystemsLines, SheetChoices{root_type, places, count}, std::move(table));
}

const Kind& SystemsClassic::kind() const { return TheSystemsKind(); }

const KindSettings& SystemsClassic::settings() const {
  // Built on the first call and kept, so the returned reference stays valid. The root types carry
  // their numbers in their texts, so a change of order must also be made there and in option_bar.
  static const KindSettings kSettings{
      .menu_choice = 3,
      .title = "SYSTEMS OF EQUATIONS",
      .root_types = {{"      1. Integer Roots", " - INTEGER ROOTS"},
                     {"      2. Fractional Roots", " - FRACTIONAL ROOTS"},
                     {"      3. Decimal Roots", " - DECIMAL ROOTS"}},
      .menu_key = 4,
      .root_key_reading = RootKeyReading::kPoll,
      .level_prompt = "Level of difficulty: (1 - 3) ",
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
      .menu_line = " 3.     Systems of Equations ",
      .menu_bar_words = "        SYSTEMS",
      .option_bar = "  1   Integral       2   Fractional       3   Decimal ",
  };
  return kSettings;
}

void SystemsClassic::AskExtraOption(Machine& machine, JobOptions& options) const {
  // For the other root types options.places keeps the value it came with.
  if (options.root_type == kSystemsDecimalRoots) options.places = AskDecimalPlaces(machine);
}

void SystemsClassic::ShowSample(Machine& machine, const JobOptions& options) const {
  // Level 2, for example, gives a value range of 20, a half range of 10 and a constant bound of
  // 200.
  const SystemsRanges ranges = SystemsRangesFor(options.level, options.places);
  const SystemsRootType root_type = SystemsRootTypeOf(options.root_type);
  ShowSystemsSample(machine.console, root_type,
                    DrawSystemsSample(machine.random, root_type, ranges));
}

std::unique_ptr<ProblemSheet> SystemsClassic::Generate(RandomSource& random,
                                                       const JobOptions& options, int count,
                                                       const ProgressFn& progress) const {
  // The same count goes to the draw and to the sheet, so the rows printed match the problems
  // drawn.
  return MakeSystemsSheet(SystemsRootTypeOf(options.root_type), count,
                          DrawSystemsSheet(random, options, count, progress), options.places);
}

}  // namespace vordane
