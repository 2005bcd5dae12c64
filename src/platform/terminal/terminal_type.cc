#include "platform/terminal/terminal_type.h"

// term.h defines a macro for every terminfo capability (`lines`, `columns`,
// …), so it is included here only.
#include <curses.h>
#include <term.h>

namespace vordane {

std::optional<std::string> TerminalTypeProblem(const std::string& type, int fd) {
  int status = 0;
  if (setupterm(type.c_str(), fd, &status) != OK) {
    return "unknown terminal type '" + type + "' (TERM)";
  }
  char* const place_cursor = tigetstr("cup");
  const bool can_place_cursor =
      place_cursor != nullptr && place_cursor != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!can_place_cursor) return "the terminal type '" + type + "' (TERM) cannot place the cursor";
  return std::nullopt;
}

}  // namespace vordane
