/*
 * Fills the two fixed texts; the other fields stay untouched.
 */
#include "services/program_state.h"

namespace vordane {

void InitializeProgramState(ProgramState& state) {
  state.Blank40 = std::string(40, ' ');
  state.EscChar = std::string(1, '\x1b');
}

}  // namespace vordane
