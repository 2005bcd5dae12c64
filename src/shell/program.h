#ifndef VORDANE_SHELL_PROGRAM_H_
#define VORDANE_SHELL_PROGRAM_H_

#include <filesystem>

#include "services/machine.h"
#include "services/program_state.h"
#include "shell/main_menu.h"

namespace vordane {

// The program from start-up to its end: the program-wide values, the site
// file, the title screen, the main menu (running worksheet jobs through
// `run_job`) and the closing screen. Returns the exit status, 0. A platform
// failure (the site file missing, say) leaves as PlatformFailure.
int RunProgram(Machine& machine, ProgramState& state, const std::filesystem::path& site_file,
               const JobRunner& run_job);

}  // namespace vordane

#endif  // VORDANE_SHELL_PROGRAM_H_
