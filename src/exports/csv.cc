/*
 * Writes sheets as CSV, one row per problem under a row of column names. Begin has to run before
 * Sheet: it takes the number of choices from the first header, and that number fixes the columns
 * of every later row. All rows go through Row and Field, which do the separating and quoting.
 * StartCsv gives a writer to feed sheet by sheet, while SheetsCsv exports a whole list at once.
 */
#include "exports/csv.h"

#include "worksheets/choices.h"
#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

// Quotes a field only if it holds a comma, a quote or a line break, and doubles the quotes inside:
// 5" becomes "5""".
std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string Row(const std::vector<std::string>& fields) {
  std::string row;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ',';
    row += Field(fields[i]);
  }
  return row + "\r\n";
}

}  // namespace

std::string AnswerFormName(AnswerForm form) {
  switch (form) {
    case AnswerForm::kRoot:
      return "root";
    case AnswerForm::kTwoRoots:
      return "two_roots";
    case AnswerForm::kComplexRoots:
      return "complex_roots";
    case AnswerForm::kPair:
      return "pair";
    case AnswerForm::kTriple:
      return "triple";
    case AnswerForm::kNoSolution:
      return "no_solution";
    case AnswerForm::kAllReals:
      return "all_reals";
    case AnswerForm::kSolutionSet:
      return "solution_set";
    case AnswerForm::kSlope:
      return "slope";
    case AnswerForm::kLine:
      return "line";
    case AnswerForm::kExpression:
      return "expression";
    case AnswerForm::kPrime:
      return "prime";
  }
  // Reached only by a value outside the cases above, which gives an empty cell.
  return {};
}

// Keeps the value exact instead of rounding it to a decimal: numerator -3 over denominator 2 gives
// "-3/2", and an integer is written without a denominator.
std::string ExactText(const Rational& value) {
  std::string text = std::to_string(value.numerator);
  if (!value.is_integer()) text += "/" + std::to_string(value.denominator);
  return text;
}

namespace {

class CsvWriter : public ExportWriter {
 public:
  // A multiple-choice batch has, after the answer's columns, the right
  // choice's letter and each choice with the mistake it stands for
  // ("right", "choice_A", "mistake_A", "choice_B", …).
  std::string Begin(const std::vector<SheetModel>& headers) override {
    std::vector<std::string> names = {"sheet",       "problem", "kind",     "root_type",
                                      "level",       "places",  "equation", "answer",
                                      "answer_form", "exact_1", "exact_2"};
    // Only the first header is looked at, so the sheets of one export should share its number of
    // choices. No headers means no choice columns.
    choices_ = headers.empty() ? 0 : static_cast<size_t>(headers.front().choices);
    if (choices_ > 0) names.push_back("right");
    // Four choices add eight columns here, so with "right" and the eleven fixed names the row has
    // twenty. AddChoices must push its cells in this same order.
    for (size_t i = 0; i < choices_; ++i) {
      names.push_back("choice_" + ChoiceLabel(i));
      names.push_back("mistake_" + ChoiceLabel(i));
    }
    return Row(names);
  }
  std::string Sheet(const SheetModel& sheet) override {
    std::string csv;
    for (const MathProblem& problem : sheet.problems) {
      std::vector<std::string> row = {std::to_string(sheet.sheet_number),
                                      std::to_string(problem.number),
                                      sheet.kind,
                                      sheet.root_type,
                                      std::to_string(sheet.level),
                                      std::to_string(sheet.places),
                                      PlainText(problem, sheet.language),
                                      PlainText(problem.answer, sheet.language),
                                      AnswerFormName(problem.answer.form)};
      // Two cells are pushed whatever the answer holds, to keep the columns aligned: a missing
      // value leaves an empty cell, and values past the second are not written here.
      for (size_t i = 0; i < 2; ++i) {
        row.push_back(i < problem.answer.values.size() ? ExactText(problem.answer.values[i].value)
                                                       : std::string());
      }
      if (choices_ > 0) AddChoices(problem, sheet.language, row);
      csv += Row(row);
    }
    return csv;
  }

 private:
  void AddChoices(const MathProblem& problem, const Language& language,
                  std::vector<std::string>& row) const {
    std::string right;
    // Stays empty when no choice is right; if several were, the last would be named.
    for (size_t i = 0; i < problem.choices.size(); ++i) {
      if (problem.choices[i].right()) right = ChoiceLabel(i);
    }
    row.push_back(right);
    // Runs to the header's count, not the problem's: with four choice columns, a problem of three
    // choices ends in two empty cells.
    for (size_t i = 0; i < choices_; ++i) {
      if (i >= problem.choices.size()) {
        row.insert(row.end(), {"", ""});
        continue;
      }
      const Choice& choice = problem.choices[i];
      row.push_back(PlainText(choice.answer, language));
      // A choice without a mistake, as the right one may be, still needs its cell.
      row.push_back(choice.mistake ? language.Text(choice.mistake->name) : std::string());
    }
  }

  size_t choices_ = 0;
};

}  // namespace

std::unique_ptr<ExportWriter> StartCsv() { return std::make_unique<CsvWriter>(); }

std::string SheetsCsv(const std::vector<SheetModel>& sheets) {
  return WholeExport(CsvWriter(), sheets);
}

}  // namespace vordane
