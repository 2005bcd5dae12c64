/*
 * Reads a printed job back and passes it to the checker for its kind of worksheet. CheckPrintedJob
 * splits the bytes into lines, takes the title, finds where the answer key starts and picks the
 * kind by its title; the checker then gets the lines, that position and the result to fill in. A
 * step that fails records a fault and returns early.
 */
#include "tests/support/answer_checker.h"

#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <tuple>

#include "tests/support/kind_checkers.h"
#include "tests/support/printed_stream.h"
#include "tests/support/rational.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"

namespace vordane::testing {
namespace {}  // namespace

std::string PrintedJobCheck::Report() const {
  std::ostringstream out;
  out << title << ": " << problems << " problems, " << answers_checked << " answers checked";
  for (const std::string& fault : faults) out << "\n  " << fault;
  return out.str();
}

PrintedJobCheck CheckPrintedJob(std::string_view bytes) {
  PrintedJobCheck result;
  const std::vector<std::string> lines = PrintedLines(bytes);
  // This must come before lines[5] is read as the title.
  if (lines.size() < 8) {
    result.faults.push_back("too short to be a job");
    return result;
  }
  result.title = lines[5];
  // The line count stands for "not found", since no index reaches it.
  size_t key_start = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (Trim(lines[i]).starts_with("ANSWER KEY")) {
      key_start = i;
      break;
    }
  }
  if (key_start == lines.size()) {
    result.faults.push_back("no answer key");
    return result;
  }

  // The kind whose printed title heads the sheet, and its checker.
  const ClassicKind* kind = nullptr;
  for (const ClassicKind* registered : ClassicKinds()) {
    // The loop does not stop at a match, so the last registered kind whose title fits is used.
    if (result.title.starts_with(registered->settings().title)) kind = registered;
  }
  if (kind == nullptr) {
    result.faults.push_back("unknown kind of sheet: " + result.title);
    return result;
  }
  const JobChecker checker = CheckerFor(kind->kind().info().name);
  if (checker == nullptr) {
    result.faults.push_back("no checker for " + std::string(kind->kind().info().name) + " sheets");
    return result;
  }
  checker(lines, key_start, result);
  return result;
}

}  // namespace vordane::testing
