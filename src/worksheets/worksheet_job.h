#ifndef VORDANE_WORKSHEETS_WORKSHEET_JOB_H_
#define VORDANE_WORKSHEETS_WORKSHEET_JOB_H_

#include <cstdint>
#include <string_view>

#include "services/machine.h"
#include "services/program_state.h"
#include "worksheets/kind.h"

namespace vordane {

// One run from a main-menu choice through the options screen, generation,
// the printer prompt and the printing of a worksheet and its answer key,
// back to the main menu. Returns early, with nothing printed, at the Menu
// key of the root-type choice or at ESC at the printer prompt.
void WorksheetJob(Machine& machine, ProgramState& state, const Kind& kind);

// The four-character SheetNumber field for a drawn number 1-1000: its plain
// text (a leading blank and the digits), left-aligned and cut to four
// characters.
std::string SheetNumberField(int drawn);

// The key that the problems of a sheet are drawn from once its sheet number
// is known: the printed sheet number and the job's settings, so the same
// settings and sheet number give the same problems again.
uint64_t SheetKey(int menu_choice, const JobOptions& options, int count,
                  std::string_view sheet_number);

// The count of problems the job accepts: a whole, even number 2 to 100.
bool IsAcceptedCount(float n);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_WORKSHEET_JOB_H_
