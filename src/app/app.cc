#include "app/app.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/interactive.h"
#include "app/options.h"

namespace vordane {
namespace {

// `vordane tune K --wav FILE`.
int RunTuneCommand(const TuneCommand& command) {
  (void)command;
  std::fputs("vordane: tune: not available yet\n", stderr);
  return 1;
}

// `vordane render FILE -o OUT.pdf`.
int RunRenderCommand(const RenderCommand& command) {
  (void)command;
  std::fputs("vordane: render: not available yet\n", stderr);
  return 1;
}

}  // namespace

int RunApp(int argc, char** argv) {
  const CommandLine command_line =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (command_line.action) {
    case CommandLine::Action::kExit:
      std::fputs(command_line.output.c_str(), stdout);
      std::fputs(command_line.error.c_str(), stderr);
      return command_line.status;
    case CommandLine::Action::kTune:
      return RunTuneCommand(command_line.tune);
    case CommandLine::Action::kRender:
      return RunRenderCommand(command_line.render);
    case CommandLine::Action::kRunProgram:
      break;
  }
  return RunInteractive(command_line.options);
}

}  // namespace vordane
