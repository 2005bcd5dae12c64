#include "services/job_note.h"

#include <gtest/gtest.h>

#include <string>

namespace vordane {
namespace {

TEST(JobNoteTest, FitsTheBottomRowKeepingTheEndOfALongPath) {
  const std::string name = "worksheet-0537-20261221-093000.pdf";
  struct Case {
    std::string what;
    std::string where;
    std::string note;
  };
  const Case cases[] = {
      {"Saved as", name, "Saved as " + name},
      {"Printing to", "spool.prn", "Printing to spool.prn"},
      {"Sent to", "the print queue lab", "Sent to the print queue lab"},
      // Exactly 78 characters stand whole; one more keeps the end.
      {"Saved as", std::string(69, 'a'), "Saved as " + std::string(69, 'a')},
      {"Saved as", std::string(70, 'a'), "Saved as ..." + std::string(66, 'a')},
      {"Saved as", "/home/teacher/" + std::string(60, 'r') + "/room14/" + name,
       "Saved as ..." + std::string(24, 'r') + "/room14/" + name},
      // A UTF-8 folder name shows its CP437 characters, counted as such.
      {"Saved as", "Sch\xC3\xBCler/" + name, "Saved as Sch\x81ler/" + name},
  };
  for (const Case& c : cases) {
    const std::string note = JobNote(c.what, c.where);
    EXPECT_EQ(note, c.note) << c.where;
    EXPECT_LE(note.size(), kJobNoteWidth) << c.where;
  }
}

}  // namespace
}  // namespace vordane
