/*
 * Paints the title screen from top to bottom, then holds the caller in a read loop until an empty
 * input comes back.
 */
#include "shell/title_screen.h"

#include <string>

#include "services/cp437.h"
#include "services/line_input.h"
#include "services/screen_kit.h"
#include "shell/main_menu.h"
#include "shell/maker.h"

namespace vordane {

void ShowTitleScreen(Machine& machine, const ProgramState& state) {
  Console& console = machine.console;
  YellowOnBlue(console);
  console.Cls();

  const int credit_length = static_cast<int>(kCreditLine.size());
  const int credit_column = CentredColumn(credit_length);
  // Six half blocks overhang the credit line on each side: its 43 characters give a bar of 55,
  // hence the start six columns further left.
  const std::string bar(static_cast<size_t>(credit_length + 12),
                        static_cast<char>(kUpperHalfBlock));

  console.Locate(5, credit_column - 6);
  console.Print(bar);
  PrintCentred(console, 7, "VORDANE 1.0");
  PrintCentred(console, 9, state.SiteLine);
  console.Locate(11, credit_column - 6);
  console.Print(bar);
  console.Locate(12, credit_column);
  console.Print(kCreditLine);

  DrawMakerBox(console, 16, 14, 52, kMakerName, ShadowLineEnds::kNone);

  // DrawMakerBox ends with its shadow colours selected, so the screen's own must be chosen again
  // before the prompt.
  YellowOnBlue(console);
  console.Locate(23, 28);
  console.HideCursor();
  console.Print("Press RETURN to continue");

  // Each read starts where the one before ended its line.
  while (!InputText(machine).empty()) {
  }
}

}  // namespace vordane
