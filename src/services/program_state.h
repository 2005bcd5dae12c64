#ifndef VORDANE_SERVICES_PROGRAM_STATE_H_
#define VORDANE_SERVICES_PROGRAM_STATE_H_

#include <string>

namespace vordane {

// The program-wide values: one instance, alive for the whole run. Texts
// start empty and numbers at zero.
struct ProgramState {
  // The last entry of the site file, shown on the title screen.
  std::string SiteLine;
  // SiteLine from its 9th character on: the heading of the menu and of
  // every printed page.
  std::string SiteHeading;
  // The same heading as UTF-8 with every character the site file gave it,
  // for the faces that are not the printed page (the typeset look).
  std::string SiteHeadingText;
  // 40 blanks and the ESC character, set at start-up.
  std::string Blank40;
  std::string EscChar;
  // The main-menu choice 1-4; 0 while the menu waits for a key.
  int MenuChoice = 0;
  // The root type chosen by the running worksheet job.
  int RootType = 0;
  // The four-character sheet number of the running job.
  std::string SheetNumber;
};

// Sets the values start-up sets before anything else: Blank40 and EscChar.
void InitializeProgramState(ProgramState& state);

}  // namespace vordane

#endif  // VORDANE_SERVICES_PROGRAM_STATE_H_
