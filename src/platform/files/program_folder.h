#ifndef VORDANE_PLATFORM_FILES_PROGRAM_FOLDER_H_
#define VORDANE_PLATFORM_FILES_PROGRAM_FOLDER_H_

#include <string>

namespace vordane {

// The folder of the running program's file (/proc/self/exe), where its
// modules and catalogues are found beside it in a build tree and under
// ../lib and ../share in an installed one; empty when it cannot be read.
std::string ProgramFolder();

}  // namespace vordane

#endif  // VORDANE_PLATFORM_FILES_PROGRAM_FOLDER_H_
