// --printer's argument, and any other command line, on any bytes: parsing
// never crashes, never touches a file, and gives only what is safe to use —
// a queue name of letters, digits and "_-.@/" that cannot pass for an
// option, a path exactly as given, numbers only from decimal digits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "platform/printers/printer_destinations.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

bool IsQueueCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.' || c == '@' || c == '/';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vordane;
  const std::string value(reinterpret_cast<const char*>(data), size);

  std::string error;
  const std::optional<PrinterDestination> destination = ParsePrinterDestination(value, error);
  Check(destination.has_value() == error.empty());
  if (destination) {
    switch (destination->kind) {
      case PrinterDestination::Kind::kPrintQueue:
        Check(value == "lp" || value.starts_with("lp:"));
        Check(destination->queue.empty() || destination->queue.front() != '-');
        for (char c : destination->queue) Check(IsQueueCharacter(c));
        break;
      case PrinterDestination::Kind::kRawFile:
      case PrinterDestination::Kind::kPdfFolder:
        Check(destination->path == value);
        break;
    }
  }

  // The same bytes as a whole command line, split at NUL bytes.
  std::vector<std::string> arguments;
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find('\0', start);
    if (end == std::string::npos) end = value.size();
    arguments.push_back(value.substr(start, end - start));
    start = end + 1;
  }
  const CommandLine line = ParseCommandLine(arguments);
  Check(line.status == 0 || line.status == 2);
  if (line.action != CommandLine::Action::kExit) {
    Check(line.options.time_scale >= 0 && line.options.time_scale <= 1000);
    // A seed that was taken was written in decimal digits.
    if (arguments.size() == 2 && arguments[0] == "--seed") {
      Check(line.options.seed.has_value());
      for (char c : arguments[1]) Check(c >= '0' && c <= '9');
    }
  }
  return 0;
}
