/*
 * Builds and throws the failure exception, whose what() text joins message and detail with a
 * colon.
 */
#include "services/failure.h"

namespace vordane {

// The base class is initialised first, so detail is read there before it is moved into its member.
PlatformFailure::PlatformFailure(std::string_view message, std::string detail)
    : std::runtime_error(detail.empty() ? std::string(message)
                                        : std::string(message) + ": " + detail),
      message_(message),
      detail_(std::move(detail)) {}

void Fail(std::string_view message, std::string detail) {
  throw PlatformFailure(message, std::move(detail));
}

}  // namespace vordane
