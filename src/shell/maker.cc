/*
 * Paints a five-row box and its drop shadow straight onto the console, switching colours between
 * the box's text and each piece of shadow.
 */
#include "shell/maker.h"

#include "services/screen_kit.h"

namespace vordane {
namespace {

void ShadowBlanks(Console& console, size_t count, ShadowLineEnds line_ends) {
  console.Color(kRed, kBlack, kBlue);
  const std::string blanks(count, ' ');
  if (line_ends == ShadowLineEnds::kAfterEachShadow) {
    console.PrintLine(blanks);
  } else {
    console.Print(blanks);
  }
}

}  // namespace

void DrawMakerBox(Console& console, int top_row, int column, size_t width, std::string_view name,
                  ShadowLineEnds line_ends) {
  const std::string rows[] = {
      std::string(width, ' '),
      CentredInField(name, width),
      CentredInField(kMakerAddress[0], width),
      CentredInField(kMakerAddress[1], width),
      std::string(width, ' '),
  };
  BlueOnGrey(console);
  for (int i = 0; i < 5; ++i) {
    console.Locate(top_row + i, column);
    console.Print(rows[i]);
    // The top row casts no shadow, because the shadow lies one row down and one column right. For
    // column 14 and width 52, the side blanks stand in column 66, and the row below covers columns
    // 15 to 66, closing the corner.
    if (i == 0) continue;
    ShadowBlanks(console, 1, line_ends);
    BlueOnGrey(console);
  }
  console.Locate(top_row + 5, column + 1);
  ShadowBlanks(console, width, line_ends);
}

}  // namespace vordane
