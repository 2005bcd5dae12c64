#ifndef VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_SAMPLE_H_
#define VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_SAMPLE_H_

#include "services/console.h"
#include "services/machine.h"
#include "worksheets/quadratic/quadratic_generator.h"

namespace vordane {

// Row 4 under the level prompt, in YellowOnBlue from column 2: 50 upper
// half blocks for fractional roots, 76 lower half blocks otherwise.
void DrawQuadraticLevelRule(Console& console, QuadraticRootType root_type);

// Writes a drawn sample into the grey panel (drawing the panel first): the
// equation on row 7 from column 17 and its roots on rows 9 to 11.
void ShowQuadraticSample(Console& console, QuadraticRootType root_type,
                         const QuadraticSample& sample);

// Draws the sample of a root type and level and shows it.
void GenerateQuadraticSample(Machine& machine, QuadraticRootType root_type, int level);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_QUADRATIC_QUADRATIC_SAMPLE_H_
