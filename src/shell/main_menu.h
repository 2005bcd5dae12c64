#ifndef VORDANE_SHELL_MAIN_MENU_H_
#define VORDANE_SHELL_MAIN_MENU_H_

#include <functional>
#include <string>

#include "services/machine.h"
#include "services/program_state.h"

namespace vordane {

// Runs the worksheet job of a menu choice that names a kind (see
// worksheets/classic_kinds.h); it always comes back, with the note of
// where the job's printout went (empty for none).
using JobRunner = std::function<std::string(int menu_choice)>;

// The program's hub: draws the menu of every classic kind and Quit, reads a
// key 1 to Quit's number (anything else beeps), marks the chosen line for 3
// seconds and runs the job of a kind's choice, drawing the whole menu anew
// after each. A job's note of where its printout went stays on row 25 of
// the menu until the next key. Returns after Quit (4 for the three kinds).
void MainMenu(Machine& machine, ProgramState& state, const JobRunner& run_job);

// Draws the menu screen (everything but the prompt) and sets MenuChoice to 0.
void DrawMainMenu(Machine& machine, ProgramState& state);

// Writes `text` at `row`, centred; a text of 80 characters or more starts in
// column 1 and is cut at column 80.
void PrintCentred(Console& console, int row, std::string_view text);

}  // namespace vordane

#endif  // VORDANE_SHELL_MAIN_MENU_H_
