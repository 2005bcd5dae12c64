#ifndef VORDANE_APP_OUTPUT_CHECKS_H_
#define VORDANE_APP_OUTPUT_CHECKS_H_

#include <string_view>

#include "platform/file_writer.h"

namespace vordane {

// The raw printer stream would put the printer's control codes (ESC "P",
// and the heading's bytes) on a terminal, which obeys them: it is refused
// there.
inline constexpr const char* kTerminalOutputRefusal =
    "standard output is a terminal; use -o FILE or pipe it";
bool StandardOutputIsTerminal();

// How the batch commands write their output: a device or FIFO that takes
// nothing for 30 seconds times the time scale fails.
FileWriteOptions OutputFileOptions(double time_scale);

}  // namespace vordane

#endif  // VORDANE_APP_OUTPUT_CHECKS_H_
