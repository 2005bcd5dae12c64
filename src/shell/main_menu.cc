/*
 * Draws the menu screen, reads a one-key choice and passes it to the job runner, round after round
 * until Quit is chosen. The choice travels through state.MenuChoice: DrawMainMenu sets it to 0,
 * ReadChoice leaves a valid number there, and MainMenu reads it to mark the line and start the
 * job. The list of classic kinds decides how many lines there are, Quit's number and which keys
 * count. The console's colours are shared state, so each function that changes them returns to
 * yellow on blue.
 */
#include "shell/main_menu.h"

#include <algorithm>
#include <string>

#include "services/cp437.h"
#include "services/job_note.h"
#include "services/screen_kit.h"
#include "services/text_to_number.h"
#include "worksheets/classic_kinds.h"

namespace vordane {
namespace {

// The menu offers the classic program's kinds, then Quit.
int QuitChoice() { return static_cast<int>(ClassicKinds().size()) + 1; }

// Padded to 29 characters so that the marking in MainMenu covers a bar of that width: " 4.
// Quit" is 12 characters and gets 17 blanks.
std::string QuitLine() {
  std::string line = " " + std::to_string(QuitChoice()) + ".     Quit";
  line.resize(29, ' ');
  return line;
}

std::string MenuLine(int choice) {
  const ClassicKind* kind = KindForMenuChoice(choice);
  return kind != nullptr ? std::string(kind->settings().menu_line) : QuitLine();
}

// Choices 1 to 4 stand on rows 9, 11, 13 and 15. The prompt's row 18 is fixed, so choice 5 on row
// 17 is the last above it.
int MenuLineRow(int index) { return 2 * index + 7; }

void PrintChoicePrompt(Console& console) {
  YellowOnBlue(console);
  console.Locate(18, 25);
  console.Print("Enter your choice ");
  YellowOnRed(console);
  console.Print(" 1 - " + std::to_string(QuitChoice()) + " ");
  YellowOnBlue(console);
}

// The last job's note on the bottom row, where the job screen showed it.
void ShowNote(Console& console, std::string_view note) {
  WhiteOnBlue(console);
  console.Locate(25, 2);
  // Cut and padded to the exact width that ReadChoice blanks, so no part of a note outlives the
  // first key.
  std::string text(note.substr(0, kJobNoteWidth));
  text.resize(kJobNoteWidth, ' ');
  console.Print(text);
  YellowOnBlue(console);
}

// Reads keys until one is a menu choice; each key's value is stored in
// MenuChoice as it is read. A note on the bottom row goes at the first key.
void ReadChoice(Machine& machine, ProgramState& state, bool note_shown) {
  for (;;) {
    PrintChoicePrompt(machine.console);
    const char key = static_cast<char>(WaitKey(machine));
    if (note_shown) {
      // Blank again, as the menu's own screen has it.
      YellowOnBlue(machine.console);
      machine.console.Locate(25, 2);
      machine.console.Print(std::string(kJobNoteWidth, ' '));
      note_shown = false;
      PrintChoicePrompt(machine.console);
    }
    // One key gives one digit, so no choice above 9 can be typed. With four choices, 7 is stored,
    // fails the range test and beeps.
    state.MenuChoice = static_cast<int>(Val(std::string_view(&key, 1)));
    if (state.MenuChoice >= 1 && state.MenuChoice <= QuitChoice()) return;
    machine.speaker.Beep();
  }
}

}  // namespace

void PrintCentred(Console& console, int row, std::string_view text) {
  const int column = CentredColumn(static_cast<int>(text.size()));
  if (column < 1) {
    console.Locate(row, 1);
    console.Print(text.substr(0, kScreenColumns));
  } else {
    console.Locate(row, column);
    console.Print(text);
  }
}

void DrawMainMenu(Machine& machine, ProgramState& state) {
  Console& console = machine.console;
  YellowOnBlue(console);
  console.Cls();
  state.MenuChoice = 0;

  YellowOnRed(console);
  PrintCentred(console, 1, state.SiteHeading);
  console.EndLine();
  YellowOnBlue(console);
  console.EndLine();

  YellowOnRed(console);
  PrintCentred(console, 3, " Vordane 1.0 ");
  YellowOnBlue(console);
  console.EndLine();
  console.EndLine();

  console.Locate(5, 16);
  console.Print(" Select the type of equations to solve: ");
  console.Locate(6, 12);
  console.Print(std::string(56, static_cast<char>(kLowerHalfBlock)));
  for (int index = 1; index <= QuitChoice(); ++index) {
    console.Locate(MenuLineRow(index), 26);
    console.Print(MenuLine(index));
  }
  console.Locate(20, 12);
  console.Print(std::string(56, static_cast<char>(kUpperHalfBlock)));

  std::string kinds_bar;
  for (const ClassicKind* kind : ClassicKinds()) kinds_bar += kind->settings().menu_bar_words;
  kinds_bar += "         ";
  BlueOnGrey(console);
  // The trailing blanks count towards the width: a bar of 50 characters starts in column 15. It
  // must stay under 80 characters for the column to be at least 1.
  console.Locate(21, 40 - static_cast<int>(kinds_bar.size()) / 2);
  console.Print(kinds_bar);
  YellowOnBlue(console);
  console.Locate(22, 12);
  console.Print(std::string(56, static_cast<char>(kLowerHalfBlock)));
}

void MainMenu(Machine& machine, ProgramState& state, const JobRunner& run_job) {
  std::string note;
  for (;;) {
    DrawMainMenu(machine, state);
    // Comes after DrawMainMenu, whose Cls would wipe the note.
    if (!note.empty()) ShowNote(machine.console, note);
    ReadChoice(machine, state, !note.empty());

    DarkGreyOnGrey(machine.console);
    machine.console.Locate(MenuLineRow(state.MenuChoice), 26);
    machine.console.Print(MenuLine(state.MenuChoice));
    Pause(machine, 3);
    YellowOnBlue(machine.console);

    // Tested after the marking and the pause, so Quit is marked like any other choice.
    if (state.MenuChoice == QuitChoice()) return;
    note = run_job(state.MenuChoice);
  }
}

}  // namespace vordane
