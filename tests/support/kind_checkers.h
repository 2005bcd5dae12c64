#ifndef VORDANE_TESTS_SUPPORT_KIND_CHECKERS_H_
#define VORDANE_TESTS_SUPPORT_KIND_CHECKERS_H_

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/answer_checker.h"

namespace vordane::testing {

// The checks of one kind's printed job: `lines` are the job's printed lines,
// the answer key starting at `key_start` (its title line). Each fills
// `result` (problems, answers_checked, faults).
void CheckLinearJob(const std::vector<std::string>& lines, size_t key_start,
                    PrintedJobCheck& result);
void CheckQuadraticJob(const std::vector<std::string>& lines, size_t key_start,
                       PrintedJobCheck& result);
void CheckSystemsJob(const std::vector<std::string>& lines, size_t key_start,
                     PrintedJobCheck& result);

using JobChecker = void (*)(const std::vector<std::string>& lines, size_t key_start,
                            PrintedJobCheck& result);

// The checker of the kind with a command-line name (see
// shell/kind_registry.h), or null for a kind without one.
JobChecker CheckerFor(std::string_view kind_name);

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_KIND_CHECKERS_H_
