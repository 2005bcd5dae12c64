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

int CentredColumn(int length) { return 40 - length / 2; }

void DrawPanelRow(Console& console, int row) {
  BlackOnGrey(console);
  console.Locate(row, 10);
  console.Print(kBlank40);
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

void DrawOptionBar(Console& console, int menu_choice, std::string_view label) {
  static constexpr std::string_view kChoices[] = {
      "  1  Whole    2  Integral    3  Fraction    4  Decimal ",
      "  1  Whole    2  Integral    3  Fraction    4  Complex ",
      "  1   Integral       2   Fractional       3   Decimal ",
  };
  static constexpr std::string_view kMenuKeys[] = {"  5  ", "  5  ", "  4  "};
  const int kind = menu_choice - 1;

  BlueOnGrey(console);
  console.Locate(1, 1);
  console.PrintLine(std::string(80, ' '));
  console.Locate(1, 1);
  BlackOnGrey(console);
  console.Print(" ");
  console.Print(label);
  BlueOnGrey(console);
  if (kind < 0 || kind > 2) return;  // no kind of equations: the bar alone
  console.Print(kChoices[kind]);
  console.Locate(1, 68);
  YellowOnRed(console);
  console.Print(kMenuKeys[kind]);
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
  std::string bar(static_cast<size_t>(n < 0 ? 0 : n), static_cast<char>(kHorizontalLine));
  bar += "  ";
  console.Print(bar);
}

}  // namespace vordane
