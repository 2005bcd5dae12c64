#ifndef VORDANE_WORKSHEETS_LINEAR_LINEAR_TEXT_H_
#define VORDANE_WORKSHEETS_LINEAR_LINEAR_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

#include "services/line_printer.h"
#include "worksheets/classic_kind.h"
#include "worksheets/linear/linear_generator.h"

namespace vordane {

// The equation ax + b = c as text: the coefficient 1 left out, the signs
// written out, and `positive_mark` before a and c when they are not
// negative ("" on paper, a blank in the screen's sample).
std::string LinearEquationText(float a, float b, float c, std::string_view positive_mark);

// The printed equation: 3x - 5 = 7, -x + 4 = -9.
std::string LinearProblemText(const LinearProblem& problem);

// The printed answer of a problem of the given root type.
std::string LinearAnswerText(const LinearProblem& problem, LinearRootType root_type,
                             RowColumn column);

// The worksheet row of problems k and k + 1 (1-based), line ended.
void PrintLinearProblemRow(LinePrinter& printer, const LinearProblemTable& problems, int k);

// The answer row of problems k and k + 1, line ended.
void PrintLinearAnswerRow(LinePrinter& printer, const LinearProblemTable& problems,
                          LinearRootType root_type, int k);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_LINEAR_LINEAR_TEXT_H_
