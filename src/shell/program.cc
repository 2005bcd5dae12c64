/*
 * Runs the stages in order on one shared state: initialization precedes the site file, whose
 * SiteLine must be stored before the title screen prints it.
 */
#include "shell/program.h"

#include "shell/closing_screen.h"
#include "shell/site_file.h"
#include "shell/title_screen.h"

namespace vordane {

int RunProgram(Machine& machine, ProgramState& state, const std::filesystem::path& site_file,
               const JobRunner& run_job) {
  InitializeProgramState(state);
  ReadSiteFile(site_file, state);
  ShowTitleScreen(machine, state);
  MainMenu(machine, state, run_job);
  ShowClosingScreen(machine);
  return 0;
}

}  // namespace vordane
