#include "app/interactive.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "app/failure_report.h"
#include "platform/sound/audio_speaker.h"
#include "platform/printers/printer_destinations.h"
#include "platform/terminal/terminal.h"
#include "platform/files/wall_clock.h"
#include "services/console.h"
#include "services/machine.h"
#include "services/program_state.h"
#include "services/random.h"
#include "services/text_screen.h"
#include "shell/program.h"
#include "worksheets/classic_kinds.h"

namespace vordane {
namespace {

constexpr const char* kSiteFile = "CDE.DAT";

}  // namespace

int RunInteractive(const Options& options) {
  // A printer destination that cannot exist is refused before the terminal
  // is touched.
  WallClock clock;
  PdfLook look;
  look.typeset = options.look == Look::kTypeset;
  look.paper = options.paper;
  PrinterPortSetup printer_setup =
      MakePrinterPort(options.printer, clock, look, kDeviceTimeoutSeconds * options.time_scale);
  if (!printer_setup.port) {
    // The error names the option itself.
    std::fprintf(stderr, "vordane: %s\n", printer_setup.error.c_str());
    return 2;
  }
  PrinterPort& printer = *printer_setup.port;
  // A spool (a named pipe, a device) that goes away, or a file that reaches
  // the size the system allows, must be a printer failure, not the end of
  // the program.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);

  TextScreen screen;
  Terminal::Opened opened = Terminal::Open(screen);
  if (!opened.terminal) {
    std::fprintf(stderr, "vordane: %s\n", opened.error.c_str());
    return 1;
  }
  Terminal& terminal = *opened.terminal;

  Console console(screen);
  Random random(options.seed);
  AudioSpeaker speaker([&terminal] { terminal.Bell(); }, options.mute);
  Machine machine{console, terminal, clock, random, speaker, printer, options.time_scale};
  ProgramState state;

  RunOutcome outcome;
  try {
    outcome = RunReportingFailures(machine, [&] {
      return RunProgram(machine, state, kSiteFile, [&](int menu_choice) {
        return RunWorksheetJob(machine, state, menu_choice);
      });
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
