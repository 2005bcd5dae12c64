#include "worksheets/systems/systems_kind.h"

#include "worksheets/systems/systems_screen.h"
#include "worksheets/systems/systems_text.h"

namespace vordane {

const KindSettings& SystemsKind::settings() const {
  static const KindSettings kSettings{
      .menu_choice = 3,
      .title = "SYSTEMS OF EQUATIONS",
      .root_types = {{"      1. Integer Roots", " - INTEGER ROOTS"},
                     {"      2. Fractional Roots", " - FRACTIONAL ROOTS"},
                     {"      3. Decimal Roots", " - DECIMAL ROOTS"}},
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
  };
  return kSettings;
}

void SystemsKind::AskExtraOption(Machine& machine, JobOptions& options) const {
  if (options.root_type == kSystemsDecimalRoots) options.places = AskDecimalPlaces(machine);
}

void SystemsKind::ShowSample(Machine& machine, const JobOptions& options) const {
  const SystemsRanges ranges = SystemsRangesFor(options.level, options.places);
  ShowSystemsSample(machine.console, options.root_type,
                    DrawSystemsSample(machine.random, options.root_type, ranges));
}

std::unique_ptr<ProblemSheet> SystemsKind::Generate(RandomSource& random, const JobOptions& options,
                                                    int count, const ProgressFn& progress) const {
  const SystemsRanges ranges = SystemsRangesFor(options.level, options.places);
  return std::make_unique<SystemsSheet>(
      options.root_type, count,
      GenerateSystemsWorksheet(random, options.root_type, ranges, count, progress));
}

void SystemsSheet::PrintProblemRow(LinePrinter& printer, int k) const {
  PrintSystemsProblemRow(printer, table_, root_type_, k);
}

void SystemsSheet::PrintAnswerRow(LinePrinter& printer, int k) const {
  PrintSystemsAnswerRow(printer, table_, root_type_, k);
}

}  // namespace vordane
