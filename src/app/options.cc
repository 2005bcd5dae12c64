#include "app/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <sstream>

namespace vordane {
namespace {

constexpr const char* kDescription =
    "Vordane 1.0 - printed algebra worksheets with answer keys.\n"
    "Started without options, it runs the interactive program in this terminal,\n"
    "reading the site file CDE.DAT from the current folder.";

void Describe(CLI::App& app, Options& options) {
  app.description(kDescription);
  app.set_version_flag("--version", "vordane " VORDANE_VERSION);
  app.add_option("--seed", options.seed,
                 "Make the run's random draws follow a sequence fixed by N, so the run can be "
                 "repeated exactly")
      ->type_name("N");
  app.add_option("--time-scale", options.time_scale,
                 "Make every timed wait and tune last F times as long (0: no waiting)")
      ->type_name("F")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--mute", options.mute, "No beeps and no tunes");
  app.add_option("--printer", options.printer,
                 "Where printed jobs go: a folder (PDF files), a file or device (the raw printer "
                 "stream), or lp / lp:QUEUE (the system print queue)")
      ->type_name("DEST");
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  CLI::App app{"", "vordane"};
  Describe(app, result.options);

  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.action = CommandLine::Action::kExit;
    result.output = app.help();
    return result;
  } catch (const CLI::CallForVersion&) {
    result.action = CommandLine::Action::kExit;
    result.output = app.version() + "\n";
    return result;
  } catch (const CLI::ParseError& error) {
    result.action = CommandLine::Action::kExit;
    result.status = 2;
    result.error = "vordane: " + std::string(error.what()) + "\n" +
                   "Usage: vordane [--seed N] [--time-scale F] [--mute] [--printer DEST]\n"
                   "Try 'vordane --help' for more.\n";
    return result;
  }
  if (!std::isfinite(result.options.time_scale)) {
    result.action = CommandLine::Action::kExit;
    result.status = 2;
    result.error = "vordane: --time-scale: not a finite number\n";
  }
  return result;
}

}  // namespace vordane
