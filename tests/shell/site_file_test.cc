/*
 * Pins down how the bytes of the site file become the site line and its heading. Tables of byte
 * strings go through SiteLineFromBytes and SiteHeadingOf, or through SiteHeadingTextFromBytes,
 * while a fixture with real files covers ReadSiteFile and ReadSiteFileBytes. The rules under test
 * are that the file splits into entries, the last entry becomes the site line, and the heading is
 * what follows its first eight characters. Results are compared in escaped form, so control bytes
 * stay readable when a case fails.
 */
#include "shell/site_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "services/cp437.h"
#include "services/failure.h"

namespace vordane {
namespace {

// The bytes of a text written with C escapes, shown readably in messages.
std::string Escaped(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    // Plain char may be signed. Without the conversion byte A4 would be negative, fall under the
    // wrong comparison and print as FFFFFFA4.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 32 || u >= 127) {
      // Room for the four characters of an escape such as \xA4 and the closing null.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// One file and what must come of it. The views only borrow the string literals of the tables,
// which live as long as the program.
struct SiteCase {
  const char* name;
  std::string_view bytes;
  std::string_view site_line;
  std::string_view site_heading;
};

void ExpectReads(const SiteCase& c) {
  const std::string site_line = SiteLineFromBytes(c.bytes);
  EXPECT_EQ(Escaped(site_line), Escaped(c.site_line))
      << c.name << ": file \"" << Escaped(c.bytes) << "\"";
  // The heading is taken from the line just computed and not from the expected one, so this check
  // covers the two steps together.
  EXPECT_EQ(Escaped(SiteHeadingOf(site_line)), Escaped(c.site_heading))
      << c.name << ": file \"" << Escaped(c.bytes) << "\"";
}

TEST(SiteFileTest, EntriesEndAtCommasAndCarriageReturns) {
  using namespace std::string_view_literals;
  // A comma or a carriage return ends an entry, and the line feed after a return belongs to it. A
  // line feed alone vanishes, so "Hill\ncrest" joins to "Hillcrest". In "HCMS0417Hillcrest,
  // Springfield" the last entry is "Springfield" once its leading blank is gone; dropping its
  // first eight characters, "Springfi", leaves the heading "eld". An entry of eight characters or
  // fewer has an empty heading. An empty line that is closed by its own return counts as an entry
  // and replaces the one before it.
  const SiteCase cases[] = {
      {"empty file", "", "", ""},
      {"one line, CR LF", "HCMS0417Hillcrest Middle School\r\n", "HCMS0417Hillcrest Middle School",
       "Hillcrest Middle School"},
      {"one line, no line end", "HCMS0417Hillcrest", "HCMS0417Hillcrest", "Hillcrest"},
      {"code only", "HCMS0417\r\n", "HCMS0417", ""},
      {"shorter than a code", "HCMS\r\n", "HCMS", ""},
      {"nine characters", "HCMS0417X", "HCMS0417X", "X"},
      {"the last line wins", "OLD00001Old School\r\nHCMS0417Hillcrest\r\n", "HCMS0417Hillcrest",
       "Hillcrest"},
      {"comma keeps the text after it", "HCMS0417Hillcrest, Springfield\r\n", "Springfield", "eld"},
      {"several commas", "A,B,HCMS0417Third\r\n", "HCMS0417Third", "Third"},
      {"comma at the very end", "A,B,", "B", ""},
      {"carriage return alone ends an entry", "HCMS0417First\rHCMS0417Second", "HCMS0417Second",
       "Second"},
      {"lines ended by line feeds run together", "HCMS0417Hill\ncrest\n", "HCMS0417Hillcrest",
       "Hillcrest"},
      {"LF CR is dropped whole", "HCMS0417Hill\n\rcrest\n\r", "HCMS0417Hillcrest", "Hillcrest"},
      {"CR LF CR: the second CR ends an empty line", "HCMS0417Hill\r\n\r", "", ""},
      {"a stray line feed after the last line", "HCMS0417Hill\r\n\n", "HCMS0417Hill", "Hill"},
      {"empty line at the end", "HCMS0417Hill\r\n\r\n", "", ""},
      {"empty line in the middle", "OLD00001Old\r\n\r\nHCMS0417Hill\r\n", "HCMS0417Hill", "Hill"},
      {"CR CR", "HCMS0417Hill\r\r", "", ""},
      {"leading blanks and tabs, trailing blanks", " \t \tHCMS0417Hill crest   \r\n",
       "HCMS0417Hill crest", "Hill crest"},
      {"trailing tabs stay", "HCMS0417Hill\t \r\n", "HCMS0417Hill\t", "Hill\t"},
      {"blanks inside stay", "HCMS0417Hill   crest", "HCMS0417Hill   crest", "Hill   crest"},
      {"blanks around a comma", "A ,  HCMS0417Hill  \r\n", "HCMS0417Hill", "Hill"},
      {"control bytes are text", "HCMS0417\x01\x07\x7F\x1B[2J"sv, "HCMS0417\x01\x07\x7F\x1B[2J"sv,
       "\x01\x07\x7F\x1B[2J"sv},
  };
  for (const SiteCase& c : cases) ExpectReads(c);
}

TEST(SiteFileTest, AnEntryInQuotesKeepsCommasAndBlanks) {
  // Quotes count only when they open the entry, after blanks at most. Inside them commas, blanks
  // and carriage returns are kept, but the line feed after a return is still dropped. The code is
  // still the first eight characters, blanks included: "  HCMS0417 Hill" loses "  HCMS04" and
  // gives "17 Hill". Whatever stands between the closing quote and the next comma or line end is
  // dropped.
  const SiteCase cases[] = {
      {"quoted line", "\"HCMS0417Hillcrest, Springfield  \"\r\n",
       "HCMS0417Hillcrest, Springfield  ", "Hillcrest, Springfield  "},
      {"blanks before the quote are dropped", "  \t\"  HCMS0417 Hill\"\r\n", "  HCMS0417 Hill",
       "17 Hill"},
      {"text after the closing quote is dropped", "\"HCMS0417Hill\" crest\r\n", "HCMS0417Hill",
       "Hill"},
      {"an entry follows the comma after a quote", "\"A,B\" x,HCMS0417Last", "HCMS0417Last",
       "Last"},
      {"unclosed quote runs to the end", "\"HCMS0417Hill, crest ", "HCMS0417Hill, crest ",
       "Hill, crest "},
      {"a carriage return inside quotes is kept", "\"HCMS0417Hill\r\ncrest\"\r\n",
       "HCMS0417Hill\rcrest", "Hill\rcrest"},
      {"a quote inside an unquoted entry is text", "HCMS0417\"Hill\"", "HCMS0417\"Hill\"",
       "\"Hill\""},
      {"empty quotes", "HCMS0417Hill\r\n\"\"\r\n", "", ""},
  };
  for (const SiteCase& c : cases) ExpectReads(c);
}

// Blanks (or tabs) after the last comma or line end are no entry: the last
// real entry stands. An empty line is still an empty entry.
TEST(SiteFileTest, BlanksAfterTheLastLineEndAreNoEntry) {
  // What decides is whether a line end closes the blanks. After "HCMS0417Hill\r\n", two blanks
  // change nothing, but two blanks and another CR LF make an empty entry that wins. Blanks after
  // such an empty line do not bring the earlier entry back.
  const SiteCase cases[] = {
      {"one blank after the last CR LF", "HCMS0417Hill\r\n ", "HCMS0417Hill", "Hill"},
      {"blanks after the last CR LF", "HCMS0417Hill\r\n   ", "HCMS0417Hill", "Hill"},
      {"a tab after the last CR LF", "HCMS0417Hill\r\n\t", "HCMS0417Hill", "Hill"},
      {"blanks and a stray line feed", "HCMS0417Hill\r\n \n ", "HCMS0417Hill", "Hill"},
      {"blanks after the last CR", "HCMS0417Hill\r \t ", "HCMS0417Hill", "Hill"},
      {"blanks after the last comma", "HCMS0417Hill,  ", "HCMS0417Hill", "Hill"},
      {"only blanks", "     ", "", ""},
      {"only blanks and tabs", " \t \t", "", ""},
      {"only line feeds", "\n\n", "", ""},
      // A line of blanks that a line end closes is an empty line.
      {"a line of blanks, then its line end", "HCMS0417Hill\r\n  \r\n", "", ""},
      {"an empty line, then blanks", "HCMS0417Hill\r\n\r\n  ", "", ""},
      {"blanks, then a last line", "OLD00001Old\r\n  HCMS0417Hill", "HCMS0417Hill", "Hill"},
  };
  for (const SiteCase& c : cases) ExpectReads(c);
}

TEST(SiteFileTest, CodeTwentySixEndsTheFile) {
  using namespace std::string_view_literals;
  // Reading stops at code 26 as if the file ended there. Inside quotes that leaves the quote
  // unclosed, so the entry keeps its trailing blank: "Hill, ". After a finished line only blanks
  // or nothing remain, which make no new entry.
  const SiteCase cases[] = {
      {"after the last line", "HCMS0417Hill\r\n\x1A"sv, "HCMS0417Hill", "Hill"},
      {"inside a line", "HCMS0417Hill\x1Atop"sv, "HCMS0417Hill", "Hill"},
      {"before later lines", "HCMS0417Hill\r\n\x1A\r\nOTHER001Other\r\n"sv, "HCMS0417Hill", "Hill"},
      {"inside quotes", "\"HCMS0417Hill, \x1Atop\""sv, "HCMS0417Hill, ", "Hill, "},
      {"alone", "\x1A"sv, "", ""},
      {"after blanks after the last line end", "HCMS0417Hill\r\n  \x1A"sv, "HCMS0417Hill", "Hill"},
  };
  for (const SiteCase& c : cases) ExpectReads(c);
}

TEST(SiteFileTest, Utf8FilesAreReadAsTheCharactersTheyMean) {
  using namespace std::string_view_literals;
  // A file that is valid UTF-8 throughout is converted to CP437 codes, one per character. The
  // eight accented letters before "Schule" take sixteen bytes but count as eight characters, so
  // they are the whole code. The byte-order mark is not counted. The note and the circle pictures
  // become codes 0D and 0A, yet they neither end the entry nor vanish: only real returns and line
  // feeds in the file do that.
  const SiteCase cases[] = {
      {"n with tilde", "ESPE0001Colegio Se\xC3\xB1or\r\n"sv, "ESPE0001Colegio Se\xA4or"sv,
       "Colegio Se\xA4or"sv},
      {"the code counts characters, not bytes",
       "\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA9Schule"sv,
       "\x8E\x99\x9A\xE1\x84\x94\x81\x82Schule"sv, "Schule"},
      {"characters CP437 lacks become ?", "HCMS0417Zo\xC3\xAB \xE2\x80\x93 \xE2\x82\xAC\r\n"sv,
       "HCMS0417Zo\x89 ? ?"sv, "Zo\x89 ? ?"sv},
      {"a byte-order mark is dropped", "\xEF\xBB\xBFHCMS0417Hill\r\n"sv, "HCMS0417Hill", "Hill"},
      {"a byte-order mark before a UTF-8 line", "\xEF\xBB\xBFLYCE0001Lyc\xC3\xA9\r\n"sv,
       "LYCE0001Lyc\x82"sv, "Lyc\x82"sv},
      {"the PC's pictures map to their codes", "HCMS0417\xE2\x98\xBA\xE2\x99\xAA\xE2\x97\x99"sv,
       "HCMS0417\x01\x0D\x0A"sv, "\x01\x0D\x0A"sv},
      {"a no-break space is code 255", "HCMS0417X\xC2\xA0Y"sv, "HCMS0417X\xFFY"sv, "X\xFFY"sv},
      {"commas and quotes still split", "X,\"CAFE0001Caf\xC3\xA9, Bar\""sv,
       "CAFE0001Caf\x82, Bar"sv, "Caf\x82, Bar"sv},
      {"characters beyond the BMP become ?", "HCMS0417\xF0\x9F\x8E\x93Hill"sv, "HCMS0417?Hill"sv,
       "?Hill"sv},
  };
  for (const SiteCase& c : cases) ExpectReads(c);
}

TEST(SiteFileTest, OtherFilesAreReadAsCp437Bytes) {
  using namespace std::string_view_literals;
  // One malformed sequence makes the whole file CP437. In "Se\xC3\xB1or \xA4" the stray last byte
  // means that C3 B1, a valid pair by itself, also stays two separate characters. Overlong forms,
  // surrogates and values past U+10FFFF count as malformed too, and their bytes pass through
  // unchanged.
  const SiteCase cases[] = {
      {"a CP437 file", "ESPE0001Colegio Se\xA4or\r\n"sv, "ESPE0001Colegio Se\xA4or"sv,
       "Colegio Se\xA4or"sv},
      {"box drawing", "HCMS0417\xC9\xCD\xBB"sv, "HCMS0417\xC9\xCD\xBB"sv, "\xC9\xCD\xBB"sv},
      {"Latin-1 is not UTF-8", "CAFE0001Caf\xE9"sv, "CAFE0001Caf\xE9"sv, "Caf\xE9"sv},
      {"UTF-8 spoilt by one stray byte", "ESPE0001Se\xC3\xB1or \xA4"sv,
       "ESPE0001Se\xC3\xB1or \xA4"sv, "Se\xC3\xB1or \xA4"sv},
      {"an overlong form", "HCMS0417\xC0\xAF"sv, "HCMS0417\xC0\xAF"sv, "\xC0\xAF"sv},
      {"an encoded surrogate", "HCMS0417\xED\xA0\x80"sv, "HCMS0417\xED\xA0\x80"sv,
       "\xED\xA0\x80"sv},
      {"a sequence cut short at the end", "HCMS0417Pe\xC3"sv, "HCMS0417Pe\xC3"sv, "Pe\xC3"sv},
      {"beyond U+10FFFF", "HCMS0417\xF4\x90\x80\x80"sv, "HCMS0417\xF4\x90\x80\x80"sv,
       "\xF4\x90\x80\x80"sv},
  };
  for (const SiteCase& c : cases) ExpectReads(c);
}

// The heading for every face but the printed page keeps every character:
// UTF-8 files give their characters (counting the code in characters), any
// other file its CP437 heading's characters.
TEST(SiteFileTest, TheHeadingTextKeepsEveryCharacterOfTheFile) {
  using namespace std::string_view_literals;
  // The expected headings are UTF-8. Characters that the CP437 line would turn into a question
  // mark, such as the long dash, survive here, and a CP437 file's byte A4 comes back as C3 B1. The
  // literals are split before the letter e because it is a hexadecimal digit: written together,
  // the escape \xA9 would swallow it.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"HCMS0417St. Mary\xE2\x80\x99s \xE2\x80\x94 \xF0\x9F\x8E\x93\r\n"sv,
       "St. Mary\xE2\x80\x99s \xE2\x80\x94 \xF0\x9F\x8E\x93"sv},
      {"\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA9Schule"sv, "Schule"sv},
      {"\xEF\xBB\xBFOLD00001Old\r\nLYCE0001Lyc\xC3\xA9"
       "e\x1A junk"sv,
       "Lyc\xC3\xA9"
       "e"sv},
      {"X,\"CAFE0001Caf\xC3\xA9, Bar\""sv, "Caf\xC3\xA9, Bar"sv},
      {"ESPE0001Colegio Se\xA4or\r\n"sv, "Colegio Se\xC3\xB1or"sv},  // CP437
      {"HCMS0417\x01Hill"sv, "\xE2\x98\xBAHill"sv},                  // CP437's picture
      {"SHORT"sv, ""sv},
  };
  for (const auto& [bytes, heading] : cases) {
    EXPECT_EQ(Escaped(SiteHeadingTextFromBytes(bytes)), Escaped(heading)) << Escaped(bytes);
  }
}

// A folder of its own under the system's temporary folder, removed at the end.
class SiteFileOnDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vordane-site-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  // Removes whatever a test put in the folder, also a directory, a FIFO or a link in place of the
  // file; a link goes without its target.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path Write(std::string_view bytes) {
    const std::filesystem::path path = folder_ / "CDE.DAT";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // The failure reading `path` gives.
  static PlatformFailure FailureOf(const std::filesystem::path& path) {
    try {
      ReadSiteFileBytes(path);
    } catch (const PlatformFailure& failure) {
      return failure;
    }
    ADD_FAILURE() << "reading " << path << " did not fail";
    // Reached only when the reading succeeded. The test is already marked as failed, and the empty
    // failure just gives the caller a value to go on with.
    return PlatformFailure("");
  }

  std::filesystem::path folder_;
};

TEST_F(SiteFileOnDiskTest, ReadsTheFileByteForByte) {
  // The length is given because the text contains a null: without it the string would end after 15
  // bytes instead of 17.
  const std::string bytes = std::string("HCMS0417Hill\r\n\x1A\0\xFF", 17);
  // Code 26 does not stop the raw read; it ends the file only when the bytes are split into
  // entries.
  EXPECT_EQ(ReadSiteFileBytes(Write(bytes)), bytes);
}

TEST_F(SiteFileOnDiskTest, ReadSiteFileSetsSiteLineAndSiteHeading) {
  ProgramState state;
  ReadSiteFile(Write("OLD00001Old\r\nHCMS0417Hillcrest Middle School\r\n"), state);
  EXPECT_EQ(state.SiteLine, "HCMS0417Hillcrest Middle School");
  EXPECT_EQ(state.SiteHeading, "Hillcrest Middle School");
  // For plain ASCII the CP437 heading and the UTF-8 heading are the same bytes.
  EXPECT_EQ(state.SiteHeadingText, "Hillcrest Middle School");
}

TEST_F(SiteFileOnDiskTest, AMissingFileIsFileNotFoundNamingTheFileAndFolder) {
  const PlatformFailure failure = FailureOf(folder_ / "CDE.DAT");
  EXPECT_EQ(failure.message(), kFileNotFound);
  EXPECT_NE(failure.detail().find("CDE.DAT"), std::string::npos) << failure.detail();
  EXPECT_NE(failure.detail().find(folder_.string()), std::string::npos) << failure.detail();
}

TEST_F(SiteFileOnDiskTest, AFolderInPlaceOfTheFileIsFileNotFound) {
  // The name exists this time, but as a directory, so looking for the name alone would not be
  // enough.
  std::filesystem::create_directory(folder_ / "CDE.DAT");
  const PlatformFailure failure = FailureOf(folder_ / "CDE.DAT");
  EXPECT_EQ(failure.message(), kFileNotFound);
  EXPECT_NE(failure.detail().find(folder_.string()), std::string::npos) << failure.detail();
}

TEST_F(SiteFileOnDiskTest, OnlyARegularFileOfAtMost64KbIsRead) {
  struct Case {
    std::string name;
    std::function<void(const std::filesystem::path&)> make;
    std::string_view message;  // empty: read
    std::string detail;        // a part of the failure's detail
  };
  // 65536 and 65537 bytes stand on either side of the limit. The FIFO and the link matter because
  // a plain open and read could hang: opening a FIFO waits for a writer, and /dev/zero never ends.
  // The folder's text comes from strerror, so it matches the wording of the system the test runs
  // on.
  const Case kCases[] = {
      {"64 KB exactly",
       [](const std::filesystem::path& p) { std::ofstream(p) << std::string(65536, 'a'); }, "", ""},
      {"a byte more",
       [](const std::filesystem::path& p) { std::ofstream(p) << std::string(65537, 'a'); },
       kFileTooBig, "CDE.DAT is longer than 65536 bytes"},
      {"a FIFO", [](const std::filesystem::path& p) { mkfifo(p.c_str(), 0600); }, kFileNotFound,
       "(not a regular file)"},
      {"a link to /dev/zero",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
       kFileNotFound, "(not a regular file)"},
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       kFileNotFound, std::string("(") + std::strerror(EISDIR) + ")"},
  };
  for (const Case& c : kCases) {
    const std::filesystem::path path = folder_ / "CDE.DAT";
    // Every case uses the same name, and making a FIFO, link or folder fails when the name is
    // taken, so the previous case's entry goes first.
    std::filesystem::remove_all(path);
    c.make(path);
    if (c.message.empty()) {
      EXPECT_EQ(ReadSiteFileBytes(path).size(), 65536u) << c.name;
      // The remaining checks expect a failure, which a file within the limit does not give.
      continue;
    }
    const PlatformFailure failure = FailureOf(path);
    EXPECT_EQ(failure.message(), c.message) << c.name;
    EXPECT_NE(failure.detail().find(c.detail), std::string::npos)
        << c.name << ": " << failure.detail();
  }
}

TEST_F(SiteFileOnDiskTest, AnUnreadableFileIsFileNotFound) {
  // Permission bits do not stop root, so the reading would succeed and the test would fail for no
  // reason.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::filesystem::path path = Write("HCMS0417Hill\r\n");
  // TearDown can still delete the file, since that needs rights on the folder and not on the file.
  std::filesystem::permissions(path, std::filesystem::perms::none);
  EXPECT_EQ(FailureOf(path).message(), kFileNotFound);
}

TEST_F(SiteFileOnDiskTest, ARelativePathNamesTheCurrentFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  const PlatformFailure failure = FailureOf("CDE.DAT");
  // The current folder belongs to the whole process, so it is put back before the check and before
  // TearDown removes the folder.
  std::filesystem::current_path(before);
  // The path given has no folder in it, so the message must add the one it was resolved against.
  EXPECT_NE(failure.detail().find("CDE.DAT was looked for in " + folder_.string()),
            std::string::npos)
      << failure.detail();
}

}  // namespace
}  // namespace vordane
