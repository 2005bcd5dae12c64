#include "app/failure_report.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "services/cp437.h"
#include "services/text_screen.h"

namespace vordane {
namespace {

constexpr std::string_view kHitAnyKey = "Hit any key to return to system";

constexpr size_t kRowWidth = kScreenColumns;

int StatusFor(const Interrupted& interrupted) { return 128 + interrupted.signal_number(); }

// Removes the blanks at the start of `text`.
std::string_view TrimStart(std::string_view text) {
  const size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

}  // namespace

std::vector<std::string> DetailRows(std::string_view detail) {
  std::vector<std::string> rows;
  const std::string text = TextToCp437(detail);
  std::string_view rest = TrimStart(text);
  while (!rest.empty()) {
    if (rows.size() == kFailureDetailRows) {
      // What does not fit ends in "..."; standard error has it whole.
      std::string& last = rows.back();
      last.resize(std::min(last.size(), kRowWidth - 3));
      last += "...";
      break;
    }
    size_t length = std::min(rest.size(), kRowWidth);
    if (length < rest.size()) {
      // Break after the last blank that fits, or mid-word in a long one.
      const size_t blank = rest.substr(0, kRowWidth + 1).rfind(' ');
      if (blank != std::string_view::npos && blank > 0) length = blank;
    }
    std::string row(rest.substr(0, length));
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(std::move(row));
    rest = TrimStart(rest.substr(length));
  }
  return rows;
}

void ShowFailureReport(Machine& machine, const PlatformFailure& failure) {
  Console& console = machine.console;
  std::vector<std::string> rows = {failure.message()};
  for (std::string& row : DetailRows(failure.detail())) rows.push_back(std::move(row));
  rows.emplace_back(kHitAnyKey);

  // The report starts on the row after the cursor's, as a line end would
  // take it there, but moves up rather than scroll the screen.
  const int count = static_cast<int>(rows.size());
  const int first = std::min(console.row() + 1, kScreenRows - count + 1);
  for (int i = 0; i < count; ++i) {
    const int row = first + i;
    // The whole row is blanked first: nothing of what stood there before
    // (a status line, a file's name) is left beside the report.
    console.Locate(row, 1);
    console.Print(std::string(kRowWidth, ' '));
    console.Locate(row, 1);
    console.Print(rows[static_cast<size_t>(i)]);
  }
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
