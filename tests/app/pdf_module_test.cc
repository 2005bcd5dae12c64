// The program loads its drawing libraries as a module when it first needs
// them (the typeset look, page pictures): everything else, the classic
// look's PDFs too, runs without the module, and a module that cannot be
// loaded is a reported failure, never a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_command.h"

namespace vordane {
namespace {

using testing::CommandResult;
using testing::RunCommand;
using testing::TempFolder;

// One row of the parameterized test below: the state of the module's place next to the program,
// and the name gtest shows for it.
struct ModuleCase {
  // Becomes the suffix of the test's name through the generator at the suite's instantiation, so
  // each row needs a different one, made of letters and digits without blanks.
  const char* name;
  const char* module_content;  // null: no module beside the program
};

class PdfModuleTest : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(PdfModuleTest, AProgramWithoutAUsableModuleMakesClassicSheetsAndReportsTypesetOnes) {
  const ModuleCase& c = GetParam();
  TempFolder folder;
  const std::string program = folder / "vordane";
  // The program is run from a copy in a folder of its own, so the test alone decides what lies
  // beside it: nothing, or a text file under the module's name.
  std::filesystem::copy_file(VORDANE_BINARY, program);
  // The stream is a temporary that closes at the end of the statement, so the content is on disk
  // before the program first runs.
  if (c.module_content != nullptr) std::ofstream(folder / "vordane-pdf.so") << c.module_content;

  const auto make = [&](const std::string& file, const char* look) {
    return RunCommand({program, "make", "linear", "--roots", "whole", "--level", "1", "--count",
                       "2", "--heading", "X", "--look", look, "-o", folder / file});
  };
  for (const char* file : {"x.prn", "x.pdf"}) {
    const CommandResult classic = make(file, "classic");
    EXPECT_EQ(classic.status, 0) << file << "\n" << classic.output;
    EXPECT_TRUE(std::filesystem::exists(folder / file)) << file;
  }
  // An existing file could still be broken; pdftotext has to parse the PDF for its status to be 0.
  EXPECT_EQ(RunCommand({"pdftotext", folder / "x.pdf", "-"}).status, 0);

  const CommandResult typeset = make("typeset.pdf", "typeset");
  EXPECT_EQ(typeset.status, 1) << typeset.output;
  EXPECT_NE(typeset.output.find("cannot load the PDF renderer"), std::string::npos)
      << typeset.output;
  EXPECT_FALSE(std::filesystem::exists(folder / "typeset.pdf"));
}

INSTANTIATE_TEST_SUITE_P(Modules, PdfModuleTest,
                         ::testing::Values(ModuleCase{"Missing", nullptr},
                                           ModuleCase{"NotALibrary", "not an ELF file"}),
                         [](const auto& test) { return std::string(test.param.name); });

// A module is code the program runs: it is loaded only when nobody but
// this user or the superuser can have put it there. The same module beside
// a copy of the program is loaded as it is, refused when others may write
// it, and (as root, who can give it away) refused when another user owns it.
TEST(PdfModuleLoadTest, AModuleAnotherUserCouldHavePutThereIsNotLoaded) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    fs::perms perms;
    bool given_away;  // owned by nobody (65534)
    bool loads;
  };
  const fs::perms regular = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read;
  const Case kCases[] = {
      {"its own, 0644", regular, false, true},
      {"others may write it, 0666", regular | fs::perms::group_write | fs::perms::others_write,
       false, false},
      {"another user's", regular, true, false},
  };
  const std::string built = fs::path(VORDANE_BINARY).parent_path() / "vordane-pdf.so";
  for (const Case& c : kCases) {
    if (c.given_away && geteuid() != 0) continue;
    TempFolder folder;
    const std::string program = folder / "vordane";
    fs::copy_file(VORDANE_BINARY, program);
    fs::copy_file(built, folder / "vordane-pdf.so");
    fs::permissions(folder / "vordane-pdf.so", c.perms);
    if (c.given_away) {
      ASSERT_EQ(chown((folder / "vordane-pdf.so").c_str(), 65534, 65534), 0);
    }
    const CommandResult made =
        RunCommand({program, "make", "linear", "--roots", "whole", "--level", "1", "--count", "2",
                    "--heading", "X", "--look", "typeset", "-o", folder / "t.pdf"});
    if (c.loads) {
      EXPECT_EQ(made.status, 0) << c.name << "\n" << made.output;
    } else {
      EXPECT_EQ(made.status, 1) << c.name << "\n" << made.output;
      EXPECT_NE(made.output.find("vordane-pdf.so is not loaded: another user could have put it"),
                std::string::npos)
          << c.name << "\n"
          << made.output;
      EXPECT_FALSE(fs::exists(folder / "t.pdf")) << c.name;
    }
  }
}

TEST(PdfModuleLoadTest, TheProgramLoadsNoPdfLibraryUntilItWritesAPdf) {
  // The dynamic section of the program names no cairo, fontconfig or
  // freetype library.
  const CommandResult needed = RunCommand(
      {"sh", "-c", std::string("LC_ALL=C readelf -d ") + VORDANE_BINARY + " | grep NEEDED"});
  // The status of a pipeline is that of its last command, here grep, which fails when it matches
  // nothing. Status 0 therefore proves that readelf listed some libraries, and the searches below
  // do not pass merely because the output is empty.
  ASSERT_EQ(needed.status, 0) << needed.output;
  for (const char* library : {"cairo", "fontconfig", "freetype", "harfbuzz", "pango", "X11"}) {
    EXPECT_EQ(needed.output.find(library), std::string::npos) << library << "\n" << needed.output;
  }
}

TEST(PdfModuleLoadTest, TheClassicLookLoadsNoDrawingLibraryAndOnlyTypesetLoadsHarfBuzz) {
  TempFolder folder;
  // The dynamic loader names every library it opens.
  const auto loaded = [&](const char* look) {
    const CommandResult made = RunCommand(
        {"env", "LD_DEBUG=libs", VORDANE_BINARY, "make", "linear", "--roots", "whole", "--level",
         "1", "--count", "2", "--heading", "X", "--look", look, "-o", folder / "x.pdf"});
    EXPECT_EQ(made.status, 0) << made.output;
    return made.output;
  };
  const std::string classic = loaded("classic");
  for (const char* library : {"vordane-pdf.so", "libcairo.so", "libfreetype.so", "libfontconfig.so",
                              "libharfbuzz.so", "libglib-2.0.so"}) {
    EXPECT_EQ(classic.find(library), std::string::npos) << library << "\n" << classic;
  }
  const std::string typeset = loaded("typeset");
  EXPECT_NE(typeset.find("libcairo.so"), std::string::npos) << typeset;
  EXPECT_NE(typeset.find("libharfbuzz.so"), std::string::npos) << typeset;
}

TEST(PdfModuleLoadTest, WithoutHarfBuzzTheTypesetLookFailsNamingItsPackageAndLeavesNothing) {
  TempFolder folder;
  // A libharfbuzz.so.0 that is no library, found first.
  std::filesystem::create_directory(folder / "lib");
  std::ofstream(folder / "lib/libharfbuzz.so.0") << "not an ELF file";
  const auto make = [&](const char* look) {
    // The slash binds tighter than the plus, so the folder's path is joined first and then put
    // after the variable's name. The loader looks in LD_LIBRARY_PATH before the system's default
    // folders.
    return RunCommand({"env", "LD_LIBRARY_PATH=" + folder / "lib", VORDANE_BINARY, "make", "linear",
                       "--roots", "whole", "--level", "1", "--count", "2", "--heading", "X",
                       "--look", look, "-o", folder / (std::string(look) + ".pdf")});
  };
  const CommandResult typeset = make("typeset");
  EXPECT_EQ(typeset.status, 1) << typeset.output;
  EXPECT_NE(typeset.output.find("cannot load HarfBuzz (Debian: libharfbuzz0b)"), std::string::npos)
      << typeset.output;
  EXPECT_FALSE(std::filesystem::exists(folder / "typeset.pdf"));
  // The same environment still holds the unusable library, so success here shows that the classic
  // look does not depend on it.
  const CommandResult classic = make("classic");
  EXPECT_EQ(classic.status, 0) << classic.output;
  EXPECT_TRUE(std::filesystem::exists(folder / "classic.pdf"));
}

}  // namespace
}  // namespace vordane
