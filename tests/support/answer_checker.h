#ifndef VORDANE_TESTS_SUPPORT_ANSWER_CHECKER_H_
#define VORDANE_TESTS_SUPPORT_ANSWER_CHECKER_H_

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/rational.h"

namespace vordane::testing {

// What reading a printed job back found.
struct PrintedJobCheck {
  std::string title;        // the worksheet's title line
  int problems = 0;         // problems read from the worksheet
  int answers_checked = 0;  // answers found on the key and checked
  std::vector<std::string> faults;
  // Each problem's equations as the worksheet prints them, by problem
  // number: per equation the coefficients of the left side's x², x, y and
  // constant, then of the right side's (linear ax + b = c is
  // {0, a, 0, b, 0, 0, 0, c}).
  std::map<int, std::vector<std::vector<Rational>>> printed_equations;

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
