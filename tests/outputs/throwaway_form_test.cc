// Built with the table of forms compiled again with VORDANE_THROWAWAY_FORM,
// which adds one line and nothing else: the form "throwaway", ending
// ".throwaway". That one line must reach `vordane make` (its help, its
// --format, its writing), the manual and the web's downloads (HACKING.md,
// "Adding an output form").
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/docs/option_docs.h"
#include "app/make_command.h"
#include "app/options.h"
#include "tests/support/query_parameters.h"
#include "tests/support/test_files.h"
#include "web/page_form.h"
#include "web/sheet_files.h"
#include "web/sheet_request.h"

namespace vordane {
namespace {

// Runs the command as a user would, from argument list to finished file, so the form has to pass
// through the help text, the option parser and the writer.
TEST(ThrowawayFormTest, MakeOffersItAndWritesIt) {
  const std::string help = ParseCommandLine({"make", "--help"}).output;
  EXPECT_NE(help.find(".throwaway"), std::string::npos) << help;
  EXPECT_NE(help.find("a test's form: each problem on a line"), std::string::npos) << help;
  const testing::TempFolder folder;
  struct Case {
    std::string name;
    std::vector<std::string> format;
  };
  // The first case picks the form by the path's ending. The second must let --format win over
  // ".txt", which is a form of its own.
  const Case cases[] = {{"list.throwaway", {}}, {"list.txt", {"--format", "throwaway"}}};
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {
        "make",      "linear", "--roots", "whole",   "--level", "1",  "--count",      "4",
        "--heading", "H",      "--quiet", "--sheet", "7",       "-o", folder / c.name};
    arguments.insert(arguments.end(), c.format.begin(), c.format.end());
    const CommandLine command = ParseCommandLine(arguments);
    // A refused command line ends the test here with its error text, before anything is run or
    // read back.
    ASSERT_EQ(command.action, CommandLine::Action::kMake) << command.error;
    ASSERT_EQ(RunMakeCommand(command.make, command.options), 0) << c.name;
    const std::string written = testing::ReadWholeFile(folder / c.name);
    // Four problems were asked for with --count, so exactly four line feeds are due; a line for
    // the heading "H" would make five.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 4) << written;
    EXPECT_NE(written.find(" = "), std::string::npos) << written;
  }
}

TEST(ThrowawayFormTest, TheManualNamesIt) {
  std::string error;
  // The manual is built from the template in the source tree, so the build has to define
  // VORDANE_SOURCE_DIR as a string literal.
  const std::string page = ManPage(
      testing::ReadWholeFile(std::string(VORDANE_SOURCE_DIR) + "/dist/vordane.1.in"), error);
  ASSERT_EQ(error, "");
  EXPECT_NE(page.find("throwaway"), std::string::npos);
}

TEST(ThrowawayFormTest, TheWebServesItAndThePageOffersIt) {
  const SheetFileRoute* route = nullptr;
  // The loop variable has to stay a reference: route keeps the address of a list element and is
  // used after the loop ends.
  for (const SheetFileRoute& r : SheetFileRoutes()) {
    if (r.path == "/sheet.throwaway") route = &r;
  }
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(SheetFileType(route->form), "text/plain; charset=utf-8");
  const CheckedWebSheet checked =
      CheckWebSheet(testing::SplitQuery("kind=linear&roots=whole&level=1&count=4&sheet=7"), "H");
  ASSERT_TRUE(checked.sheet);
  // The name is put together from the query: level=1 becomes "L1", and sheet=7 is padded to four
  // digits as "sheet0007".
  EXPECT_EQ(SheetFileName(*checked.sheet, route->form), "linear-whole-L1-sheet0007.throwaway");
  std::string bytes;
  std::string error;
  EXPECT_TRUE(WriteSheetFile(
      *checked.sheet, route->form,
      [&bytes](std::string_view part) {
        // Parts are appended as they arrive, so the count below sees the whole file however the
        // writer cuts it.
        bytes += part;
        return true;
      },
      error))
      << error;
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 4) << bytes;
  // A page holding just the placeholder is enough, as FillSheetFiles changes the string in place.
  std::string page = "<div>{{SHEET_FILES}}</div>";
  FillSheetFiles(page);
  EXPECT_NE(page.find("formaction=\"/sheet.throwaway\" data-file=\"throwaway\">Throwaway list<"),
            std::string::npos)
      << page;
}

}  // namespace
}  // namespace vordane
