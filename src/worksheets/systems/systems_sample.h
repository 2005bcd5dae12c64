#ifndef VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_SAMPLE_H_
#define VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_SAMPLE_H_

#include <string>

#include "services/console.h"
#include "services/machine.h"
#include "worksheets/systems/systems_generator.h"

namespace vordane {

// The sample panel's x term: the text of the coefficient followed by x, with
// a blank in place of a 1: 3x, -12x, "  x" for 1, " -x" for −1.
std::string SampleXTerm(float coefficient);

// The sample panel's y term: the y sign text, then the magnitude's text and
// y, a blank in place of a 1: " - 5y", " +  y".
std::string SampleYTerm(float coefficient);

// Draws the grey panel and writes the sample system and its solution in it:
// the equations on rows 7 and 9 from column 18, the solution on row 11 from
// column 20.
void ShowSystemsSample(Console& console, SystemsRootType root_type, const SystemsProblem& sample);

// Asks the decimal places of decimal roots: "Decimal places: (1 - 2) " at
// row 3, column 46, one key read at column 73 and echoed, a beep and a new
// prompt outside 1 to 2. Leaves WhiteOnBlue selected.
int AskDecimalPlaces(Machine& machine);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_SYSTEMS_SYSTEMS_SAMPLE_H_
