#ifndef VORDANE_SERVICES_SCREEN_KIT_H_
#define VORDANE_SERVICES_SCREEN_KIT_H_

#include <string_view>

#include "services/console.h"

namespace vordane {

// The colour schemes. Each sets foreground, background and (except
// DarkGreyOnGrey) the border for all later writing.
void WhiteOnBlue(Console& console);
void YellowOnBlue(Console& console);
void YellowOnRed(Console& console);
void BlueOnGrey(Console& console);
void BlackOnGrey(Console& console);
void DarkGreyOnGrey(Console& console);

// Colour numbers used outside the schemes.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kYellow = 14;
inline constexpr int kBrightWhite = 15;
inline constexpr int kBlinking = 16;

// The fill text of the grey panel and of the worksheet screens.
inline constexpr std::string_view kBlank40 = "                                        ";

// The column at which a text of `length` characters is centred:
// 40 − floor(length / 2). May be below 1 for texts of 80 or more.
int CentredColumn(int length);

// The light-grey panel of rows 6-12, columns 10-49, with its one-column
// black shadow at column 50 on rows 7-12. Leaves BlackOnGrey selected.
void DrawPanel(Console& console);

// Row 1: a blank and `label` in black on grey, then a kind's root-type
// `choices` in blue on grey, and the red key `menu_key` (0-9) with "Menu" at
// column 68; leaves YellowOnRed selected. Without choices, the bar alone
// (blue on grey).
void DrawOptionBar(Console& console, std::string_view choices, int menu_key,
                   std::string_view label);

// One row of the grey panel at `row`: 40 blanks from column 10 in
// BlackOnGrey, then its black shadow cell at column 50; the line is ended.
// Leaves BlackOnGrey selected.
void DrawPanelRow(Console& console, int row);

// The red box of rows 18-23, columns 20-58, with a blinking " WORKING... "
// at row 20, column 34. Leaves the blinking colours selected.
void ShowWorking(Console& console);

// `n` horizontal-line characters and two blanks at the cursor, in the
// current colours, line not ended.
void DrawFractionBar(Console& console, int n);

}  // namespace vordane

#endif  // VORDANE_SERVICES_SCREEN_KIT_H_
