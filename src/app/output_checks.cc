#include "app/output_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/printers/printer_destinations.h"

namespace vordane {

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

FileWriteOptions OutputFileOptions(double time_scale) {
  FileWriteOptions options;
  options.device_timeout_seconds = kDeviceTimeoutSeconds * time_scale;
  options.refuse_terminal = true;
  return options;
}

namespace {

// The folder of an output (as a file: device and inode) and its name in it.
struct Place {
  bool known = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;
};

Place PlaceOf(const std::string& path) {
  Place place;
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  place.name = slash == std::string::npos ? path : path.substr(slash + 1);
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0) {
    place.known = true;
    place.device = info.st_dev;
    place.inode = info.st_ino;
  }
  return place;
}

}  // namespace

bool IsSameOutput(const std::string& a, const std::string& b) {
  const std::string first = a == "-" ? "/dev/stdout" : a;
  const std::string second = b == "-" ? "/dev/stdout" : b;
  if (first == second) return true;
  const Place one = PlaceOf(first);
  const Place other = PlaceOf(second);
  if (one.known && other.known && one.device == other.device && one.inode == other.inode &&
      one.name == other.name) {
    return true;
  }
  // One device or FIFO under two names (a regular file's names are each
  // replaced on their own).
  struct stat x {};
  struct stat y {};
  return stat(first.c_str(), &x) == 0 && stat(second.c_str(), &y) == 0 && !S_ISREG(x.st_mode) &&
         x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

}  // namespace vordane
