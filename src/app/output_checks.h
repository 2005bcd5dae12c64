#ifndef VORDANE_APP_OUTPUT_CHECKS_H_
#define VORDANE_APP_OUTPUT_CHECKS_H_

#include <string>
#include <string_view>

#include "platform/files/file_writer.h"

namespace vordane {

// The raw printer stream would put the printer's control codes (ESC "P",
// and the heading's bytes) on a terminal, which obeys them: it is refused
// there.
inline constexpr const char* kTerminalOutputRefusal =
    "standard output is a terminal; use -o FILE or pipe it";
bool StandardOutputIsTerminal();

// How the batch commands write their output: a device or FIFO that takes
// nothing for 30 seconds times the time scale fails, and a terminal is
// refused (as -o - is when standard output is one).
FileWriteOptions OutputFileOptions(double time_scale);

// Whether the outputs `a` and `b` are one file, so that writing the second
// would undo the first: the same name in the same folder (the folders
// compared as files, by device and inode, whatever their spelling: "./",
// ".//", "../dir/", an absolute path), or names of one device or FIFO (also
// "-", the standard output, against the name of what it is).
bool IsSameOutput(const std::string& a, const std::string& b);

}  // namespace vordane

#endif  // VORDANE_APP_OUTPUT_CHECKS_H_
