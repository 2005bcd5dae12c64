// Built with the option table compiled again with VORDANE_THROWAWAY_OPTION,
// which adds one entry and nothing else: `make --throwaway alpha|beta`, the
// web's `throwaway`. That one entry must reach the parser, the help, the
// web's parameters, the manual and the completion (HACKING.md, "Adding an
// option").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/docs/option_docs.h"
#include "app/options.h"
#include "tests/support/query_parameters.h"
#include "tests/support/test_files.h"
#include "web/sheet_request.h"

namespace vordane {
namespace {

std::vector<std::string> Make(std::vector<std::string> more) {
  std::vector<std::string> arguments = {"make", "linear",  "--roots", "whole", "--level",
                                        "1",    "--count", "2",       "-o",    "x.prn"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

TEST(ThrowawayOptionTest, TheParserTakesItAndRefusesOtherValues) {
  EXPECT_EQ(ParseCommandLine(Make({"--throwaway", "beta"})).action, CommandLine::Action::kMake);
  const CommandLine refused = ParseCommandLine(Make({"--throwaway", "gamma"}));
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.error.find("--throwaway"), std::string::npos) << refused.error;
}

TEST(ThrowawayOptionTest, TheHelpListsIt) {
  const std::string help = ParseCommandLine({"make", "--help"}).output;
  EXPECT_NE(help.find("--throwaway WORD"), std::string::npos) << help;
  EXPECT_NE(help.find("A test's option: alpha or beta"), std::string::npos) << help;
}

TEST(ThrowawayOptionTest, TheWebTakesItAndRefusesOtherValues) {
  const std::string base = "kind=linear&roots=whole&level=1&count=2&throwaway=";
  EXPECT_TRUE(CheckWebSheet(testing::SplitQuery(base + "alpha"), "H").sheet);
  const CheckedWebSheet refused = CheckWebSheet(testing::SplitQuery(base + "gamma"), "H");
  EXPECT_FALSE(refused.sheet);
  EXPECT_EQ(refused.error.parameter, "throwaway");
}

TEST(ThrowawayOptionTest, TheManualAndTheCompletionNameIt) {
  std::string error;
  const std::string page = ManPage(
      testing::ReadWholeFile(std::string(VORDANE_SOURCE_DIR) + "/dist/vordane.1.in"), error);
  ASSERT_EQ(error, "");
  EXPECT_NE(page.find(".It Fl \\-throwaway Ar WORD\nA test's option: alpha or beta."),
            std::string::npos);
  EXPECT_NE(page.find(".It Cm beta\n"), std::string::npos);
  EXPECT_NE(BashCompletion().find("--throwaway) COMPREPLY=($(compgen -W 'alpha beta'"),
            std::string::npos);
}

}  // namespace
}  // namespace vordane
