#ifndef VORDANE_SHELL_MAIN_MENU_H_
#define VORDANE_SHELL_MAIN_MENU_H_

#include <functional>

#include "services/machine.h"
#include "services/program_state.h"

namespace vordane {

// Runs the worksheet job of a menu choice that names a kind (see
// shell/kind_registry.h); it always comes back.
using JobRunner = std::function<void(int menu_choice)>;

// The program's hub: draws the menu of every registered kind and Quit,
// reads a key 1 to Quit's number (anything else beeps), marks the chosen
// line for 3 seconds and runs the job of a kind's choice, drawing the whole
// menu anew after each. Returns after Quit (4 for the three kinds).
void MainMenu(Machine& machine, ProgramState& state, const JobRunner& run_job);

// Draws the menu screen (everything but the prompt) and sets MenuChoice to 0.
void DrawMainMenu(Machine& machine, ProgramState& state);

// Writes `text` at `row`, centred; a text of 80 characters or more starts in
// column 1 and is cut at column 80.
void PrintCentred(Console& console, int row, std::string_view text);

}  // namespace vordane

#endif  // VORDANE_SHELL_MAIN_MENU_H_
