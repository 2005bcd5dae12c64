#include "shell/title_screen.h"

#include <string>

#include "services/cp437.h"
#include "services/line_input.h"
#include "services/screen_kit.h"
#include "shell/main_menu.h"
#include "shell/maker.h"

namespace vordane {
namespace {

constexpr int kBoxColumn = 14;
constexpr size_t kBoxWidth = 52;

// A blank in red on black: the drop shadow of a grey box.
void ShadowBlanks(Console& console, int count) {
  console.Color(kRed, kBlack, kBlue);
  console.Print(std::string(static_cast<size_t>(count), ' '));
}

// The grey box of rows 16-20, columns 14-65, with its black shadow one
// column to the right (rows 17-20) and one row below (row 21).
void DrawMakerBox(Console& console) {
  const std::string rows[] = {
      std::string(kBoxWidth, ' '),
      CentredInField(kMakerName, kBoxWidth),
      CentredInField(kMakerAddress[0], kBoxWidth),
      CentredInField(kMakerAddress[1], kBoxWidth),
      std::string(kBoxWidth, ' '),
  };
  BlueOnGrey(console);
  for (int i = 0; i < 5; ++i) {
    const int row = 16 + i;
    console.Locate(row, kBoxColumn);
    console.Print(rows[i]);
    if (row == 16) continue;
    ShadowBlanks(console, 1);
    BlueOnGrey(console);
  }
  console.Locate(21, kBoxColumn + 1);
  ShadowBlanks(console, static_cast<int>(kBoxWidth));
}

}  // namespace

void ShowTitleScreen(Machine& machine, const ProgramState& state) {
  Console& console = machine.console;
  YellowOnBlue(console);
  console.Cls();

  const int credit_length = static_cast<int>(kCreditLine.size());
  const int credit_column = CentredColumn(credit_length);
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

  DrawMakerBox(console);

  YellowOnBlue(console);
  console.Locate(23, 28);
  console.HideCursor();
  console.Print("Press RETURN to continue");

  // Each read starts where the one before ended its line.
  while (!InputText(machine).empty()) {
  }
}

}  // namespace vordane
