#include "shell/program.h"

namespace vordane {

int RunProgram(Machine& machine, ProgramState& state, const std::filesystem::path& site_file,
               const JobRunner& run_job) {
  (void)site_file;  // read by the site-file reader (not yet here)
  InitializeProgramState(state);
  MainMenu(machine, state, run_job);
  return 0;
}

}  // namespace vordane
