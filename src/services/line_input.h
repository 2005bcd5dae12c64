#ifndef VORDANE_SERVICES_LINE_INPUT_H_
#define VORDANE_SERVICES_LINE_INPUT_H_

#include <optional>
#include <string>
#include <string_view>

#include "services/machine.h"

namespace vordane {

// Reads one typed line at the cursor, echoed in the current colours and
// editable (Backspace, Delete, Left, Right, Home, End; ESC empties the
// line), until RETURN; then ends the line on screen. The line may run to
// column 80 of the row it starts on; further characters are refused with a
// beep. The cursor shows while the line is typed.
std::string ReadLine(Machine& machine);

// The text item a typed line gives: the line less leading and trailing
// blanks, or what stands between double quotes. Nothing when the line does
// not convert (a comma outside quotes, text after the closing quote).
std::optional<std::string> TypedTextItem(std::string_view line);

// The number item a typed line gives, in single precision: an empty line
// gives 0. Nothing when the line is not one number.
std::optional<float> TypedNumberItem(std::string_view line);

// Reads a line as a text item; a line that does not convert is answered
// with "Redo from start" on a new line and read again.
std::string InputText(Machine& machine);

// Reads a line as a number item, with the same "Redo from start" rule.
float InputNumber(Machine& machine);

}  // namespace vordane

#endif  // VORDANE_SERVICES_LINE_INPUT_H_
