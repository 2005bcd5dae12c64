#ifndef VORDANE_TESTS_SUPPORT_JOB_TEST_H_
#define VORDANE_TESTS_SUPPORT_JOB_TEST_H_

#include <gtest/gtest.h>

#include "services/program_state.h"
#include "tests/support/test_machine.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"
#include "worksheets/worksheet_job.h"

namespace vordane::testing {

// A fixture for the worksheet job of one main-menu choice on the fake
// machine, with the program-wide values start-up sets.
template <int kMenuChoice>
class JobTest : public ::testing::Test {
 protected:
  JobTest() {
    InitializeProgramState(state_);
    state_.MenuChoice = kMenuChoice;
    state_.SiteHeading = "Hillcrest Middle School";
  }

  // Runs the job; a job that waits for a key the script lacks counts as not
  // finished.
  bool Run() {
    try {
      WorksheetJob(m_.machine, state_, *KindForMenuChoice(kMenuChoice));
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  TestMachine m_;
  ProgramState state_;
};

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_JOB_TEST_H_
