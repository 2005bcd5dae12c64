#ifndef VORDANE_WORKSHEETS_WORKSHEET_JOB_H_
#define VORDANE_WORKSHEETS_WORKSHEET_JOB_H_

#include "services/machine.h"
#include "services/program_state.h"
#include "worksheets/classic_kind.h"

namespace vordane {

// One run from a main-menu choice through the options screen, generation,
// the printer prompt and the printing of a worksheet and its answer key,
// back to the main menu. Returns early, with nothing printed, at the Menu
// key of the root-type choice or at ESC at the printer prompt. Returns the
// note of where the printed job went ("Saved as NAME"), empty when nothing
// was printed or the printer says nothing.
std::string WorksheetJob(Machine& machine, ProgramState& state, const ClassicKind& kind);

// The count of problems the job accepts: a whole, even number 2 to 100.
bool IsAcceptedCount(float n);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_WORKSHEET_JOB_H_
