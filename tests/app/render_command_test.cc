/*
 * Runs the built program's render command on a saved sample job and checks its exit status, its
 * message and the files it leaves. The fixture writes the job into a temporary folder, and each
 * test renders from there and reads the result back directly or with pdfinfo and pdftotext, which
 * must be installed. Status 0 means a file was written, 1 that a file could not be opened or
 * created, and 2 that the command line was refused.
 */
#include "app/render_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/sample_print_job.h"

namespace vordane {
namespace {

using testing::RunCommand;
using testing::TempFolder;

// The real program: `vordane render FILE -o OUT.pdf`.
class RenderCommandTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the folder starts with job.prn alone, which
  // the entry counts below rely on. The temporary ofstream closes at the end of the statement, so
  // the file is complete before a command reads it.
  void SetUp() override {
    std::ofstream(folder_ / "job.prn", std::ios::binary)
        << testing::SamplePrintJob(testing::SystemsShape(), 100);
  }
  TempFolder folder_;
};

TEST_F(RenderCommandTest, ASavedStreamBecomesTheSamePdf) {
  const testing::CommandResult run =
      RunCommand({VORDANE_BINARY, "render", folder_ / "job.prn", "-o", folder_ / "job.pdf"});
  // Stops here on failure, as the rest reads job.pdf.
  ASSERT_EQ(run.status, 0) << run.output;
  // It says what it wrote, as make does.
  EXPECT_EQ(run.output, "wrote " + folder_ / "job.pdf" + ": 14 pages\n");
  // The patterns hold pdfinfo's column padding exactly, and the closing newline keeps "14" from
  // matching a longer number such as 140.
  const testing::CommandResult info = RunCommand({"pdfinfo", folder_ / "job.pdf"});
  EXPECT_NE(info.output.find("Pages:           14\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Title:           job.prn\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Creator:         Vordane 1.0\n"), std::string::npos) << info.output;
  const testing::CommandResult text =
      RunCommand({"pdftotext", "-f", "11", "-l", "11", folder_ / "job.pdf", "-"});
  EXPECT_NE(text.output.find("29."), std::string::npos) << "the key's first page runs over";
  // The two entries are job.prn and job.pdf; a leftover working file would make three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                          std::filesystem::directory_iterator()),
            2);
}

TEST_F(RenderCommandTest, AMissingInputOrOutputFolderFailsWithNothingWritten) {
  struct Case {
    std::string input;
    std::string output;
    std::string says;
  };
  const Case cases[] = {
      {folder_ / "none.prn", folder_ / "out.pdf",
       "vordane render: cannot open " + (folder_ / "none.prn") + ": No such file or directory\n"},
      {folder_ / "job.prn", folder_ / "gone/out.pdf",
       "vordane render: cannot create " + (folder_ / "gone/out.pdf") +
           ": No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const testing::CommandResult run =
        RunCommand({VORDANE_BINARY, "render", c.input, "-o", c.output});
    EXPECT_EQ(run.status, 1) << c.input;
    EXPECT_EQ(run.output, c.says);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.pdf"));
    // Only job.prn may remain. The count also covers the second case, whose output is not out.pdf
    // itself: creating the folder "gone" would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                            std::filesystem::directory_iterator()),
              1);
  }
}

TEST_F(RenderCommandTest, TheOutputsEndingOrFormatChoosesPdfOrTextAndOthersAreRefused) {
  struct Case {
    std::string output;
    std::vector<std::string> more;
    int status;
    std::string starts;  // the first bytes written, or the error
  };
  // Marks a row whose output is plain text; it is compared with `starts` and is not looked for in
  // the file.
  const std::string kText = "text";
  const Case kCases[] = {
      {"z.txt", {}, 0, kText},
      {"z.TXT", {}, 0, kText},
      {"z.Pdf", {}, 0, "%PDF-"},
      {"z.out", {"--format", "txt"}, 0, kText},
      {"z.txt", {"--format", "pdf"}, 0, "%PDF-"},
      {"z.prn", {}, 2, "vordane render: the output must end in .pdf or .txt, or --format"},
      {"z", {}, 2, "vordane render: the output must end in .pdf or .txt, or --format"},
      {"z.pdf", {"--format", "prn"}, 2, "vordane render: --format must be pdf or txt"},
      {"-", {}, 2, "vordane render: -o needs a file name"},
  };
  for (const Case& c : kCases) {
    // A new folder for each case, apart from the input's, so that an empty one proves a refused
    // run left nothing behind.
    TempFolder out;
    // "-" goes through bare, since joined to the folder it would be an ordinary file path.
    const std::string path = c.output == "-" ? c.output : out / c.output;
    std::vector<std::string> args{VORDANE_BINARY, "render", folder_ / "job.prn", "-o", path};
    // A --format here outranks the ending: z.txt with "pdf" must start with %PDF-.
    args.insert(args.end(), c.more.begin(), c.more.end());
    const testing::CommandResult run = RunCommand(args);
    EXPECT_EQ(run.status, c.status) << c.output << ": " << run.output;
    const std::string written = testing::ReadWholeFile(path);
    if (c.status == 0 && c.starts == kText) {
      EXPECT_FALSE(written.starts_with("%PDF")) << c.output;
      EXPECT_NE(written.find("SYSTEMS OF EQUATIONS - WHOLE SOLUTIONS"), std::string::npos)
          << c.output;
    } else if (c.status == 0) {
      EXPECT_TRUE(written.starts_with(c.starts)) << c.output;
    } else {
      EXPECT_TRUE(run.output.starts_with(c.starts)) << c.output << ": " << run.output;
      EXPECT_TRUE(std::filesystem::is_empty(out.path())) << c.output;
    }
  }
  // The text is the pages of the stream, one form feed between pages.
  TempFolder out;
  ASSERT_EQ(RunCommand({VORDANE_BINARY, "render", folder_ / "job.prn", "-o", out / "z.txt"}).status,
            0);
  const std::string text = testing::ReadWholeFile(out / "z.txt");
  // The PDF of this job has 14 pages, so the text has 13 breaks; a form feed after the last page
  // would make 14.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 13) << text.substr(0, 400);
}

}  // namespace
}  // namespace vordane
