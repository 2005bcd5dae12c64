#ifndef VORDANE_APP_FAILURE_REPORT_H_
#define VORDANE_APP_FAILURE_REPORT_H_

#include <functional>
#include <string>

#include "services/failure.h"
#include "services/machine.h"

namespace vordane {

// The failure report on the screen: the current line ended, the failure's
// message on a line of its own, then "Hit any key to return to system"; it
// returns after one key press.
void ShowFailureReport(Machine& machine, const PlatformFailure& failure);

// The line standard error gets after a failure: "vordane: MESSAGE: DETAIL"
// (without ": DETAIL" when there is none), ended by a line feed.
std::string FailureLine(const PlatformFailure& failure);

// How a run of the program ended.
struct RunOutcome {
  int status = 0;
  // For standard error once the terminal is restored; empty for none.
  std::string error;
};

// Runs `program` (which returns the exit status) on `machine`. A platform
// failure abandons the printer's job and shows the failure report: status 1
// and the failure line. A stop signal (Interrupted), also during the
// report's wait, ends the run with status 128 + signal.
RunOutcome RunReportingFailures(Machine& machine, const std::function<int()>& program);

}  // namespace vordane

#endif  // VORDANE_APP_FAILURE_REPORT_H_
