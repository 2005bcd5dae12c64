#include "shell/closing_screen.h"

#include <string>
#include <string_view>

#include "services/cp437.h"
#include "services/screen_kit.h"
#include "shell/maker.h"

namespace vordane {
namespace {

constexpr int kShownSeconds = 10;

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

  // The 33-character rows are written without a line end; each shadow blank
  // ends its line.
  DrawMakerBox(console, 9, 24, 33, " " + std::string(kMakerName) + " ",
               ShadowLineEnds::kAfterEachShadow);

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
  // The key that ends the wait is not taken: it goes to whatever reads the
  // keyboard once the program has ended.
  PauseLeavingKeyUnread(machine, kShownSeconds);
}

}  // namespace vordane
