/*
 * Small checks and settings for the commands that write output: heading length, terminal detection
 * and device timeout.
 */
#include "app/output_checks.h"

#include <unistd.h>

#include "platform/printer_destinations.h"

namespace vordane {

bool IsHeadingShortEnough(std::string_view utf8) {
  int characters = 0;
  for (char c : utf8) {
    // Continuation bytes (10xxxxxx) belong to the character before them.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    // Stops at the first character too many, so a huge heading is not read to its end.
    if (characters > kMaxHeadingCharacters) return false;
  }
  return true;
}

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

FileWriteOptions OutputFileOptions(double time_scale) {
  FileWriteOptions options;
  options.device_timeout_seconds = kDeviceTimeoutSeconds * time_scale;
  return options;
}

}  // namespace vordane
