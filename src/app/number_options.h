#ifndef VORDANE_APP_NUMBER_OPTIONS_H_
#define VORDANE_APP_NUMBER_OPTIONS_H_

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vordane {

// Checks of the numbers given on the command line, for CLI11 options. CLI11
// alone reads "0x10" as 16 and "010" as 8 and clamps a number out of its
// type's range; these accept decimal digits only and leave the text in a
// form CLI11 reads as exactly that number.

// A whole number in decimal, optionally with a minus sign, that fits an int.
// Its range is the command's own business (it names the range in its
// message).
CLI::Validator DecimalInteger();

// The number DecimalInteger() accepts `text` as, or nullopt when it refuses
// it.
std::optional<int> DecimalIntegerValue(std::string_view text);

// A whole number 0 to 2^64 - 1 in decimal (for --seed).
CLI::Validator DecimalSeed();

// The message for a --seed that is not one.
std::string SeedRangeMessage();

}  // namespace vordane

#endif  // VORDANE_APP_NUMBER_OPTIONS_H_
