// The whole program's answers to command lines, byte for byte as recorded:
// its standard output, standard error, exit status and the files it left
// (their digests), for the help, usage and error texts of every subcommand,
// the program without arguments, and make command lines written in each of
// the ways CLI11 reads them.
//
// The records are tests/data/command_lines/NAME.txt, and the page digests
// of the files they left tests/data/command_lines.pages (a file whose digest
// differs is shown by its first differing page). After a deliberate change
// of a text, record them again with VORDANE_RECORD_COMMAND_LINES=1 and read
// the difference before committing it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/recorded_pages.h"
#include "tests/support/sha256.h"
#include "tests/support/test_files.h"

// POSIX leaves this declaration to the program. RunProgram passes it to posix_spawn, so a run sees
// the same environment variables as the test itself.
extern char** environ;

namespace vordane {
namespace {

namespace fs = std::filesystem;
using testing::ReadWholeFile;
using testing::TempFolder;

// The name is both the record's file name without .txt and the first part of a key in the page
// digests, such as make_file/x.prn. Two cases must not share one: recording would keep only the
// later answer. The arguments leave out the program's own name.
struct Case {
  std::string name;
  std::vector<std::string> arguments;
};

// make's required options with a heading and a fixed sheet number, so that
// the summary line is the same on every run.
std::vector<std::string> Make(std::vector<std::string> more) {
  // The additions go after the fixed options, so an option given in both is on the command line
  // twice: Make({"--count", "4"}) ends with --count 4 while --count 2 is still there. The bare
  // name x.prn lands in the folder the run starts in.
  std::vector<std::string> arguments = {"make",      "linear",    "--roots", "whole", "--level",
                                        "1",         "--count",   "2",       "-o",    "x.prn",
                                        "--heading", "Hillcrest", "--sheet", "5"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

const std::vector<Case>& Cases() {
  // Built once, at the first call, and shared by both tests below. A case added or renamed here
  // needs a record file of the same name, or EveryRecordHasItsCase fails.
  static const std::vector<Case> cases = {
      // The program itself.
      {"no_arguments", {}},
      {"help", {"--help"}},
      {"help_short", {"-h"}},
      {"version", {"--version"}},
      {"version_then_make", {"--version", "make"}},
      {"unknown_argument", {"bogus"}},
      {"unknown_option", {"--colour"}},
      {"seed_without_value", {"--seed"}},
      {"seed_in_hex", {"--seed", "0x10"}},
      {"time_scale_negative", {"--time-scale", "-1"}},
      {"look_unknown", {"--look", "fancy"}},
      {"command_misspelt", {"mak", "linear"}},
      {"option_misspelt_before_a_missing_one",
       {"make", "linear", "--root", "whole", "--level", "1", "-o", "x.prn"}},
      {"double_dash", {"--", "make"}},
      {"two_subcommands", {"tune", "1", "render"}},
      // make's help.
      {"make_help", {"make", "--help"}},
      {"make_help_short", {"make", "-h"}},
      {"make_help_after_options", {"make", "linear", "--roots", "whole", "--help"}},
      {"make_help_as_heading",
       {"make", "linear", "--roots", "whole", "--level", "1", "--count", "2", "-o", "x.prn",
        "--heading", "--help", "--sheet", "5"}},
      {"help_then_make", {"--help", "make"}},
      // make's refusals by the parser.
      {"make_alone", {"make"}},
      {"make_kind_only", {"make", "linear"}},
      {"make_level_not_a_number", {"make", "linear", "--level", "x"}},
      {"make_count_in_hex", Make({"--count", "0x10"})},
      {"make_unknown_option", Make({"--colour", "red"})},
      {"make_unknown_short_option", Make({"-x"})},
      {"make_global_option_after_make", Make({"--seed", "5"})},
      {"make_value_missing", Make({"--format"})},
      {"make_option_twice", Make({"--count", "4"})},
      {"make_heading_and_site", Make({"--site", "CDE.DAT"})},
      {"make_no_key_and_key_only", Make({"--no-key", "--key-only"})},
      {"make_key_output_and_no_key", Make({"--key-output", "k.prn", "--no-key"})},
      {"make_key_output_and_key_only", Make({"--key-output", "k.prn", "--key-only"})},
      {"make_key_steps_and_no_key", Make({"--key-steps", "--no-key"})},
      {"make_look_in_capitals", Make({"--look", "Typeset"})},
      {"make_paper_unknown", Make({"--paper", "a5"})},
      {"make_values_in_capitals", Make({"--paper", "A4", "--format", "PRN", "--look", "Classic"})},
      {"make_second_kind", Make({"quadratic"})},
      {"make_subcommand_name_as_kind", {"make", "tune", "--roots", "whole"}},
      {"make_flag_with_value", Make({"--quiet=yes"})},
      {"make_double_dash", Make({"--", "more"})},
      {"make_without_output",
       {"make", "linear", "--roots", "whole", "--level", "1", "--count", "2"}},
      // make's refusals after parsing.
      {"make_kind_unknown",
       {"make", "cubic", "--roots", "whole", "--level", "1", "--count", "2", "-o", "x.prn",
        "--heading", "H"}},
      {"make_versions_zero", Make({"--versions", "0"})},
      {"make_places_without_decimal", Make({"--places", "1"})},
      {"make_no_heading",
       {"make", "linear", "--roots", "whole", "--level", "1", "--count", "2", "-o", "x.prn"}},
      // make command lines that make files.
      {"make_file", Make({})},
      {"make_quiet", Make({"--quiet"})},
      {"make_quiet_twice", Make({"--quiet", "--quiet"})},
      {"make_options_with_equals",
       {"make", "--roots=fractional", "quadratic", "--level=5", "--count=100", "--output=x.txt",
        "--heading=Room 14", "--sheet=537", "--versions=2", "--paper=a4", "--look=classic"}},
      {"make_short_output_attached",
       {"make", "linear", "--roots", "whole", "--level", "1", "--count", "2", "-ox.prn",
        "--heading", "H", "--sheet", "7"}},
      {"make_short_output_equals",
       {"make", "linear", "--roots", "whole", "--level", "1", "--count", "2", "-o=x.prn",
        "--heading", "H", "--sheet", "7"}},
      {"make_empty_equals_takes_the_next",
       {"make", "linear", "--roots", "whole", "--level", "1", "--count", "2", "-o", "x.prn",
        "--heading=", "Room 9", "--sheet", "8"}},
      {"make_values_like_options", Make({"--key-output", "-k.prn", "--format", "prn"})},
      {"make_numbers_with_zeros",
       {"make", "linear", "--roots", "whole", "--level", "01", "--count", "002", "-o", "x.prn",
        "--heading", "H", "--sheet", "0005", "--versions", "003", "--keys-last"}},
      {"make_negative_count",
       {"make", "linear", "--roots", "whole", "--level", "1", "--count", "-2", "-o", "x.prn",
        "--heading", "H"}},
      {"make_keys_last_with_key_output", Make({"--key-output", "k.prn", "--keys-last"})},
      {"make_with_key_output",
       {"make",       "quadratic",   "--roots",    "integer", "--level",      "2",
        "--count",    "4",           "-o",         "x.txt",   "--key-output", "k.txt",
        "--distinct", "--key-steps", "--versions", "2",       "--heading",    "H",
        "--sheet",    "12",          "--format",   "txt"}},
      {"make_key_only_to_standard_output",
       {"make",     "systems", "--roots",    "decimal",   "--places", "2",
        "--level",  "1",       "--count",    "2",         "-o",       "-",
        "--format", "txt",     "--key-only", "--heading", "H",        "--sheet",
        "3",        "--look",  "classic",    "--paper",   "letter"}},
      {"make_no_key_keys_last",
       {"make", "linear", "--roots", "integer", "--level", "3", "--count", "6", "-o", "x.txt",
        "--no-key", "--keys-last", "--heading", "H", "--sheet", "4", "--versions", "2"}},
      {"make_site_missing",
       {"make", "linear", "--roots", "whole", "--level", "1", "--count", "2", "-o", "x.prn",
        "--site", "site.dat"}},
      {"make_global_options_first",
       {"--seed", "5", "--time-scale", "0", "make", "linear", "--roots", "whole", "--level", "1",
        "--count", "2", "-o", "x.prn", "--heading", "H", "--sheet", "9"}},
      // The other subcommands.
      {"tune_help", {"tune", "--help"}},
      {"tune_out_of_range", {"tune", "7"}},
      {"tune_alone", {"tune"}},
      {"tune_wav_not_named_wav", {"tune", "1", "--wav", "t.mp3"}},
      {"tune_lasting_no_time", {"--time-scale", "0", "tune", "1"}},
      {"render_help", {"render", "--help"}},
      {"render_without_output", {"render", "in.prn"}},
      {"render_missing_file", {"render", "in.prn", "-o", "out.pdf"}},
      {"serve_help", {"serve", "--help"}},
      {"serve_port_out_of_range", {"serve", "--port", "99999"}},
      {"serve_read_timeout_zero", {"serve", "--read-timeout", "0"}},
  };
  return cases;
}

// What a run of the program did, in the records' form, and the files it
// left by name.
struct ProgramRun {
  std::string record;
  std::vector<std::pair<std::string, std::string>> files;
};

// Starts the program as a child in a folder of its own, waits for it to end, then builds the
// record from the exit status, the captured streams and the folder's contents. No shell is
// involved, so each argument reaches the program exactly as the case spells it, blanks included.
ProgramRun RunProgram(const std::vector<std::string>& arguments) {
  TempFolder folder;   // the run's current folder
  // Kept apart from the run's folder, or the two capture files would be listed among the files the
  // program left.
  TempFolder streams;  // its standard output and error
  const std::string out = streams / "out";
  const std::string err = streams / "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions take effect in the order they were added, and in the child alone: the streams are
  // opened first, then the folder changes, and the test's own current folder stays as it was.
  // Relative outputs such as x.prn end up in the folder listed below.
  posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
  std::vector<std::string> all = {VORDANE_BINARY};
  all.insert(all.end(), arguments.begin(), arguments.end());
  // posix_spawn wants writable char pointers ended by a null one. They point into the strings of
  // all, so that vector must not change until the child has been started.
  std::vector<char*> argv;
  for (std::string& argument : all) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {"cannot run " + all[0], {}};
  int status = 0;
  // A signal can interrupt the wait before the child has ended; without another try, status would
  // still be 0 and read as an exit with 0.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The run's folder is a different one each time: the records name it FOLDER.
  const auto read = [&](const std::string& path) {
    std::string text = ReadWholeFile(path);
    // The position stays on the replacement just made and the search goes on from there, so
    // several mentions in one text are replaced in one pass. With /tmp/ab as the run's folder,
    // /tmp/ab/x.prn becomes FOLDER/x.prn.
    for (size_t at = 0; (at = text.find(folder.path(), at)) != std::string::npos;) {
      text.replace(at, folder.path().size(), "FOLDER");
    }
    return text;
  };
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
    files.push_back(entry.path().filename());
  }
  // The iterator gives entries in no set order; unsorted, the same run could produce different
  // records.
  std::sort(files.begin(), files.end());
  // WEXITSTATUS means something only when the program ended by itself, so a death by signal is
  // written as killed, without the signal's number. An exit with 2 gives the line "status 2".
  std::string record =
      "status " + (WIFEXITED(status) ? std::to_string(WEXITSTATUS(status)) : "killed") + "\n";
  // The streams are copied with no newline added. If standard output lacks its last newline, the
  // next heading continues on the same line, which makes that difference visible in the record.
  record += "--- standard output\n" + read(out);
  record += "--- standard error\n" + read(err);
  record += "--- files left\n";
  ProgramRun run;
  for (const std::string& file : files) {
    // Read directly and not through the lambda above: the digest is of the bytes as written,
    // without FOLDER put in for the path.
    const std::string bytes = ReadWholeFile(folder / file);
    record += file + " sha256 " + testing::Sha256Hex(bytes) + "\n";
    run.files.emplace_back(file, bytes);
  }
  run.record = record;
  return run;
}

std::string PagesPath() {
  return std::string(VORDANE_SOURCE_DIR) + "/tests/data/command_lines.pages";
}

std::string RecordPath(const std::string& name) {
  return std::string(VORDANE_SOURCE_DIR) + "/tests/data/command_lines/" + name + ".txt";
}

// When recording, this writes the answers and compares nothing; otherwise it compares each record
// as one string and, on a difference, looks for the files that changed. Expectations rather than
// assertions let it go on to the later cases.
TEST(CommandLineRecordTest, EveryAnswerIsTheRecordedOne) {
  // Only the variable's presence counts: set to 0 or to nothing, it still turns recording on.
  const bool recording = std::getenv("VORDANE_RECORD_COMMAND_LINES") != nullptr;
  std::ofstream pages;
  if (recording) {
    // Opening empties the old file, which is then written anew for the whole list, so digests of
    // cases that have gone do not stay behind.
    pages.open(PagesPath(), std::ios::binary);
    pages << "# The first 16 hex digits of the SHA-256 of each page (up to a form feed)\n"
             "# of each file the recorded command lines left, to show which page differs.\n";
  }
  // Looked up only when comparing; while recording, the loop moves on before it gets there.
  const std::map<std::string, std::string> recorded_pages = testing::ReadPageDigests(PagesPath());
  for (const Case& c : Cases()) {
    const ProgramRun got = RunProgram(c.arguments);
    if (recording) {
      std::ofstream(RecordPath(c.name), std::ios::binary) << got.record;
      for (const auto& [file, bytes] : got.files) {
        pages << c.name << "/" << file << " " << testing::PageDigests(bytes) << "\n";
      }
      continue;
    }
    // Quotes show where each argument begins and ends, as in vordane 'make' '--heading=' 'Room 9'.
    // They are for the reader of the failure and escape nothing.
    std::string shown = "vordane";
    for (const std::string& argument : c.arguments) shown += " '" + argument + "'";
    const std::string expected = ReadWholeFile(RecordPath(c.name));
    EXPECT_EQ(got.record, expected) << c.name << ": " << shown;
    if (got.record == expected) continue;
    // A file whose digest differs: its first page that differs, as text.
    for (const auto& [file, bytes] : got.files) {
      // Built in the same format as the line RunProgram writes. Finding it in the expected record
      // means this file's bytes are as recorded, and the difference lies in the status, a stream
      // or another file.
      const std::string line = file + " sha256 " + testing::Sha256Hex(bytes) + "\n";
      if (expected.find(line) != std::string::npos) continue;
      const auto page = recorded_pages.find(c.name + "/" + file);
      ADD_FAILURE() << c.name << ": " << file << ": "
                    << (page == recorded_pages.end()
                            ? "no page digests are recorded for it"
                            : testing::FirstDifferingPage(bytes, page->second,
                                                          !file.ends_with(".txt")));
    }
  }
}

// Every record belongs to a case, so none is left over from a case that has
// gone.
TEST(CommandLineRecordTest, EveryRecordHasItsCase) {
  std::vector<std::string> names;
  for (const Case& c : Cases()) names.push_back(c.name + ".txt");
  const fs::path folder = fs::path(VORDANE_SOURCE_DIR) / "tests/data/command_lines";
  // Counting closes the other direction. The search below proves that a record has a case; with
  // equal numbers and names that do not repeat, each case has a record as well. Three records for
  // four cases would pass the search and fail the count.
  size_t records = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    ++records;
    EXPECT_NE(std::find(names.begin(), names.end(), entry.path().filename()), names.end())
        << entry.path();
  }
  EXPECT_EQ(records, names.size());
}

}  // namespace
}  // namespace vordane
