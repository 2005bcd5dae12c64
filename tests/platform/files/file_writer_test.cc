/*
 * Drives FileWriter and WriteWholeFile against real files in a temporary folder, checking both
 * what they report and what the folder then holds. A writer goes through Open, Write and then
 * Commit or Abort; with the default options the bytes wait in a hidden temporary until Commit
 * gives them the final name. Options choose a fresh numbered name or appending instead. Appending
 * and writing to a FIFO report themselves as streaming, and a timeout bounds the wait on a FIFO.
 */
#include "platform/files/file_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_command.h"

namespace vordane {
namespace {

namespace fs = std::filesystem;
using testing::ReadWholeFile;
using testing::TempFolder;

// Sorted, because a directory iterator gives entries in no fixed order and the tests compare whole
// lists.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// With claim_at_open the free name is settled by Open and path() gives it at once; without it,
// Commit settles the name.
FileWriteOptions NewName(bool claim_at_open = false) {
  FileWriteOptions options;
  options.target = FileWriteOptions::Target::kNewName;
  options.claim_name_at_open = claim_at_open;
  return options;
}

// A name is a dot, at most 64 bytes of the target, a dot, eight hex digits and a 12-byte suffix: 1
// + 64 + 1 + 8 + 12 = 86, the bound checked in the loop.
TEST(FileWriterTest, TemporaryNamesAreShortHiddenAndRecognised) {
  struct Case {
    std::string target;
    std::string temporary;
  };
  const std::string long_name(255, 'n');
  const Case kCases[] = {
      {"out.pdf", ".out.pdf.0123abcd.vordane-tmp"},
      {long_name, "." + std::string(64, 'n') + ".0123abcd.vordane-tmp"},
      // Cut before a character, not inside its UTF-8 bytes.
      {std::string(63, 'a') + "\xC3\xA9.pdf", "." + std::string(63, 'a') + ".0123abcd.vordane-tmp"},
  };
  for (const Case& c : kCases) {
    const std::string name = TemporaryNameFor(c.target, "0123abcd");
    EXPECT_EQ(name, c.temporary) << c.target;
    EXPECT_LE(name.size(), 86u);
    EXPECT_TRUE(IsTemporaryName(name)) << name;
  }
  // Each differs from a real one in one point: the suffix, the leading dot, a digit that is not
  // hex, seven digits for eight, no part of a target's name.
  for (const char* other :
       {".out.pdf.0123abcd.tmp", "out.pdf.0123abcd.vordane-tmp", ".out.pdf.0123abcg.vordane-tmp",
        ".out.pdf.0123abc.vordane-tmp", ".0123abcd.vordane-tmp"}) {
    EXPECT_FALSE(IsTemporaryName(other)) << other;
  }
}

TEST(FileWriterTest, AFileAppearsOnlyWhenCommitted) {
  TempFolder folder;
  const std::string path = folder / "out.prn";
  FileWriter writer;
  ASSERT_TRUE(writer.Open(path)) << writer.error();
  EXPECT_FALSE(writer.is_streaming());
  ASSERT_TRUE(writer.Write("first "));
  ASSERT_TRUE(writer.Write("second"));
  std::vector<std::string> names = Names(folder.path());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(IsTemporaryName(names[0])) << names[0];
  EXPECT_EQ(folder / names[0], writer.temp_path());
  struct stat info {};
  ASSERT_EQ(stat(writer.temp_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "the temporary is private";
  ASSERT_TRUE(writer.Commit()) << writer.error();
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"out.prn"});
  EXPECT_EQ(ReadWholeFile(path), "first second");
  // Aborted, the file it would have replaced stays as it was.
  FileWriter dropped;
  // The default options replace an existing target, but only at Commit, so Abort has just the
  // temporary to remove.
  ASSERT_TRUE(dropped.Open(path));
  ASSERT_TRUE(dropped.Write("never"));
  dropped.Abort();
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"out.prn"});
  EXPECT_EQ(ReadWholeFile(path), "first second");
}

TEST(FileWriterTest, AChosenNameNeverReplacesAFile) {
  TempFolder folder;
  for (const char* name : {"w.pdf", "w-2.pdf"}) {
    std::string error;
    ASSERT_TRUE(WriteWholeFile(folder / name, "earlier", error)) << error;
  }
  // Claimed at commit: the first free "-N".
  FileWriter late;
  ASSERT_TRUE(late.Open(folder / "w.pdf", NewName()));
  ASSERT_TRUE(late.Write("third"));
  // w.pdf and w-2.pdf are taken, so the count goes on to 3; path() is asked only after this call,
  // which settles it.
  ASSERT_TRUE(late.Commit()) << late.error();
  EXPECT_EQ(late.path(), folder / "w-3.pdf");
  // Claimed at open: the name is held by an empty placeholder meanwhile.
  FileWriter early;
  ASSERT_TRUE(early.Open(folder / "w.pdf", NewName(true)));
  EXPECT_EQ(early.path(), folder / "w-4.pdf");
  EXPECT_EQ(ReadWholeFile(folder / "w-4.pdf"), "");
  ASSERT_TRUE(early.Write("fourth"));
  // The writer's own placeholder must not count as a taken name here: the content goes into
  // w-4.pdf, not on to w-5.pdf.
  ASSERT_TRUE(early.Commit()) << early.error();
  EXPECT_EQ(ReadWholeFile(folder / "w-4.pdf"), "fourth");
  // A placeholder goes with an aborted job.
  FileWriter abandoned;
  ASSERT_TRUE(abandoned.Open(folder / "w.pdf", NewName(true)));
  EXPECT_EQ(abandoned.path(), folder / "w-5.pdf");
  abandoned.Abort();
  // The hyphen sorts before the dot in ASCII, which puts w.pdf last.
  EXPECT_EQ(Names(folder.path()),
            (std::vector<std::string>{"w-2.pdf", "w-3.pdf", "w-4.pdf", "w.pdf"}));
  EXPECT_EQ(ReadWholeFile(folder / "w.pdf"), "earlier");
  EXPECT_EQ(ReadWholeFile(folder / "w-2.pdf"), "earlier");
}

TEST(FileWriterTest, FailuresSayWhatWhereAndWhy) {
  TempFolder folder;
  struct Case {
    std::string path;
    std::string error;
  };
  // /dev/full can be opened but refuses the bytes with ENOSPC, so it alone reaches the "cannot
  // write" message; the others fail at creation.
  const Case kCases[] = {
      {folder / "missing/out.prn",
       "cannot create " + (folder / "missing/out.prn") + ": " + std::strerror(ENOENT)},
      {folder.path(), "cannot create " + folder.path() + ": " + std::strerror(EISDIR)},
      {folder.path() + "/", "cannot create " + folder.path() + "/: " + std::strerror(EISDIR)},
      {"/dev/full", std::string("cannot write /dev/full: ") + std::strerror(ENOSPC)},
  };
  for (const Case& c : kCases) {
    std::string error;
    EXPECT_FALSE(WriteWholeFile(c.path, "bytes", error)) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{});
}

TEST(FileWriterTest, AFifoWithoutAReaderTimesOut) {
  TempFolder folder;
  const std::string fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  FileWriteOptions options;
  options.device_timeout_seconds = 0.05;
  FileWriter writer;
  EXPECT_FALSE(writer.Open(fifo, options));
  EXPECT_EQ(writer.error_number(), ETIMEDOUT);
  EXPECT_EQ(writer.error(), "cannot open " + fifo + ": nothing read from it for 0.05 seconds");
  // With a reader that takes nothing, the write stalls and times out too.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(writer.Open(fifo, options)) << writer.error();
  EXPECT_TRUE(writer.is_streaming());
  // One MiB is more than a pipe holds by default (64 KiB on Linux), so the write fills the buffer
  // and then stalls.
  EXPECT_FALSE(writer.Write(std::string(1 << 20, 'x')));
  EXPECT_EQ(writer.error_number(), ETIMEDOUT);
  EXPECT_EQ(writer.error(), "cannot write " + fifo + ": nothing taken for 0.05 seconds");
  close(reader);
  // Renaming a temporary over the target would have left a regular file in place of the FIFO.
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(FileWriterTest, AppendingKeepsWhatWasThere) {
  TempFolder folder;
  const std::string spool = folder / "spool.prn";
  FileWriteOptions options;
  options.target = FileWriteOptions::Target::kAppend;
  // A new writer for each job: the first creates the spool file, the second must add after "one "
  // and not truncate it.
  for (const char* job : {"one ", "two"}) {
    FileWriter writer;
    ASSERT_TRUE(writer.Open(spool, options));
    EXPECT_TRUE(writer.is_streaming());
    ASSERT_TRUE(writer.Write(job));
    ASSERT_TRUE(writer.Commit());
  }
  EXPECT_EQ(ReadWholeFile(spool), "one two");
}

}  // namespace
}  // namespace vordane
