#ifndef VORDANE_SHELL_MAIN_MENU_H_
#define VORDANE_SHELL_MAIN_MENU_H_

#include <functional>

#include "services/machine.h"
#include "services/program_state.h"

namespace vordane {

// Runs the worksheet job of a menu choice (1 linear, 2 quadratic, 3
// systems); it always comes back.
using JobRunner = std::function<void(int menu_choice)>;

// The program's hub: draws the menu, reads a key 1-4 (anything else beeps),
// marks the chosen line for 3 seconds and runs the job of choices 1-3,
// drawing the whole menu anew after each. Returns after choice 4.
void MainMenu(Machine& machine, ProgramState& state, const JobRunner& run_job);

// Draws the menu screen (everything but the prompt) and sets MenuChoice to 0.
void DrawMainMenu(Machine& machine, ProgramState& state);

// Writes `text` at `row`, centred; a text of 80 characters or more starts in
// column 1 and is cut at column 80.
void PrintCentred(Console& console, int row, std::string_view text);

}  // namespace vordane

#endif  // VORDANE_SHELL_MAIN_MENU_H_
