#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vordane {
namespace {

TEST(OptionsTest, TimeScaleTakesAFiniteNumberZeroOrMore) {
  struct Case {
    std::string value;
    bool accepted;
    double time_scale;
  };
  const Case kCases[] = {
      {"0", true, 0.0},  {"1", true, 1.0},   {"0.25", true, 0.25}, {"2e-1", true, 0.2},
      {"-1", false, 0},  {"-0.5", false, 0}, {"abc", false, 0},    {"", false, 0},
      {"nan", false, 0}, {"inf", false, 0},  {"1e400", false, 0},  {"2x", false, 0},
      {" 1", false, 0},
  };
  for (const Case& c : kCases) {
    const CommandLine line = ParseCommandLine({"--time-scale", c.value});
    if (c.accepted) {
      EXPECT_EQ(line.action, CommandLine::Action::kRunProgram) << c.value << ": " << line.error;
      EXPECT_DOUBLE_EQ(line.options.time_scale, c.time_scale) << c.value;
    } else {
      EXPECT_EQ(line.action, CommandLine::Action::kExit) << c.value;
      EXPECT_EQ(line.status, 2) << c.value;
      EXPECT_TRUE(line.error.starts_with("vordane: --time-scale: must be a number 0 or more\n"))
          << c.value << ": " << line.error;
    }
  }
}

TEST(OptionsTest, NumbersAreDecimalDigitsAndInRange) {
  struct Case {
    std::vector<std::string> arguments;
    bool accepted;
    std::string error;  // the start of the message when refused
  };
  const std::string seed_range =
      "vordane: --seed: must be a whole number from 0 to 18446744073709551615\n";
  const std::vector<std::string> make = {"make", "linear", "--roots", "whole",  "--level",
                                         "1",    "-o",     "x.prn",   "--count"};
  const auto with_count = [&](std::string count) {
    std::vector<std::string> arguments = make;
    arguments.push_back(std::move(count));
    return arguments;
  };
  const Case kCases[] = {
      {{"--seed", "0"}, true, ""},
      {{"--seed", "18446744073709551615"}, true, ""},
      {{"--seed", "18446744073709551616"}, false, seed_range},
      {{"--seed", "-1"}, false, seed_range},
      {{"--seed", "0x10"}, false, seed_range},
      {{"--seed", "+5"}, false, seed_range},
      {{"--seed", ""}, false, seed_range},
      {{"--time-scale", "1000"}, true, ""},
      {{"--time-scale", "1000.5"}, false, "vordane: --time-scale: must be 1000 or less\n"},
      {with_count("10"), true, ""},
      {with_count("010"), true, ""},
      {with_count("-4"), true, ""},  // the command names the range
      {with_count("0x10"), false, "vordane: --count: must be a whole number in decimal digits\n"},
      {with_count("0b10"), false, "vordane: --count: must be a whole number in decimal digits\n"},
      {with_count("10.0"), false, "vordane: --count: must be a whole number in decimal digits\n"},
      {with_count("4294967306"), false,
       "vordane: --count: must be a whole number in decimal digits\n"},
  };
  for (const Case& c : kCases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    const std::string& shown = c.arguments.back();
    if (c.accepted) {
      EXPECT_NE(line.action, CommandLine::Action::kExit) << shown << ": " << line.error;
    } else {
      EXPECT_EQ(line.status, 2) << shown;
      EXPECT_TRUE(line.error.starts_with(c.error)) << shown << ": " << line.error;
    }
  }
  EXPECT_EQ(ParseCommandLine({"--seed", "18446744073709551615"}).options.seed,
            uint64_t{18446744073709551615u});
  EXPECT_EQ(ParseCommandLine({"--seed", "007"}).options.seed, uint64_t{7});
  EXPECT_EQ(ParseCommandLine(with_count("010")).make.count, 10);
}

}  // namespace
}  // namespace vordane
