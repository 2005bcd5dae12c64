#include "tests/support/kind_checkers.h"

namespace vordane::testing {

void CheckSystemsJob(const std::vector<std::string>&, size_t, PrintedJobCheck& result) {
  result.faults.push_back("no checker for this kind yet");
}

}  // namespace vordane::testing
