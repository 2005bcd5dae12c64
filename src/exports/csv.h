#ifndef VORDANE_EXPORTS_CSV_H_
#define VORDANE_EXPORTS_CSV_H_

#include <memory>
#include <string>
#include <vector>

#include "exports/export_writer.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// Sheets as CSV (RFC 4180: CR LF line ends, fields with a comma, a quote or
// a line end quoted, quotes doubled; UTF-8 without a byte-order mark): a
// header row, then one row per problem:
//   sheet, problem, kind, root_type, level, places, equation, answer,
//   answer_form, exact_1, exact_2
// The equation and the answer are plain text (x², −); answer_form is root,
// two_roots, complex_roots or pair, and exact_1/exact_2 are the answer's
// exact values in ASCII ("-3/4", "5"): x; x1 and x2 in the key's order; the
// real part and the imaginary part (> 0) of x = re ± im·i; x and y.
std::string SheetsCsv(const std::vector<SheetModel>& sheets);
std::unique_ptr<ExportWriter> StartCsv();

// The name of an answer form in the data files: "root", "two_roots",
// "complex_roots", "pair".
std::string AnswerFormName(AnswerForm form);

// An exact value in ASCII: "-3/4", "5".
std::string ExactText(const Rational& value);

}  // namespace vordane

#endif  // VORDANE_EXPORTS_CSV_H_
