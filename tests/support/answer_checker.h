#ifndef VORDANE_TESTS_SUPPORT_ANSWER_CHECKER_H_
#define VORDANE_TESTS_SUPPORT_ANSWER_CHECKER_H_

#include <string>
#include <string_view>
#include <vector>

namespace vordane::testing {

// What reading a printed job back found.
struct PrintedJobCheck {
  std::string title;        // the worksheet's title line
  int problems = 0;         // problems read from the worksheet
  int answers_checked = 0;  // answers found on the key and checked
  std::vector<std::string> faults;

  bool ok() const { return faults.empty() && problems > 0 && answers_checked == problems; }
  std::string Report() const;
};

// Reads a printed job (the worksheet and its answer key, as the printer got
// them) back from its text alone and checks, in exact rational arithmetic,
// that every answer on the key solves its printed equation and has the form
// the sheet's title promises. Written apart from the generators: it knows
// only what the pages say.
PrintedJobCheck CheckPrintedJob(std::string_view bytes);

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_ANSWER_CHECKER_H_
