#ifndef VORDANE_SERVICES_FAILURE_H_
#define VORDANE_SERVICES_FAILURE_H_

#include <stdexcept>
#include <string>
#include <string_view>

namespace vordane {

// The messages a failing platform service stops the program with.
inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kFileTooBig = "File too big";
inline constexpr std::string_view kDeviceTimeout = "Device timeout";
inline constexpr std::string_view kOutOfPaper = "Out of paper";
inline constexpr std::string_view kDeviceFault = "Device fault";
inline constexpr std::string_view kIllegalFunctionCall = "Illegal function call";
inline constexpr std::string_view kOverflow = "Overflow";

// A platform service that cannot do what was asked. This is the program's one
// failure path: it travels to the top of the program, which shows the failure
// report ("Hit any key to return to system"), restores the terminal and exits
// with status 1. `message` is one of the constants above; `detail` says more
// (which file, which folder, what the system said) and may be empty.
class PlatformFailure : public std::runtime_error {
 public:
  PlatformFailure(std::string_view message, std::string detail = {});

  const std::string& message() const { return message_; }
  const std::string& detail() const { return detail_; }

 private:
  std::string message_;
  std::string detail_;
};

// Raises the failure path.
[[noreturn]] void Fail(std::string_view message, std::string detail = {});

// A request to stop at once that did not come from the program's own flow: a
// signal (SIGINT, SIGTERM, SIGHUP) noticed while waiting. The top of the
// program restores the terminal and ends with 128 + signal.
class Interrupted : public std::exception {
 public:
  explicit Interrupted(int signal_number) : signal_number_(signal_number) {}
  int signal_number() const { return signal_number_; }
  const char* what() const noexcept override { return "interrupted by a signal"; }

 private:
  int signal_number_;
};

}  // namespace vordane

#endif  // VORDANE_SERVICES_FAILURE_H_
