#ifndef VORDANE_PLATFORM_TERMINAL_TERMINAL_TYPE_H_
#define VORDANE_PLATFORM_TERMINAL_TERMINAL_TYPE_H_

#include <optional>
#include <string>

namespace vordane {

// Why the terminal type `type` (of the terminal on `fd`) cannot be used, in
// one line, or nothing when it can: it must be known to terminfo and able
// to place the cursor. Asked of terminfo alone, before curses takes the
// terminal, because curses cannot undo a newterm() that fails (it leaks).
std::optional<std::string> TerminalTypeProblem(const std::string& type, int fd);

}  // namespace vordane

#endif  // VORDANE_PLATFORM_TERMINAL_TERMINAL_TYPE_H_
