#ifndef VORDANE_WORKSHEETS_TABLE_SHEET_H_
#define VORDANE_WORKSHEETS_TABLE_SHEET_H_

#include <memory>
#include <utility>
#include <vector>

#include "services/line_printer.h"
#include "worksheets/classic_kind.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// What a sheet of a job is made of: the job's choices and the count of its
// problems, for the kind's printed lines and model.
struct SheetChoices {
  int root_type = 1;
  int places = 0;  // the decimal places of the root types that ask for them
  int count = 0;
};

// How a kind writes and models its table of problems `Table`: the
// worksheet row and the answer row of problems k and k + 1 (every line
// ended), and the problems as mathematics (problem k at index k − 1).
template <typename Table>
struct SheetLines {
  void (*problem_row)(LinePrinter& printer, const Table& table, const SheetChoices& choices, int k);
  void (*answer_row)(LinePrinter& printer, const Table& table, const SheetChoices& choices, int k);
  std::vector<MathProblem> (*problems)(const Table& table, const SheetChoices& choices);
};

// The one ProblemSheet of every kind: a kind's table of problems with the
// kind's lines.
template <typename Table>
class TableSheet : public ProblemSheet {
 public:
  TableSheet(const SheetLines<Table>& lines, SheetChoices choices, Table table)
      : lines_(lines), choices_(choices), table_(std::move(table)) {}

  int size() const override { return choices_.count; }
  void PrintProblemRow(LinePrinter& printer, int k) const override {
    lines_.problem_row(printer, table_, choices_, k);
  }
  void PrintAnswerRow(LinePrinter& printer, int k) const override {
    lines_.answer_row(printer, table_, choices_, k);
  }
  std::vector<MathProblem> Problems() const override { return lines_.problems(table_, choices_); }

  const Table& table() const { return table_; }

 private:
  const SheetLines<Table>& lines_;
  SheetChoices choices_;
  Table table_;
};

template <typename Table>
std::unique_ptr<ProblemSheet> MakeTableSheet(const SheetLines<Table>& lines, SheetChoices choices,
                                             Table table) {
  return std::make_unique<TableSheet<Table>>(lines, choices, std::move(table));
}

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_TABLE_SHEET_H_
