#ifndef VORDANE_APP_FAILURE_REPORT_H_
#define VORDANE_APP_FAILURE_REPORT_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/failure.h"
#include "services/machine.h"

namespace vordane {

// The failure report on the screen, from the row after the cursor's: the
// failure's message on a row of its own, its detail (what, where, why) on
// the rows below it, then "Hit any key to return to system"; it returns
// after one key press. Each of these rows is blanked whole before it is
// written, in the current colours, and a report that would pass row 25
// moves up so that it ends there: the screen never scrolls.
void ShowFailureReport(Machine& machine, const PlatformFailure& failure);

// The most rows a failure's detail takes on the screen.
inline constexpr size_t kFailureDetailRows = 4;

// A failure's detail as screen rows (CP437): broken at blanks into rows of
// at most 80 characters (mid-word when a word is longer), at most
// kFailureDetailRows of them, the last ending in "..." when the detail is
// longer still. None for an empty detail.
std::vector<std::string> DetailRows(std::string_view detail);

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
