/*
 * Checks the make command from two sides: as a child process, by its exit status, its output and
 * the files it leaves, and by direct calls that number, print and sum up batches. Tests that write
 * files first enter a temporary folder, so bare names such as out.txt mean the same file to the
 * test and to the child. Printed streams are cut into jobs at their closing bytes, and the jobs go
 * to an answer checker. The interactive job serves as the reference for the command line: both
 * must give the same bytes for the same sheet number.
 */
#include "app/make_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "services/program_state.h"
#include "services/random.h"
#include "tests/support/answer_checker.h"
#include "tests/support/classic_grid_text.h"
#include "tests/support/printed_stream.h"
#include "tests/support/run_command.h"
#include "tests/support/scripted_random.h"
#include "tests/support/test_machine.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"
#include "worksheets/sheet.h"
#include "worksheets/worksheet_job.h"

namespace vordane {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;

// A temporary folder, the current folder while it lives.
class InFolder {
 public:
  // The old folder is noted before the change, since it could not be found afterwards. The current
  // folder belongs to the whole process, so a child started meanwhile begins here too.
  InFolder() : previous_(fs::current_path()) {
    // The process id keeps tests run side by side apart, and the counter keeps apart the several
    // folders one process makes, as in loops that create one per case.
    folder_ = fs::temp_directory_path() /
              ("vordane-make-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    fs::create_directories(folder_);
    fs::current_path(folder_);
  }
  // Leaves the folder before deleting it: some systems refuse to remove the current folder, and
  // others would leave the process without a valid one. The early return of a failed assertion
  // comes through here as well.
  ~InFolder() {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  const fs::path& path() const { return folder_; }

 private:
  static inline int counter_ = 0;
  fs::path previous_;
  fs::path folder_;
};

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::vector<std::string> Args(std::initializer_list<std::string> args) {
  std::vector<std::string> all{VORDANE_BINARY, "make"};
  all.insert(all.end(), args);
  return all;
}

// The settings are tried one after the other in a single folder. Accepted ones must leave out.txt;
// refused ones must exit with 2, give the reason on the first line and leave neither out.txt nor
// out.pdf.
TEST(MakeCommandTest, DistinctAndKeyStepsSettings) {
  InFolder folder;
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string error;  // the first line on standard error, or empty
  };
  const Case cases[] = {
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "100", "--sheet", "314",
             "--distinct", "--heading", "H", "-o", "out.txt"}),
       0, ""},
      {Args({"systems", "--roots", "decimal", "--places", "2", "--level", "1", "--count", "100",
             "--distinct", "--versions", "3", "--heading", "H", "-o", "out.txt"}),
       0, ""},
      {Args({"quadratic", "--roots", "whole", "--level", "1", "--count", "100", "--sheet", "314",
             "--distinct", "--heading", "H", "-o", "out.txt"}),
       2,
       "vordane make: --distinct: quadratic whole roots at level 1 gave only 55 different "
       "problems on sheet 314, not 100; choose a higher --level or a lower --count"},
      // A sheet drawn at random: how many different problems it gave
      // depends on the sheet (54 or 55 here).
      {Args({"quadratic", "--roots", "whole", "--level", "1", "--count", "60", "--distinct",
             "--heading", "H", "-o", "out.pdf"}),
       2, "vordane make: --distinct: quadratic whole roots at level 1 gave only 5"},
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "4", "--key-steps",
             "--heading", "H", "-o", "out.pdf"}),
       2, "vordane make: --key-steps needs a .txt output"},
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "4", "--key-steps",
             "--heading", "H", "-o", "out.gift"}),
       2, "vordane make: --key-steps needs a .txt output"},
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "4", "--key-steps",
             "--no-key", "--heading", "H", "-o", "out.txt"}),
       2, "vordane make: --key-steps and --no-key cannot both be given"},
  };
  for (const Case& c : cases) {
    std::string command;
    for (size_t i = 1; i < c.args.size(); ++i) command += " " + c.args[i];
    // Cases share the folder, so an out.txt from an accepted case would make the next refusal look
    // as if it had written a file. Removing a file that is not there is no error.
    fs::remove("out.txt");
    fs::remove("out.pdf");
    const auto result = RunCommand(c.args);
    EXPECT_EQ(result.status, c.status) << command << "\n" << result.output;
    if (c.status == 0) {
      EXPECT_TRUE(fs::exists("out.txt")) << command;
    } else {
      // Searched for within the first line, since an expected text may stop short, as at "gave
      // only 5", where the number may be 54 or 55.
      EXPECT_NE(FirstLine(result.output).find(c.error), std::string::npos) << command << "\n"
                                                                           << result.output;
      EXPECT_FALSE(fs::exists("out.txt") || fs::exists("out.pdf")) << command;
    }
  }
}

TEST(MakeCommandTest, KeyStepsFollowThePagesOfATextOutput) {
  InFolder folder;
  const std::vector<std::string> sheet = {"linear", "--roots",   "fractional", "--level",
                                          "2",      "--count",   "4",          "--sheet",
                                          "5",      "--heading", "H"};
  std::vector<std::string> plain = Args({});
  plain.insert(plain.end(), sheet.begin(), sheet.end());
  // Copied before either output is added, so both runs ask for sheet 5 with the same options and
  // differ only in --key-steps and the file name.
  std::vector<std::string> steps = plain;
  plain.insert(plain.end(), {"-o", "plain.txt"});
  steps.insert(steps.end(), {"--key-steps", "-o", "steps.txt"});
  ASSERT_EQ(RunCommand(plain).status, 0);
  ASSERT_EQ(RunCommand(steps).status, 0);
  std::ifstream plain_file("plain.txt"), steps_file("steps.txt");
  const std::string plain_text((std::istreambuf_iterator<char>(plain_file)), {});
  const std::string steps_text((std::istreambuf_iterator<char>(steps_file)), {});
  // The pages unchanged, then the worked solutions on a page of their own.
  ASSERT_TRUE(steps_text.starts_with(plain_text + "\f"));
  // The extra 1 skips the form feed. The prefix was asserted first because substr throws when it
  // starts past the end. In the first problem −7x = −16 + 10 = −6, and −6/(−7) gives x = 6/7 on a
  // line of its own; the second needs no such line, as 5/3 is already reduced.
  EXPECT_EQ(steps_text.substr(plain_text.size() + 1),
            "WORKED SOLUTIONS \u2014 Linear Equations \u2014 Fractional Roots, Sheet 5 \u00b7 "
            "Level 2\n"
            "\n1. \u22127x \u2212 10 = \u221216    x = 6/7\n"
            "      \u22127x = \u221216 + 10   (add 10 to both sides)\n"
            "      \u22127x = \u22126\n"
            "      x = \u22126/(\u22127)   (divide both sides by \u22127)\n"
            "      x = 6/7\n"
            "\n2. 3x + 14 = 19    x = 5/3\n"
            "      3x = 19 \u2212 14   (subtract 14 from both sides)\n"
            "      3x = 5\n"
            "      x = 5/3   (divide both sides by 3)\n"
            "\n3. \u221214x + 15 = \u22124    x = 19/14\n"
            "      \u221214x = \u22124 \u2212 15   (subtract 15 from both sides)\n"
            "      \u221214x = \u221219\n"
            "      x = \u221219/(\u221214)   (divide both sides by \u221214)\n"
            "      x = 19/14\n"
            "\n4. \u2212x + 2 = 5    x = \u22123\n"
            "      \u2212x = 5 \u2212 2   (subtract 2 from both sides)\n"
            "      \u2212x = 3\n"
            "      x = 3/(\u22121)   (divide both sides by \u22121)\n"
            "      x = \u22123\n");
}

TEST(MakeCommandTest, RefusalsNameWhatIsAllowed) {
  // A fresh folder holds no CDE.DAT, which the case without a heading relies on.
  InFolder folder;
  struct Case {
    std::vector<std::string> args;
    // In this table 2 goes with options that are refused, and 1 with a heading or an output file
    // that could not be had.
    int status;
    // Matched as the start of the first line. An entry may stop early where the rest is not fixed,
    // as the bare "vordane make: " for an output in a folder that does not exist.
    std::string error;
  };
  const Case cases[] = {
      {Args({"cubic", "--roots", "whole", "--level", "1", "--count", "2", "-o", "x.pdf"}), 2,
       "vordane make: KIND must be linear, quadratic, systems, multistep, inequality, absolute, "
       "systems3, line, factoring, product or radical"},
      // A kind the classic page does not print: the typeset look only, no
      // printer stream.
      {Args({"line", "--roots", "integer", "--level", "1", "--count", "2", "--look", "classic",
             "-o", "x.pdf"}),
       2,
       "vordane make: line sheets take --look typeset only: the classic page prints linear, "
       "quadratic and systems sheets"},
      {Args({"absolute", "--roots", "whole", "--level", "1", "--count", "2", "-o", "x.prn"}), 2,
       "vordane make: absolute sheets have no printer stream (.prn): the classic page prints "
       "linear, quadratic and systems sheets"},
      {Args({"multistep", "--roots", "whole", "--level", "1", "--count", "2", "-o", "x.txt",
             "--key-output", "k.prn"}),
       2, "vordane make: --key-output must end in .pdf or .txt"},
      // Multiple choice: every face but the classic page and its stream.
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "2", "--choices", "4",
             "--look", "classic", "-o", "x.pdf"}),
       2,
       "vordane make: --choices needs the typeset look: the classic page has no room for "
       "choices"},
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "2", "--choices", "4", "-o",
             "x.prn"}),
       2,
       "vordane make: --choices: the printer stream (.prn) is the classic page, which has no "
       "room for choices"},
      {Args({"quadratic", "--roots", "whole", "--level", "1", "--count", "2", "--choices", "3",
             "-o", "x.txt", "--key-output", "k.prn"}),
       2,
       "vordane make: --choices: the printer stream (.prn) is the classic page, which has no "
       "room for choices"},
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "2", "--answer-grid", "-o",
             "x.pdf"}),
       2,
       "vordane make: --answer-grid needs --choices: only a multiple-choice worksheet has a "
       "bubble grid"},
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "2", "--choices", "6", "-o",
             "x.pdf"}),
       2, "vordane make: --choices must be 3 to 5"},
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "2", "--choices", "2", "-o",
             "x.pdf"}),
       2, "vordane make: --choices must be 3 to 5"},
      {Args({"quadratic", "--roots", "decimal", "--level", "1", "--count", "2", "-o", "x.pdf"}), 2,
       "vordane make: quadratic worksheets have --roots whole, integer, fractional or complex"},
      {Args({"systems", "--roots", "whole", "--level", "1", "--count", "2", "-o", "x.pdf"}), 2,
       "vordane make: systems worksheets have --roots integer, fractional or decimal"},
      {Args({"linear", "--roots", "complex", "--level", "1", "--count", "2", "-o", "x.pdf"}), 2,
       "vordane make: linear worksheets have --roots whole, integer, fractional or decimal"},
      {Args({"systems", "--roots", "integer", "--level", "4", "--count", "2", "-o", "x.pdf"}), 2,
       "vordane make: --level must be 1 to 3 for systems worksheets"},
      {Args({"linear", "--roots", "whole", "--level", "0", "--count", "2", "-o", "x.pdf"}), 2,
       "vordane make: --level must be 1 to 5 (systems 1 to 3, systems3 1 to 3)"},
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "3", "-o", "x.pdf"}), 2,
       "vordane make: --count must be an even number from 2 to 100"},
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "102", "-o", "x.pdf"}), 2,
       "vordane make: --count must be an even number from 2 to 100"},
      {Args({"systems", "--roots", "decimal", "--level", "1", "--count", "2", "-o", "x.pdf"}), 2,
       "vordane make: decimal systems need --places 1 or 2"},
      {Args({"systems", "--roots", "decimal", "--places", "3", "--level", "1", "--count", "2", "-o",
             "x.pdf"}),
       2, "vordane make: --places must be 1 or 2"},
      {Args({"linear", "--roots", "decimal", "--places", "1", "--level", "1", "--count", "2", "-o",
             "x.pdf"}),
       2, "vordane make: --places is only for decimal systems"},
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "2", "--sheet", "0", "-o",
             "x.pdf"}),
       2, "vordane make: --sheet must be 1 to 1000"},
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "2", "--versions", "1000",
             "-o", "x.pdf"}),
       2, "vordane make: --versions must be 1 to 999"},
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "2", "-o", "x.doc"}), 2,
       "vordane make: the output must end in .pdf, .prn, .txt, .gift, .xml, .qti.zip, .csv or "
       ".json (or be - for standard output)"},
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "2", "-o", "x.pdf"}), 1,
       "vordane make: no heading: there is no CDE.DAT in this folder; give --heading TEXT or "
       "--site FILE"},
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "2", "--site", "nope.dat",
             "-o", "x.pdf"}),
       1, "vordane make: File not found: nope.dat was looked for in"},
      {Args({"linear", "--roots", "whole", "--level", "1", "--count", "2", "--heading", "H", "-o",
             "no/such/folder/x.pdf"}),
       1, "vordane make: "},
  };
  for (const Case& c : cases) {
    std::string command;
    for (size_t i = 1; i < c.args.size(); ++i) command += " " + c.args[i];
    const auto result = RunCommand(c.args);
    EXPECT_EQ(result.status, c.status) << command << "\n" << result.output;
    EXPECT_TRUE(FirstLine(result.output).starts_with(c.error))
        << command << "\ngot: " << FirstLine(result.output);
  }
  // Checked once, after the last case: none of the refused commands left a file, not even an empty
  // or half-written one.
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

// Every kind, root type and (for decimal systems) number of places once, at
// a level of its own.
struct Setting {
  int menu_choice;
  const char* kind;
  const char* roots;
  // What the interactive job is typed and JobOptions takes. It counts within the kind, so integer
  // is 2 for linear but 1 for systems; a number that does not fit roots would make the two sheets
  // compared below differ.
  int root_type;
  // 0 where no number of places applies: then no key is typed for it and no --places is given.
  int places;
};
const Setting kSettings[] = {
    {1, "linear", "whole", 1, 0},         {1, "linear", "integer", 2, 0},
    {1, "linear", "fractional", 3, 0},    {1, "linear", "decimal", 4, 0},
    {2, "quadratic", "whole", 1, 0},      {2, "quadratic", "integer", 2, 0},
    {2, "quadratic", "fractional", 3, 0}, {2, "quadratic", "complex", 4, 0},
    {3, "systems", "integer", 1, 0},      {3, "systems", "fractional", 2, 0},
    {3, "systems", "decimal", 3, 1},      {3, "systems", "decimal", 3, 2},
};

// A random source that gives the sheet number `sheet` at the job's draw of
// it (the first draw after the second reseed from the clock) and otherwise
// runs as the program's own.
class SheetForcingRandom : public RandomSource {
 public:
  explicit SheetForcingRandom(int sheet) : sheet_(sheet) {}
  // The forced value is used once; later draws come from random_ again, which has not moved on for
  // the forced one. DrawFor supplies the draw that the job, choosing among 1000, turns into the
  // wanted sheet number.
  double Next() override {
    if (force_next_) {
      force_next_ = false;
      return testing::DrawFor(sheet_, 1000);
    }
    return random_.Next();
  }
  // The flag is true only after the second call, so a third reseed before the draw would drop the
  // forcing. The job's order of reseeds and draws is built into this: a change there makes the
  // check of state.SheetNumber fail.
  void ReseedFromClock(double seconds) override {
    force_next_ = ++clock_reseeds_ == 2;
    random_.ReseedFromClock(seconds);
  }
  void ReseedFromKey(uint64_t key) override { random_.ReseedFromKey(key); }

 private:
  int sheet_;
  int clock_reseeds_ = 0;
  bool force_next_ = false;
  Random random_{99};
};

// Plays the interactive job with typed keys and a forced sheet number, then asks the command line
// for that sheet and compares the bytes. Equal streams show that the sheet number and the options
// are enough to fix the problems.
TEST(MakeCommandTest, ASheetNumberMakesAgainTheSheetTheJobPrinted) {
  InFolder folder;
  // The command line below gets no --heading and takes it from here. What follows the first eight
  // characters must equal the SiteHeading given to the job, or the two streams differ.
  std::ofstream("CDE.DAT", std::ios::binary) << "HCMS0417Hillcrest Middle School\r\n";
  int level = 0;
  for (const Setting& s : kSettings) {
    const ClassicKind& kind = *KindForMenuChoice(s.menu_choice);
    // Steps through the kind's levels and wraps round: linear takes 1 to 4, quadratic goes on with
    // 5, 1, 2, 3, and systems, with three levels, takes 1, 2, 3, 1.
    level = level % kind.kind().info().max_level() + 1;
    const int sheet = 100 + 37 * s.root_type + level;
    // Even, as --count demands: 16 for root type 1, 22 for root type 4.
    const int count = 14 + 2 * s.root_type;

    // The interactive job, its sheet number forced to `sheet`.
    testing::TestMachine m;
    SheetForcingRandom random(sheet);
    Machine machine{m.console, m.keyboard, m.clock, random, m.speaker, m.printer, 0.0};
    ProgramState state;
    InitializeProgramState(state);
    state.MenuChoice = s.menu_choice;
    state.SiteHeading = "Hillcrest Middle School";
    // The keys are root type, level, places where they apply, then the count, Enter and a space.
    // The last setting types 312 and 20: decimal, level 1, two places, 20 problems. They are
    // queued before the job starts, so prompts in another order would take the wrong keys.
    std::string keys = std::to_string(s.root_type) + std::to_string(level);
    if (s.places != 0) keys += std::to_string(s.places);
    m.keyboard.Type(keys + std::to_string(count) + "\r ");
    WorksheetJob(machine, state, kind);
    ASSERT_EQ(m.printer.jobs.size(), 1u) << s.kind << " " << s.roots;
    // Shows that the forced draw really was the one for the sheet number; if not, the comparison
    // below would be between two different sheets.
    ASSERT_EQ(state.SheetNumber, SheetNumberField(sheet));

    // The same sheet from the command line.
    std::vector<std::string> args =
        Args({s.kind, "--roots", s.roots, "--level", std::to_string(level), "--count",
              std::to_string(count), "--sheet", std::to_string(sheet), "-o", "same.prn"});
    // These go after -o same.prn, and the index that later puts key.prn in its place allows for
    // it: the last argument without places, the third from the end with them.
    if (s.places != 0) {
      args.push_back("--places");
      args.push_back(std::to_string(s.places));
    }
    const auto result = RunCommand(args);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(testing::ReadWholeFile("same.prn"), m.printer.jobs[0].bytes)
        << s.kind << " " << s.roots << " level " << level;

    // The key alone is the job's key.
    args[args.size() - (s.places != 0 ? 3 : 1)] = "key.prn";
    args.push_back("--key-only");
    ASSERT_EQ(RunCommand(args).status, 0);
    const std::string key = testing::ReadWholeFile("key.prn");
    const std::string& job = m.printer.jobs[0].bytes;
    // The key closes the job's stream, so the key printed alone must be its last part byte for
    // byte, and shorter than the whole.
    EXPECT_TRUE(job.ends_with(key)) << s.kind << " " << s.roots;
    EXPECT_LT(key.size(), job.size());
  }
}

// The streams of the single jobs a batch stream holds.
std::vector<std::string> SplitJobs(const std::string& bytes) {
  std::vector<std::string> jobs;
  const std::string end = "\x1bP\r\n\f\r\n";
  size_t start = 0;
  // Each piece keeps its closing bytes, as a job printed alone would. Bytes after the last closing
  // are dropped, so a stream with none gives an empty list.
  for (size_t at; (at = bytes.find(end, start)) != std::string::npos; start = at + end.size()) {
    jobs.push_back(bytes.substr(start, at + end.size() - start));
  }
  return jobs;
}

// Takes the four characters after the eight of "SHEET # ", blanks included, to match the fields in
// the request; empty when the job has no such line.
std::string SheetOf(const std::string& job) {
  for (const std::string& line : testing::PrintedLines(job)) {
    if (line.starts_with("SHEET # ")) return line.substr(8, 4);
  }
  return "";
}

TEST(MakeCommandTest, VersionsHaveTheirOwnSheetNumbersAndKeysCanComeLast) {
  BatchRequest request;
  request.kind = &KindForMenuChoice(1)->kind();
  request.options = JobOptions{2, 3, 0};
  request.count = 4;
  request.site_heading = "Room 14";
  Random random(7);
  // With no first number given, 30 numbers are drawn; the seed 7 above makes them the same each
  // run. The set drops repeats, so its size tells whether a number came twice.
  request.sheet_numbers = BatchSheetNumbers(30, std::nullopt, random);
  const std::set<std::string> distinct(request.sheet_numbers.begin(), request.sheet_numbers.end());
  EXPECT_EQ(distinct.size(), 30u);

  const auto together = SplitJobs(PrintBatch(request, random));
  ASSERT_EQ(together.size(), 30u);
  for (size_t i = 0; i < 30; ++i) {
    EXPECT_EQ(SheetOf(together[i]), request.sheet_numbers[i]);
    EXPECT_TRUE(testing::CheckPrintedJob(together[i]).ok());
  }

  request.keys_last = true;
  const std::string last = PrintBatch(request, random);
  // The keys, in the sheets' order, after every worksheet.
  size_t search = 0;
  const size_t first_key = last.find("ANSWER KEY");
  for (size_t i = 0; i < 30; ++i) {
    // The search starts at the previous key's sheet line, so it finds the next key, and a key out
    // of order shows as a wrong number. The assertion comes first because the offset means nothing
    // when no key is found.
    const size_t key = last.find("ANSWER KEY", search);
    ASSERT_NE(key, std::string::npos);
    const size_t sheet_line = last.find("SHEET # ", key);
    EXPECT_EQ(last.substr(sheet_line + 8, 4), request.sheet_numbers[i]) << "key " << i;
    search = sheet_line;
  }
  // The DATE line belongs to a worksheet, so finding none after the first key means no worksheet
  // follows a key.
  EXPECT_EQ(last.find("DATE ___", first_key), std::string::npos);
}

// Each setting is its own test, so ctest runs them side by side.
class HundredVersionsTest : public ::testing::TestWithParam<Setting> {};

// Prints each level of one setting as a batch of 100 versions with 100 problems and has each job
// checked: 50,000 problems for a linear setting with its five levels.
TEST_P(HundredVersionsTest, EveryAnswerOfAHundredVersionsOfAHundredProblemsChecks) {
  long problems = 0;
  {
    const Setting& s = GetParam();
    const ClassicKind& kind = *KindForMenuChoice(s.menu_choice);
    for (int level = 1; level <= kind.kind().info().max_level(); ++level) {
      BatchRequest request;
      request.kind = &kind.kind();
      request.options = JobOptions{s.root_type, level, s.places};
      request.count = 100;
      request.site_heading = "Proof";
      // Kind, root type and level make up the seed, 111 for linear whole at level 1, so a failure
      // comes back on the next run. The two decimal systems settings share their seeds and differ
      // in the places.
      Random random(static_cast<uint64_t>(s.menu_choice * 100 + s.root_type * 10 + level));
      request.sheet_numbers = BatchSheetNumbers(100, std::nullopt, random);
      const auto jobs = SplitJobs(PrintBatch(request, random));
      ASSERT_EQ(jobs.size(), 100u);
      for (const std::string& job : jobs) {
        const testing::PrintedJobCheck check = testing::CheckPrintedJob(job);
        ASSERT_TRUE(check.ok()) << s.kind << " " << s.roots << " level " << level << ": "
                                << check.Report();
        problems += check.problems;
      }
    }
  }
  std::cout << problems << " problems checked\n";
}

INSTANTIATE_TEST_SUITE_P(MakeCommandTest, HundredVersionsTest, ::testing::ValuesIn(kSettings),
                         [](const ::testing::TestParamInfo<Setting>& setting) {
                           // The places keep the two decimal systems settings apart, as
                           // systems_decimal1 and systems_decimal2; GoogleTest does not accept the
                           // same name twice.
                           return std::string(setting.param.kind) + "_" + setting.param.roots +
                                  (setting.param.places ? std::to_string(setting.param.places)
                                                        : "");
                         });

TEST(MakeCommandTest, TextAndPdfOfTheSameSheetCarryTheSameLines) {
  InFolder folder;
  for (const char* output : {"sheet.txt", "sheet.pdf"}) {
    const auto result =
        RunCommand(Args({"quadratic", "--roots", "fractional", "--level", "5", "--count", "30",
                         "--sheet", "537", "--heading", "Room 14", "-o", output}));
    ASSERT_EQ(result.status, 0) << result.output;
  }
  const auto pdf = RunCommand(testing::ClassicGridTextCommand("sheet.pdf"));
  ASSERT_EQ(pdf.status, 0) << pdf.output;
  const std::string text = testing::ReadWholeFile("sheet.txt");
  // pdftotext ends every page with a form feed; the text form separates them.
  EXPECT_EQ(testing::NonEmptyLines(pdf.output), testing::NonEmptyLines(text));
  // Two texts without lines would also be equal; these checks make sure that the sheet itself is
  // there. The number stands in a field with its own leading blank, hence two blanks before 537.
  EXPECT_NE(text.find("SHEET #  537"), std::string::npos);
  EXPECT_NE(text.find("x²"), std::string::npos);
}

TEST(MakeCommandTest, DashWritesTheRawStreamToStandardOutput) {
  const auto result = RunCommand(Args({"linear", "--roots", "integer", "--level", "1", "--count",
                                       "2", "--sheet", "5", "--heading", "H", "-o", "-"}));
  ASSERT_EQ(result.status, 0);
  // Nothing may follow the closing bytes: a summary line after them would become part of the
  // stream and fail this check.
  EXPECT_TRUE(result.output.ends_with("\x1bP\r\n\f\r\n"));
  EXPECT_TRUE(testing::CheckPrintedJob(result.output).ok());
}

TEST(MakeCommandTest, TheEndingInAnyCaseOrTheFormatChoosesTheForm) {
  struct Case {
    std::string output;
    std::vector<std::string> format;
    // Compared with the label kind_of gives: %PDF-, RAW or TEXT.
    std::string starts;  // the first bytes written
  };
  const Case kCases[] = {
      {"out.pdf", {}, "%PDF-"},
      {"out.PDF", {}, "%PDF-"},
      {"out.Txt", {}, "TEXT"},
      {"out.PRN", {}, "RAW"},
      {"out.txt", {"--format", "pdf"}, "%PDF-"},
      {"out.dat", {"--format", "PRN"}, "RAW"},
      {"-", {"--format", "pdf"}, "%PDF-"},
      {"-", {"--format", "txt"}, "TEXT"},
      {"-", {}, "RAW"},
  };
  // The order of the tests matters: a PDF may hold \r\n too, so it is recognised first, by its
  // opening bytes. Of the other two forms, only the printer stream ends its lines with \r\n.
  const auto kind_of = [](const std::string& bytes) -> std::string {
    if (bytes.starts_with("%PDF-")) return "%PDF-";
    if (bytes.find("\r\n") != std::string::npos) return "RAW";
    if (bytes.find("LINEAR EQUATIONS") != std::string::npos) return "TEXT";
    return "?";
  };
  for (const Case& c : kCases) {
    InFolder folder;
    std::vector<std::string> args =
        Args({"linear", "--roots", "whole", "--level", "1", "--count", "2", "--sheet", "9",
              "--heading", "H", "--quiet", "-o", c.output});
    args.insert(args.end(), c.format.begin(), c.format.end());
    const auto result = RunCommand(args);
    ASSERT_EQ(result.status, 0) << c.output << ": " << result.output;
    const std::string written = c.output == "-" ? result.output : testing::ReadWholeFile(c.output);
    EXPECT_EQ(kind_of(written), c.starts) << c.output;
    if (c.output != "-") {
      EXPECT_EQ(result.output, "") << c.output << ": --quiet";
    }
  }
  InFolder folder;
  const auto refused = RunCommand(Args({"linear", "--roots", "whole", "--level", "1", "--count",
                                        "2", "--heading", "H", "-o", "x.pdf", "--format", "doc"}));
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(refused.output.starts_with(
      "vordane make: --format must be pdf, prn, txt, gift, xml, qti, csv or json\n"
      "Usage: vordane make KIND"))
      << refused.output;
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(MakeCommandTest, AWrittenFileIsSummedUpWithItsSheetNumbersAndPages) {
  struct Case {
    std::vector<std::string> more;
    std::string summary;
  };
  // The texts are the complete output, newline included. A worksheet and its key take a page each
  // here, so five versions make ten pages. Sheet numbers that follow each other are joined, and
  // after 999 comes 1, which starts a new group: #999, #1-#2.
  const Case kCases[] = {
      {{"--sheet", "537", "-o", "one.pdf"}, "wrote one.pdf: 1 sheet (#537), 2 pages\n"},
      {{"--sheet", "314", "--versions", "5", "-o", "quiz.txt"},
       "wrote quiz.txt: 5 sheets (#314-#318), 10 pages\n"},
      {{"--sheet", "999", "--versions", "3", "--key-only", "-o", "keys.prn"},
       "wrote keys.prn: 3 sheets (#999, #1-#2), 3 pages\n"},
      // Each file says its own pages.
      {{"--sheet", "537", "-o", "sheet.pdf", "--key-output", "key.pdf"},
       "wrote sheet.pdf: 1 sheet (#537), 1 page; the key in key.pdf, 1 page\n"},
      {{"--sheet", "7", "--versions", "2", "-o", "s.txt", "--key-output", "k.txt"},
       "wrote s.txt: 2 sheets (#7-#8), 2 pages; the keys in k.txt, 2 pages\n"},
  };
  for (const Case& c : kCases) {
    InFolder folder;
    std::vector<std::string> args =
        Args({"linear", "--roots", "whole", "--level", "1", "--count", "2", "--heading", "H"});
    args.insert(args.end(), c.more.begin(), c.more.end());
    const auto result = RunCommand(args);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, c.summary);
  }
  // Random sheet numbers are listed one by one, in the batch's order.
  EXPECT_EQ(MakeSummary("x.pdf", {" 27", "314", "  5", "  6"}, 8),
            "wrote x.pdf: 4 sheets (#27, #314, #5-#6), 8 pages");
  EXPECT_EQ(MakeSummary("x.json", {"  1"}, std::nullopt), "wrote x.json: 1 sheet (#1)");
}

}  // namespace
}  // namespace vordane

namespace vordane {
namespace {

TEST(MakeCommandTest, NineHundredNinetyNineVersionsHaveNineHundredNinetyNineSheetNumbers) {
  // From --sheet 998 on: 998, 999, then 1, 2, … 997, each once.
  InFolder folder;
  // The --no-key matters for the count: a key repeats its sheet's number, which would then be
  // found twice.
  const auto result =
      RunCommand(Args({"linear", "--roots", "whole", "--level", "1", "--count", "2", "--heading",
                       "H", "--versions", "999", "--sheet", "998", "--no-key", "-o", "v.prn"}));
  ASSERT_EQ(result.status, 0) << result.output;
  const std::string stream = testing::ReadWholeFile("v.prn");
  std::set<std::string> numbers;
  std::vector<std::string> order;
  // The field begins eight characters on, after "SHEET #" and a blank. Starting the next search
  // one character further avoids finding the same place again.
  for (size_t at = stream.find("SHEET #"); at != std::string::npos;
       at = stream.find("SHEET #", at + 1)) {
    const std::string field = stream.substr(at + 8, 4);
    numbers.insert(field);
    order.push_back(field);
  }
  // The list counts the sheets found and the set the different numbers; with both at 999, no
  // number is printed twice.
  EXPECT_EQ(order.size(), 999u);
  EXPECT_EQ(numbers.size(), 999u);
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], " 998");
  EXPECT_EQ(order[1], " 999");
  // A one-digit number keeps its leading blank and is filled up to four characters.
  EXPECT_EQ(order[2], " 1  ");
}

}  // namespace
}  // namespace vordane
