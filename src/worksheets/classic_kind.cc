/*
 * Supplies the default level rule and extra-option step, which a classic kind may override, and
 * the key loop that reads a one-digit choice.
 */
#include "worksheets/classic_kind.h"

#include <string>

#include "services/cp437.h"
#include "services/screen_kit.h"
#include "services/text_to_number.h"

namespace vordane {

void ClassicKind::DrawLevelRule(Console& console, const JobOptions&) const {
  YellowOnBlue(console);
  console.Locate(4, 2);
  console.Print(std::string(76, static_cast<char>(kLowerHalfBlock)));
}

void ClassicKind::AskExtraOption(Machine&, JobOptions&) const {}

int ReadDigitChoice(Machine& machine, int row, int column, int first, int last) {
  Console& console = machine.console;
  for (;;) {
    YellowOnRed(console);
    // Each pass blanks the cell again, so a refused key stays visible until the beep and is wiped
    // before the next wait.
    console.Locate(row, column - 1);
    console.Print("   ");
    console.Locate(row, column);
    const char key = static_cast<char>(WaitKey(machine));
    console.Print(std::string_view(&key, 1));
    const int value = static_cast<int>(Val(std::string_view(&key, 1)));
    if (value >= first && value <= last) return value;
    machine.speaker.Beep();
  }
}

}  // namespace vordane
