#include "worksheets/linear/linear_kind.h"

#include "worksheets/linear/linear_generator.h"
#include "worksheets/linear/linear_text.h"

namespace vordane {
namespace {

class LinearSheet : public ProblemSheet {
 public:
  LinearSheet(int root_type, std::vector<LinearProblem> problems)
      : root_type_(root_type), problems_(std::move(problems)) {}

  int size() const override { return static_cast<int>(problems_.size()); }
  void PrintProblemRow(LinePrinter& printer, int k) const override {
    PrintLinearProblemRow(printer, problems_, k);
  }
  void PrintAnswerRow(LinePrinter& printer, int k) const override {
    PrintLinearAnswerRow(printer, problems_, root_type_, k);
  }

 private:
  int root_type_;
  std::vector<LinearProblem> problems_;
};

}  // namespace

const KindSettings& LinearKind::settings() const {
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
  };
  return kSettings;
}

void LinearKind::ShowSample(Machine& machine, const JobOptions& options) const {
  GenerateLinearSample(machine, options.root_type, options.level);
}

std::unique_ptr<ProblemSheet> LinearKind::Generate(RandomSource& random, const JobOptions& options,
                                                   int count, const ProgressFn& progress) const {
  return std::make_unique<LinearSheet>(
      options.root_type,
      GenerateLinearWorksheet(random, options.root_type, options.level, count, progress));
}

}  // namespace vordane
