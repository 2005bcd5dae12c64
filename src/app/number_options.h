#ifndef VORDANE_APP_NUMBER_OPTIONS_H_
#define VORDANE_APP_NUMBER_OPTIONS_H_

#include <optional>
#include <string_view>

namespace vordane {

// The number `text` is when it is a whole number in decimal digits,
// optionally with a minus sign, that fits an int ("010" is ten); nullopt
// for anything else ("0x10", "1e3", " 1", "+1").
std::optional<int> DecimalIntegerValue(std::string_view text);

}  // namespace vordane

#endif  // VORDANE_APP_NUMBER_OPTIONS_H_
