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

}  // namespace
}  // namespace vordane
