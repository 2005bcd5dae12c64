/*
 * Resolves the /proc/self/exe link and cuts the path before its last slash.
 */
#include "platform/files/program_folder.h"

#include <unistd.h>

#include <climits>

namespace vordane {

std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  // readlink adds no terminating zero, so n sets the length.
  std::string program(path, static_cast<size_t>(n));
  const size_t slash = program.rfind('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

}  // namespace vordane
