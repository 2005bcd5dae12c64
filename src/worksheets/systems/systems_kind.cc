#include "worksheets/systems/systems_kind.h"

namespace vordane {
namespace {

// Not written yet: a sheet without problems.
class EmptySheet : public ProblemSheet {
 public:
  int size() const override { return 0; }
  void PrintProblemRow(LinePrinter&, int) const override {}
  void PrintAnswerRow(LinePrinter&, int) const override {}
};

}  // namespace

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

void SystemsKind::AskExtraOption(Machine&, JobOptions&) const {}

void SystemsKind::ShowSample(Machine&, const JobOptions&) const {}

std::unique_ptr<ProblemSheet> SystemsKind::Generate(RandomSource&, const JobOptions&, int,
                                                    const ProgressFn&) const {
  return std::make_unique<EmptySheet>();
}

}  // namespace vordane
