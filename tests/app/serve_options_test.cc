/*
 * Hands argument lists to ParseCommandLine and checks the CommandLine that comes back. Accepted
 * lists give the action kServe and are compared field by field in `serve`. Refused ones give
 * kExit, status 2 and an error that opens with the command's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace vordane {
namespace {

TEST(ServeOptionsTest, ServeTakesAPortAnAddressAndQuiet) {
  struct Case {
    std::vector<std::string> arguments;
    int port;
    std::string listen;
    bool quiet;
    // Rows are filled by position, so a short row takes these defaults, but one that names hosts
    // must write the 5 out first.
    int read_timeout = 5;  // a client has 5 seconds unless told
    std::vector<std::string> hosts = {};
  };
  const Case cases[] = {
      {{"serve"}, 8437, "127.0.0.1", false},
      {{"serve", "--port", "0"}, 0, "127.0.0.1", false},
      {{"serve", "--port", "65535", "--quiet"}, 65535, "127.0.0.1", true},
      {{"serve", "--listen", "0.0.0.0", "--port", "9000"}, 9000, "0.0.0.0", false},
      {{"serve", "--read-timeout", "2"}, 8437, "127.0.0.1", false, 2},
      {{"serve", "--listen", "0.0.0.0", "--host", "teacher-pc.local,10.0.0.5"},
       8437,
       "0.0.0.0",
       false,
       5,
       {"teacher-pc.local", "10.0.0.5"}},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    // A wrong action ends the test before the serve fields are compared.
    ASSERT_EQ(line.action, CommandLine::Action::kServe) << c.arguments.size() << line.error;
    EXPECT_EQ(line.serve.port, c.port);
    EXPECT_EQ(line.serve.read_timeout, c.read_timeout);
    EXPECT_EQ(line.serve.listen, c.listen);
    EXPECT_EQ(line.serve.quiet, c.quiet);
    EXPECT_EQ(line.serve.hosts, c.hosts);
  }
}

TEST(ServeOptionsTest, BadValuesAreRefusedWithTheUsage) {
  // Port 65536 is one past the highest accepted above. Zero is a valid port but not a valid
  // timeout, and a second --host is refused although one may list several names with commas.
  const std::vector<std::vector<std::string>> cases = {
      {"serve", "--port", "65536"},
      {"serve", "--port", "-1"},
      {"serve", "--port", "http"},
      {"serve", "--listen"},
      {"serve", "extra"},
      {"serve", "--seed", "1"},
      {"serve", "--read-timeout", "0"},
      {"serve", "--read-timeout", "0x5"},
      {"serve", "--host"},
      {"serve", "--host", "a", "--host", "b"},
  };
  for (const auto& arguments : cases) {
    const CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.action, CommandLine::Action::kExit) << arguments.back();
    EXPECT_EQ(line.status, 2) << arguments.back();
    EXPECT_TRUE(line.error.starts_with("vordane serve: ")) << line.error;
  }
}

}  // namespace
}  // namespace vordane
