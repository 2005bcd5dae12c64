#include "tests/support/kind_checkers.h"

namespace vordane::testing {

JobChecker CheckerFor(std::string_view kind_name) {
  // One line per kind of the registry.
  static const std::pair<std::string_view, JobChecker> kCheckers[] = {
      {"linear", CheckLinearJob},
      {"quadratic", CheckQuadraticJob},
      {"systems", CheckSystemsJob},
  };
  for (const auto& [name, checker] : kCheckers) {
    if (name == kind_name) return checker;
  }
  return nullptr;
}

}  // namespace vordane::testing
