/*
 * Draws fixed parts of the text screen by choosing colours, placing the cursor and printing blanks
 * or labels. The chosen colours stay in force on the Console after a routine returns, so the last
 * choice carries over to the caller's next print. DrawFractionBar prints in whatever colours and
 * place are current.
 */
#include "services/screen_kit.h"

#include <string>

#include "services/cp437.h"

namespace vordane {

void WhiteOnBlue(Console& console) { console.Color(15, 1, 1); }
void YellowOnBlue(Console& console) { console.Color(14, 1, 1); }
void YellowOnRed(Console& console) { console.Color(14, 4, 1); }
void BlueOnGrey(Console& console) { console.Color(1, 7, 1); }
void BlackOnGrey(Console& console) { console.Color(0, 7, 1); }
void DarkGreyOnGrey(Console& console) { console.Color(8, 7); }

// Length 10 gives column 35; the result stays at 1 or above up to length 79.
int CentredColumn(int length) { return 40 - length / 2; }

void DrawPanelRow(Console& console, int row) {
  BlackOnGrey(console);
  console.Locate(row, 10);
  console.Print(kBlank40);
  // A black cell right of the 40 blanks forms the panel's shadow; DrawPanel's top row goes without
  // one.
  console.Color(kBlack, kBlack);
  console.Locate(row, 50);
  console.PrintLine(" ");
  BlackOnGrey(console);
}

void DrawPanel(Console& console) {
  BlackOnGrey(console);
  console.Locate(6, 10);
  console.PrintLine(kBlank40);
  for (int row = 7; row <= 12; ++row) DrawPanelRow(console, row);
}

void DrawOptionBar(Console& console, std::string_view choices, int menu_key,
                   std::string_view label) {
  BlueOnGrey(console);
  console.Locate(1, 1);
  console.PrintLine(std::string(80, ' '));
  // Printing the blank bar moved the cursor, so it must return before the label.
  console.Locate(1, 1);
  BlackOnGrey(console);
  console.Print(" ");
  console.Print(label);
  BlueOnGrey(console);
  if (choices.empty()) return;  // no kind of equations: the bar alone
  console.Print(choices);
  console.Locate(1, 68);
  YellowOnRed(console);
  // The key is built as a single digit, so menu_key must be 0 to 9.
  console.Print("  " + std::string(1, static_cast<char>('0' + menu_key)) + "  ");
  console.PrintLine("  Menu  ");
}

void ShowWorking(Console& console) {
  YellowOnRed(console);
  for (int row = 18; row <= 23; ++row) {
    console.Locate(row, 20);
    console.PrintLine(std::string(39, ' '));
  }
  console.Locate(20, 34);
  console.Color(kYellow + kBlinking, kRed, kBlue);
  console.PrintLine(" WORKING... ");
}

void DrawFractionBar(Console& console, int n) {
  // A negative n counts as 0, since converting it to size_t would ask for an enormous string.
  std::string bar(static_cast<size_t>(n < 0 ? 0 : n), static_cast<char>(kHorizontalLine));
  bar += "  ";
  console.Print(bar);
}

}  // namespace vordane
