#include "app/render_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_command.h"
#include "tests/support/sample_print_job.h"

namespace vordane {
namespace {

using testing::RunCommand;
using testing::TempFolder;

// The real program: `vordane render FILE -o OUT.pdf`.
class RenderCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(folder_ / "job.prn", std::ios::binary)
        << testing::SamplePrintJob(testing::SystemsShape(), 100);
  }
  TempFolder folder_;
};

TEST_F(RenderCommandTest, ASavedStreamBecomesTheSamePdf) {
  const testing::CommandResult run =
      RunCommand({VORDANE_BINARY, "render", folder_ / "job.prn", "-o", folder_ / "job.pdf"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");
  const testing::CommandResult info = RunCommand({"pdfinfo", folder_ / "job.pdf"});
  EXPECT_NE(info.output.find("Pages:           14\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Title:           job.prn\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Creator:         Vordane 1.0\n"), std::string::npos) << info.output;
  const testing::CommandResult text =
      RunCommand({"pdftotext", "-f", "11", "-l", "11", folder_ / "job.pdf", "-"});
  EXPECT_NE(text.output.find("29."), std::string::npos) << "the key's first page runs over";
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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                            std::filesystem::directory_iterator()),
              1);
  }
}

}  // namespace
}  // namespace vordane
