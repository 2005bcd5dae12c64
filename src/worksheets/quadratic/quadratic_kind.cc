#include "worksheets/quadratic/quadratic_kind.h"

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

const KindSettings& QuadraticKind::settings() const {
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
  };
  return kSettings;
}

void QuadraticKind::DrawLevelRule(Console& console, const JobOptions& options) const {
  Kind::DrawLevelRule(console, options);
}

void QuadraticKind::ShowSample(Machine&, const JobOptions&) const {}

std::unique_ptr<ProblemSheet> QuadraticKind::Generate(RandomSource&, const JobOptions&, int,
                                                      const ProgressFn&) const {
  return std::make_unique<EmptySheet>();
}

}  // namespace vordane
