#include "app/interactive.h"

#include <cstdio>
#include <exception>
#include <string>

#include "app/failure_report.h"
#include "platform/bell_speaker.h"
#include "platform/discard_printer.h"
#include "platform/terminal.h"
#include "platform/wall_clock.h"
#include "services/console.h"
#include "services/machine.h"
#include "services/program_state.h"
#include "services/random.h"
#include "services/text_screen.h"
#include "shell/program.h"

namespace vordane {
namespace {

constexpr const char* kSiteFile = "CDE.DAT";

// Runs the worksheet job of menu choice 1-3.
void RunWorksheetJob(Machine& machine, ProgramState& state, int menu_choice) {
  (void)machine;
  (void)state;
  (void)menu_choice;  // the worksheet jobs are not wired yet: back to the menu
}

}  // namespace

int RunInteractive(const Options& options) {
  TextScreen screen;
  Terminal::Opened opened = Terminal::Open(screen);
  if (!opened.terminal) {
    std::fprintf(stderr, "vordane: %s\n", opened.error.c_str());
    return 1;
  }
  Terminal& terminal = *opened.terminal;

  Console console(screen);
  WallClock clock;
  Random random(options.seed);
  BellSpeaker speaker(terminal, options.mute);
  DiscardPrinter printer;
  Machine machine{console, terminal, clock, random, speaker, printer, options.time_scale};
  ProgramState state;

  RunOutcome outcome;
  try {
    outcome = RunReportingFailures(machine, [&] {
      return RunProgram(machine, state, kSiteFile,
                        [&](int menu_choice) { RunWorksheetJob(machine, state, menu_choice); });
    });
  } catch (const std::exception& error) {
    // A fault of the program itself: still give the terminal back.
    terminal.Close(Terminal::Ending::kRestore);
    std::fprintf(stderr, "vordane: internal error: %s\n", error.what());
    return 1;
  }
  terminal.Close(outcome.status == 0 ? Terminal::Ending::kKeepPicture : Terminal::Ending::kRestore);
  std::fputs(outcome.error.c_str(), stderr);
  return outcome.status;
}

}  // namespace vordane
