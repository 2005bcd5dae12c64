#ifndef VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_KIND_H_
#define VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_KIND_H_

#include <utility>

#include "worksheets/kind.h"
#include "worksheets/systems/systems_generator.h"

namespace vordane {

// Systems of two linear equations in x and y (main-menu choice 3).
class SystemsKind : public Kind {
 public:
  const KindSettings& settings() const override;
  // Decimal roots ask for the decimal places (1 or 2).
  void AskExtraOption(Machine& machine, JobOptions& options) const override;
  void ShowSample(Machine& machine, const JobOptions& options) const override;
  std::unique_ptr<ProblemSheet> Generate(RandomSource& random, const JobOptions& options, int count,
                                         const ProgressFn& progress) const override;
};

// The printed lines of a table of systems problems 1 to `count`.
class SystemsSheet : public ProblemSheet {
 public:
  // `places`: the decimal places of decimal roots (0 for the others).
  SystemsSheet(int root_type, int count, ProblemTable table, int places = 0)
      : root_type_(root_type), count_(count), places_(places), table_(std::move(table)) {}

  int size() const override { return count_; }
  void PrintProblemRow(LinePrinter& printer, int k) const override;
  void PrintAnswerRow(LinePrinter& printer, int k) const override;
  std::vector<MathProblem> Problems() const override;

  const ProblemTable& table() const { return table_; }

 private:
  int root_type_;
  int count_;
  int places_;
  ProblemTable table_;
};

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_KIND_H_
