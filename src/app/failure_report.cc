#include "app/failure_report.h"

namespace vordane {
namespace {

int StatusFor(const Interrupted& interrupted) { return 128 + interrupted.signal_number(); }

}  // namespace

void ShowFailureReport(Machine& machine, const PlatformFailure& failure) {
  Console& console = machine.console;
  console.EndLine();
  console.PrintLine(failure.message());
  console.Print("Hit any key to return to system");
  WaitKey(machine);
}

std::string FailureLine(const PlatformFailure& failure) {
  std::string line = "vordane: " + failure.message();
  if (!failure.detail().empty()) line += ": " + failure.detail();
  return line + "\n";
}

RunOutcome RunReportingFailures(Machine& machine, const std::function<int()>& program) {
  try {
    return RunOutcome{program(), {}};
  } catch (const PlatformFailure& failure) {
    machine.printer.AbandonJob();
    try {
      ShowFailureReport(machine, failure);
    } catch (const Interrupted& interrupted) {
      return RunOutcome{StatusFor(interrupted), FailureLine(failure)};
    }
    return RunOutcome{1, FailureLine(failure)};
  } catch (const Interrupted& interrupted) {
    machine.printer.AbandonJob();
    return RunOutcome{StatusFor(interrupted), {}};
  }
}

}  // namespace vordane
