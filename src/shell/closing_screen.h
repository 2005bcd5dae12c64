#ifndef VORDANE_SHELL_CLOSING_SCREEN_H_
#define VORDANE_SHELL_CLOSING_SCREEN_H_

#include "services/machine.h"

namespace vordane {

// Draws the maker's ordering information and waits 10 seconds; a key press
// ends the wait at once and stays pending (it is not read here). The screen
// stays as drawn, WhiteOnBlue selected.
void ShowClosingScreen(Machine& machine);

}  // namespace vordane

#endif  // VORDANE_SHELL_CLOSING_SCREEN_H_
