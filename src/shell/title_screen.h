#ifndef VORDANE_SHELL_TITLE_SCREEN_H_
#define VORDANE_SHELL_TITLE_SCREEN_H_

#include <string_view>

#include "services/machine.h"
#include "services/program_state.h"

namespace vordane {

// The author and notice line of the title screen.
inline constexpr std::string_view kCreditLine = "Written by E. M. Ashworth (C) 1989 Talvorin";

// Draws the title screen (the program's name, SiteLine, the credit line
// between two bars of upper half blocks, the maker's grey box) and waits
// until RETURN is pressed on an empty line (or one of blanks). A line with
// text is read again from the start of the next row; one with a comma is
// answered by "Redo from start". Hides the cursor for good.
void ShowTitleScreen(Machine& machine, const ProgramState& state);

}  // namespace vordane

#endif  // VORDANE_SHELL_TITLE_SCREEN_H_
