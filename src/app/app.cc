#include "app/app.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/render_command.h"

namespace vordane {

int RunApp(int argc, char** argv) {
  const CommandLine command_line =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (command_line.action == CommandLine::Action::kExit) {
    std::fputs(command_line.output.c_str(), stdout);
    std::fputs(command_line.error.c_str(), stderr);
    return command_line.status;
  }
  if (command_line.action == CommandLine::Action::kRender) {
    return RunRenderCommand(command_line.render);
  }
  std::fputs("vordane: the terminal is not wired up yet\n", stderr);
  return 1;
}

}  // namespace vordane
