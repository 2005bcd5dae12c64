#ifndef VORDANE_WORKSHEETS_KINDS_H_
#define VORDANE_WORKSHEETS_KINDS_H_

#include "services/machine.h"
#include "services/program_state.h"
#include "worksheets/kind.h"

namespace vordane {

// The kind of equations a main-menu choice names (1 linear, 2 quadratic,
// 3 systems).
const Kind& KindForMenuChoice(int menu_choice);

// Runs the worksheet job of a main-menu choice 1-3.
void RunWorksheetJob(Machine& machine, ProgramState& state, int menu_choice);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_KINDS_H_
