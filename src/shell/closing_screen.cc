#include "shell/closing_screen.h"

#include <string>
#include <string_view>

#include "services/cp437.h"
#include "services/screen_kit.h"
#include "shell/maker.h"

namespace vordane {
namespace {

constexpr int kBoxColumn = 24;
constexpr size_t kBoxWidth = 33;
constexpr int kShownSeconds = 10;

// One blank in red on black, the drop shadow of the grey box; ends its line.
void ShadowBlanks(Console& console, int count) {
  console.Color(kRed, kBlack, kBlue);
  console.PrintLine(std::string(static_cast<size_t>(count), ' '));
}

// The grey box of rows 9-13, columns 24-56, with its black shadow one column
// to the right (rows 10-13) and one row below (row 14).
void DrawMakerBox(Console& console) {
  std::string name = " ";
  name += kMakerName;
  name += ' ';
  const std::string rows[] = {
      std::string(kBoxWidth, ' '),
      CentredInField(name, kBoxWidth),
      CentredInField(kMakerAddress[0], kBoxWidth),
      CentredInField(kMakerAddress[1], kBoxWidth),
      std::string(kBoxWidth, ' '),
  };
  BlueOnGrey(console);
  for (int i = 0; i < 5; ++i) {
    const int row = 9 + i;
    console.Locate(row, kBoxColumn);
    console.Print(rows[i]);
    if (row == 9) continue;
    ShadowBlanks(console, 1);
    BlueOnGrey(console);
  }
  console.Locate(14, kBoxColumn + 1);
  ShadowBlanks(console, static_cast<int>(kBoxWidth));
}

// A label ending in column 40 in WhiteOnBlue, its value from column 41 in
// DarkGreyOnGrey. Leaves DarkGreyOnGrey selected.
void LabelAndValue(Console& console, int row, std::string_view label, std::string_view value) {
  WhiteOnBlue(console);
  console.Locate(row, 41 - static_cast<int>(label.size()));
  console.Print(label);
  DarkGreyOnGrey(console);
  console.PrintLine(value);
}

}  // namespace

void ShowClosingScreen(Machine& machine) {
  Console& console = machine.console;
  const std::string rule(67, static_cast<char>(kLowerHalfBlock));

  YellowOnBlue(console);
  console.Cls();
  console.Locate(5, 8);
  console.PrintLine("Additional copies of our QUORBELS may be ordered from:");
  console.Locate(6, 7);
  console.PrintLine(rule);

  DrawMakerBox(console);

  YellowOnBlue(console);
  console.Locate(16, 7);
  console.PrintLine(rule);

  LabelAndValue(console, 18, "Payment by check or money order for: ", " $49.95 ");
  LabelAndValue(console, 19, "to the order of: ", " Talvorin ");
  LabelAndValue(console, 20, "California residents add  ", " 7.75% Sales Tax ");

  YellowOnRed(console);
  constexpr std::string_view kDemoOffer = " Send $5.00 for a DEMO disk of our Plinthor ";
  console.Locate(22, CentredColumn(static_cast<int>(kDemoOffer.size())));
  console.PrintLine(kDemoOffer);

  WhiteOnBlue(console);
  Pause(machine, kShownSeconds);
}

}  // namespace vordane
