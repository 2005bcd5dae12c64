#include "app/output_checks.h"

#include <unistd.h>

#include "platform/printer_destinations.h"

namespace vordane {

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

FileWriteOptions OutputFileOptions(double time_scale) {
  FileWriteOptions options;
  options.device_timeout_seconds = kDeviceTimeoutSeconds * time_scale;
  return options;
}

}  // namespace vordane
