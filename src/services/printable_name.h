#ifndef VORDANE_SERVICES_PRINTABLE_NAME_H_
#define VORDANE_SERVICES_PRINTABLE_NAME_H_

#include <string>
#include <string_view>

namespace vordane {

// A file name (or any text from outside the program) as it may be printed
// on a terminal, which would obey control characters rather than show them:
// newline, carriage return and tab as \n, \r and \t, the other control
// characters (C0, DEL, C1) and the bidirectional overrides as \xNN or
// \uNNNN, and a byte that is not part of a UTF-8 character as \xNN. Every
// other character stands as it is. Every message that names a file prints
// the name through this.
std::string PrintableName(std::string_view name);

}  // namespace vordane

#endif  // VORDANE_SERVICES_PRINTABLE_NAME_H_
