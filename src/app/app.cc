/*
 * Turns the arguments into one parsed command line and hands the matching part of it to a
 * command's runner, whose return value becomes the exit status. The interactive program runs when
 * the parser chose no other action.
 */
#include "app/app.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/interactive.h"
#include "app/kinds_command.h"
#include "app/make_command.h"
#include "app/options.h"
#include "app/render_command.h"
#include "app/serve_command.h"
#include "app/tune_command.h"

namespace vordane {

int RunApp(int argc, char** argv) {
  // argv[0], the program's name, is skipped, so argc must be at least 1.
  const CommandLine command_line =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (command_line.action) {
    case CommandLine::Action::kExit:
      // The parser has already settled both texts and the status; an empty text prints nothing.
      std::fputs(command_line.output.c_str(), stdout);
      std::fputs(command_line.error.c_str(), stderr);
      return command_line.status;
    case CommandLine::Action::kTune:
      return RunTuneCommand(command_line.tune, command_line.options.time_scale);
    case CommandLine::Action::kRender:
      return RunRenderCommand(command_line.render, command_line.options.time_scale);
    case CommandLine::Action::kMake:
      return RunMakeCommand(command_line.make, command_line.options);
    case CommandLine::Action::kServe:
      return RunServeCommand(command_line.serve);
    case CommandLine::Action::kKinds:
      return RunKindsCommand(command_line.kinds.json);
    // Leaves the switch for the interactive run below.
    case CommandLine::Action::kRunProgram:
      break;
  }
  return RunInteractive(command_line.options);
}

}  // namespace vordane
