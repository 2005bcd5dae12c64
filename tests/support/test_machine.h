#ifndef VORDANE_TESTS_SUPPORT_TEST_MACHINE_H_
#define VORDANE_TESTS_SUPPORT_TEST_MACHINE_H_

#include <string>

#include "services/machine.h"
#include "services/text_screen.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_keyboard.h"
#include "tests/support/fake_speaker.h"
#include "tests/support/memory_printer.h"
#include "tests/support/scripted_random.h"

namespace vordane::testing {

// The whole machine in memory: a screen, a scripted keyboard on a virtual
// clock, a recording speaker and printer, and a scripted random source.
struct TestMachine {
  TextScreen screen;
  Console console{screen};
  FakeClock clock;
  FakeKeyboard keyboard{clock};
  ScriptedRandom random;
  FakeSpeaker speaker;
  MemoryPrinter printer;
  Machine machine{console, keyboard, clock, random, speaker, printer, 1.0};

  // The cell at a row and column.
  const Cell& at(int row, int column) const { return screen.at(row, column); }
  // The CP437 text of a row from `first` to `last`.
  std::string Text(int row, int first = 1, int last = kScreenColumns) const {
    return screen.Text(row, first, last);
  }
};

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_TEST_MACHINE_H_
