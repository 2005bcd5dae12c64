#ifndef VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_TEXT_H_
#define VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_TEXT_H_

#include <string>

#include "services/line_printer.h"
#include "worksheets/classic_kind.h"
#include "worksheets/quadratic/quadratic_generator.h"

namespace vordane {

// The square of "x²" in code page 437, on the screen and on the printer.
inline constexpr char kSquare = '\xFD';

// The printed equation: x² - 7x + 12 = 0, x² + 0x - 25 = 0,
// -6x² + 5x + 6 = 0. A coefficient text "1" of x² or x is left out; the
// constant term is always written.
std::string QuadraticProblemText(const QuadraticProblem& problem);

// The printed answer `root` (1 or 2) of a problem of the given root type:
// - whole and integer roots: "x =" and the root as a number item
//   ("x = 5 ", "x =-3 ");
// - fractional roots: "x = ", the sign ("-"; for a positive root a blank in
//   the left column and nothing in the right one), the fraction reduced to
//   lowest terms, "/" and its denominator or a single blank when that is 1;
// - complex roots: "x = ", the real part with its sign or a blank, " + "
//   (root 1) or " - " (root 2), |im| (left out when 1) and "i".
std::string QuadraticAnswerText(const QuadraticProblem& problem, QuadraticRootType root_type,
                                int root, RowColumn column);

// The worksheet row of problems k and k + 1 (1-based), line ended.
void PrintQuadraticProblemRow(LinePrinter& printer, const QuadraticProblemTable& problems, int k);

// The two answer lines of problems k and k + 1, both ended.
void PrintQuadraticAnswerRow(LinePrinter& printer, const QuadraticProblemTable& problems,
                             QuadraticRootType root_type, int k);

// The sample's equation as the options screen shows it: a sign blank or
// "-" before a; for fractional roots every coefficient as its number text
// (1 written, 0 as a blank and 0), otherwise the bare digits with an a of 1
// left out.
std::string QuadraticSampleEquationText(QuadraticRootType root_type, const QuadraticSample& sample);

// The sample's roots on one line, for whole, integer and complex roots:
// "x = 3  or -5 ", "x = (-4 - 7i)  or (-4 + 7i)".
std::string QuadraticSampleRootsText(QuadraticRootType root_type, const QuadraticSample& sample);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_TEXT_H_
