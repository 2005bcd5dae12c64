#ifndef VORDANE_WORKSHEETS_LINEAR_LINEAR_SAMPLE_H_
#define VORDANE_WORKSHEETS_LINEAR_LINEAR_SAMPLE_H_

#include "services/console.h"
#include "services/machine.h"
#include "worksheets/linear/linear_generator.h"

namespace vordane {

// Draws the sample and writes it into the grey panel.
void GenerateLinearSample(Machine& machine, LinearRootType root_type, int level);

// Writes a drawn sample into the grey panel (drawing the panel first).
void ShowLinearSample(Console& console, LinearRootType root_type, const LinearSample& sample);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_LINEAR_LINEAR_SAMPLE_H_
