#ifndef VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_TEXT_H_
#define VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_TEXT_H_

#include <string>

#include "services/line_printer.h"
#include "worksheets/classic_kind.h"
#include "worksheets/systems/systems_generator.h"

namespace vordane {

// The sign text of a coefficient of x: "-" when it is negative, else a blank.
std::string XSignText(float coefficient);

// The sign text of a coefficient of y: " - " when it is negative, else " + ".
std::string YSignText(float coefficient);

// The text of a coefficient's magnitude, empty for a magnitude of 1.
std::string CoefficientText(float coefficient);

// One printed equation from its sign text on: " 3x - 2y    = 4",
// "-x + y    = -1"; for decimal roots without the three blanks and with the
// constant through "###.##": " 3x - 2y =   6.04".
std::string SystemsEquationText(float a, float b, float c, SystemsRootType root_type);

// A fractional answer from its signed, unreduced parts: the sign ("-" when
// exactly one part is negative), the reduced numerator and "/" with the
// reduced denominator unless it is 1: −3/4 → "-3/4", 4/2 → "2",
// −3/−5 → "3/5", 3/−3 → "-1".
std::string FractionAnswerText(float numerator, float denominator);

// The answer value after "x = " or "y = ": the printed number (a sign blank
// or minus, the number, a blank) for integer and decimal roots, the fraction
// text for fractional roots.
std::string SystemsAnswerValue(const SystemsProblem& problem, SystemsRootType root_type,
                               bool for_y);

// The worksheet lines of problems k and k + 1 (entries of `table`): the
// first equations with the problem numbers, then the second equations,
// every line ended.
void PrintSystemsProblemRow(LinePrinter& printer, const SystemsProblemTable& table,
                            SystemsRootType root_type, int k);

// The answer-key lines of problems k and k + 1: the x answers with the
// problem numbers, then the y answers, every line ended.
void PrintSystemsAnswerRow(LinePrinter& printer, const SystemsProblemTable& table,
                           SystemsRootType root_type, int k);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_TEXT_H_
