/*
 * Feeds argument lists to ParseCommandLine and checks the CommandLine that comes back, without
 * starting the program. The lists hold what follows the program's name. The action tells which
 * other fields count: a refusal is kExit with status 2 and its text in error, help is kExit with
 * status 0 and its text in output, and an accepted command fills the member for its subcommand,
 * such as make or tune. The tests are mostly tables whose rows are parsed independently, and the
 * failure messages carry the row's arguments or the parser's text to tell which row failed.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vordane {
namespace {

TEST(OptionsTest, TimeScaleTakesAFiniteNumberZeroOrMore) {
  struct Case {
    std::string value;
    bool accepted;
    // Compared in accepted rows alone; the 0 in a refused row is filler.
    double time_scale;
  };
  // The refused values fail in different ways. 1e400 is well formed but too large for a double,
  // nan and inf are spellings that strtod would take, 2x has a tail after its number, and " 1" has
  // a leading space that strtod would skip. The upper limit is tried in
  // NumbersAreDecimalDigitsAndInRange.
  const Case kCases[] = {
      {"0", true, 0.0},  {"1", true, 1.0},   {"0.25", true, 0.25}, {"2e-1", true, 0.2},
      {"-1", false, 0},  {"-0.5", false, 0}, {"abc", false, 0},    {"", false, 0},
      {"nan", false, 0}, {"inf", false, 0},  {"1e400", false, 0},  {"2x", false, 0},
      {" 1", false, 0},
  };
  for (const Case& c : kCases) {
    const CommandLine line = ParseCommandLine({"--time-scale", c.value});
    if (c.accepted) {
      // No subcommand is given, so an accepted line asks for the program itself.
      EXPECT_EQ(line.action, CommandLine::Action::kRunProgram) << c.value << ": " << line.error;
      // EXPECT_DOUBLE_EQ allows a few units in the last place, so 2e-1 need not give the very bits
      // of 0.2.
      EXPECT_DOUBLE_EQ(line.options.time_scale, c.time_scale) << c.value;
    } else {
      EXPECT_EQ(line.action, CommandLine::Action::kExit) << c.value;
      EXPECT_EQ(line.status, 2) << c.value;
      // The newline in the expected text pins the end of the message; the usage that follows it is
      // left open.
      EXPECT_TRUE(line.error.starts_with("vordane: --time-scale must be a number from 0 to 1000\n"))
          << c.value << ": " << line.error;
    }
  }
}

TEST(OptionsTest, AnErrorInASubcommandShowsThatSubcommandsUsage) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;  // the first line
    std::string usage;  // the usage line that follows it
  };
  // The first two rows fix an order. "make linear" lacks several required options and is told of
  // --roots first; with "--level x" added, the bad value is reported ahead of the missing --roots.
  const Case kCases[] = {
      {{"make", "linear"},
       "vordane make: --roots is required",
       "Usage: vordane make KIND --roots TYPE --level L --count N -o OUT [OPTIONS]"},
      {{"make", "linear", "--level", "x"},
       "vordane make: --level must be 1 to 5 (systems 1 to 3, systems3 1 to 3)",
       "Usage: vordane make KIND --roots TYPE --level L --count N -o OUT [OPTIONS]"},
      {{"make", "linear", "--roots", "whole", "--level", "1", "--count", "2", "-o", "x.pdf",
        "--colour", "red"},
       "vordane make: unknown option --colour",
       "Usage: vordane make KIND --roots TYPE --level L --count N -o OUT [OPTIONS]"},
      {{"tune", "7"}, "vordane tune: K must be 1 to 5", "Usage: vordane tune K [--wav FILE]"},
      {{"tune", "x"}, "vordane tune: K must be 1 to 5", "Usage: vordane tune K [--wav FILE]"},
      {{"tune", "1", "--wav", "t.mp3"},
       "vordane tune: --wav must be a file name ending in .wav",
       "Usage: vordane tune K [--wav FILE]"},
      {{"tune"}, "vordane tune: K is required", "Usage: vordane tune K [--wav FILE]"},
      {{"render", "in.prn"},
       "vordane render: --output is required",
       "Usage: vordane render FILE -o OUT [--format FORM] [--paper PAPER]"},
      {{"--seed"},
       "vordane: --seed needs a value: a whole number from 0 to 18446744073709551615",
       "Usage: vordane [--seed N] [--time-scale F] [--mute] [--printer DEST]"},
      {{"bogus"},
       "vordane: unknown command bogus; the commands are make, render, tune, serve and kinds",
       "Usage: vordane [--seed N] [--time-scale F] [--mute] [--printer DEST]"},
  };
  for (const Case& c : kCases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += " " + argument;
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, CommandLine::Action::kExit) << shown;
    EXPECT_EQ(line.status, 2) << shown;
    const std::string first = line.error.substr(0, line.error.find('\n'));
    EXPECT_TRUE(first.starts_with(c.error)) << shown << "\ngot: " << first;
    // The added 1 steps over the newline, so rest begins at the usage line.
    const std::string rest = line.error.substr(first.size() + 1);
    EXPECT_TRUE(rest.starts_with(c.usage + "\n")) << shown << "\ngot: " << rest;
    // Cuts at the first colon, because a message may hold another: "vordane: --seed needs a value:
    // a whole number..." gives "vordane", and "vordane make: --roots is required" gives "vordane
    // make". The closing hint must name that same command.
    const std::string command = c.error.substr(0, c.error.find(':'));
    EXPECT_TRUE(line.error.ends_with("Try '" + command + " --help' for more.\n"))
        << shown << "\ngot: " << line.error;
  }
}

TEST(OptionsTest, HelpNamesTheWholeCommandAndValuesInWords) {
  struct Case {
    std::vector<std::string> arguments;
    std::string usage;
  };
  const Case kCases[] = {
      {{"--help"}, "Usage: vordane [--seed N]"},
      {{"make", "--help"}, "Usage: vordane make KIND --roots TYPE"},
      {{"render", "--help"}, "Usage: vordane render FILE -o OUT"},
      {{"tune", "--help"}, "Usage: vordane tune K [--wav FILE]"},
      {{"tune", "-h"}, "Usage: vordane tune K [--wav FILE]"},
  };
  for (const Case& c : kCases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, CommandLine::Action::kExit) << c.arguments[0];
    EXPECT_EQ(line.status, 0) << c.usage;
    // The newline put before the usage means it must start a line of its own, with some text above
    // it.
    EXPECT_NE(line.output.find("\n" + c.usage), std::string::npos) << line.output;
    // These are type names and range notation that help must put in words. The search is for
    // case-sensitive substrings, so INT would also be found inside PRINTER, though not in
    // --printer.
    for (const char* machine_word :
         {"INT", "KIND TEXT", "UINT", "FLOAT", "REQUIRED", "Excludes", "[1 - 5]"}) {
      EXPECT_EQ(line.output.find(machine_word), std::string::npos) << machine_word << " in\n"
                                                                   << line.output;
    }
  }
  const std::string tune = ParseCommandLine({"tune", "--help"}).output;
  EXPECT_NE(tune.find("The tune, 1 to 5"), std::string::npos) << tune;
  // The help's own example for a print queue says the form the queue takes.
  const std::string make = ParseCommandLine({"make", "--help"}).output;
  EXPECT_NE(make.find("-o - --format pdf | lp"), std::string::npos) << make;
  // Both checks can hold at once, since "--format pdf" stands between the dash and the pipe in the
  // wanted example.
  EXPECT_EQ(make.find("-o - | lp"), std::string::npos) << make;
}

TEST(OptionsTest, MakeTakesItsFormatQuietAndTuneItsOptionalWav) {
  const CommandLine make =
      ParseCommandLine({"make", "linear", "--roots", "whole", "--level", "1", "--count", "2", "-o",
                        "-", "--format", "pdf", "--quiet"});
  // ASSERT rather than EXPECT: the fields of make say nothing useful if the line was refused. The
  // lone dash after -o must be read as its value, not as an option.
  ASSERT_EQ(make.action, CommandLine::Action::kMake) << make.error;
  EXPECT_EQ(make.make.format, "pdf");
  EXPECT_TRUE(make.make.quiet);
  const CommandLine tune = ParseCommandLine({"tune", "3"});
  ASSERT_EQ(tune.action, CommandLine::Action::kTune) << tune.error;
  EXPECT_EQ(tune.tune.tune, 3);
  // An empty path is how a tune without --wav is told apart.
  EXPECT_EQ(tune.tune.wav_path, "");
}

TEST(OptionsTest, NumbersAreDecimalDigitsAndInRange) {
  struct Case {
    std::vector<std::string> arguments;
    bool accepted;
    std::string error;  // the start of the message when refused
  };
  const std::string seed_range =
      "vordane: --seed must be a whole number from 0 to 18446744073709551615\n";
  const std::string count_range = "vordane make: --count must be an even number from 2 to 100\n";
  // Ends with --count itself, so that with_count completes the command by adding one value.
  const std::vector<std::string> make = {"make", "linear", "--roots", "whole",  "--level",
                                         "1",    "-o",     "x.prn",   "--count"};
  // Copies the base list on each call, so one row's count never reaches the next.
  const auto with_count = [&](std::string count) {
    std::vector<std::string> arguments = make;
    arguments.push_back(std::move(count));
    return arguments;
  };
  // Several values would pass if read carelessly. 18446744073709551616 is 2^64, one past the
  // largest seed, and would wrap to 0. 4294967306 is 2^32 + 10, which cut to 32 bits is an allowed
  // 10. 0x10 and 0b10 would be 16 and 2, both even and in range, if prefixes were taken.
  const Case kCases[] = {
      {{"--seed", "0"}, true, ""},
      {{"--seed", "18446744073709551615"}, true, ""},
      {{"--seed", "18446744073709551616"}, false, seed_range},
      {{"--seed", "-1"}, false, seed_range},
      {{"--seed", "0x10"}, false, seed_range},
      {{"--seed", "+5"}, false, seed_range},
      {{"--seed", ""}, false, seed_range},
      {{"--time-scale", "1000"}, true, ""},
      {{"--time-scale", "1000.5"},
       false,
       "vordane: --time-scale must be a number from 0 to 1000\n"},
      {with_count("10"), true, ""},
      {with_count("010"), true, ""},
      {with_count("-4"), false, count_range},
      {with_count("0x10"), false, count_range},
      {with_count("0b10"), false, count_range},
      {with_count("10.0"), false, count_range},
      {with_count("4294967306"), false, count_range},
      {{"serve", "--port", "0x10"}, false, "vordane serve: --port must be 0 to 65535\n"},
      {{"serve", "--read-timeout", "010"}, true, ""},
  };
  for (const Case& c : kCases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    const std::string& shown = c.arguments.back();
    if (c.accepted) {
      // The accepted rows mix the program's own options with make and serve, whose actions differ,
      // so the check is just that the line was not refused.
      EXPECT_NE(line.action, CommandLine::Action::kExit) << shown << ": " << line.error;
    } else {
      EXPECT_EQ(line.status, 2) << shown;
      EXPECT_TRUE(line.error.starts_with(c.error)) << shown << ": " << line.error;
    }
  }
  // The largest seed must arrive whole; a trip through a signed or floating type could change it.
  EXPECT_EQ(ParseCommandLine({"--seed", "18446744073709551615"}).options.seed,
            uint64_t{18446744073709551615u});
  EXPECT_EQ(ParseCommandLine({"--seed", "007"}).options.seed, uint64_t{7});
  // Acceptance alone would not settle how 010 is read: as octal it is 8, also even and in range.
  // The value 10 shows it is decimal.
  EXPECT_EQ(ParseCommandLine(with_count("010")).make.count, 10);
}

// A command line is refused for its first fault in the order a reader
// fixes them, in words: an unknown option first (with the nearest one),
// even when a required option is missing too.
TEST(OptionsTest, RefusalsSayTheFirstFaultInWords) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;  // the first line
  };
  // A complete command that is accepted as it stands, so whatever with adds is the fault being
  // reported.
  const std::vector<std::string> make = {"make", "linear",  "--roots", "whole", "--level",
                                         "1",    "--count", "2",       "-o",    "x.prn"};
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> arguments = make;
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  };
  // Near misses get a suggestion, with --root=whole cut at its equals sign first, while --colour
  // gets none. The heading of 201 letters is one over the limit. In the last row the bad --look
  // stands before make, so the message is headed "vordane:" and comes ahead of make's missing
  // options.
  const Case kCases[] = {
      {{"make", "linear", "--root", "whole", "--level", "1", "--count", "2"},
       "vordane make: unknown option --root; did you mean --roots?"},
      {{"make", "linear", "--root=whole"},
       "vordane make: unknown option --root; did you mean --roots?"},
      {{"mak"}, "vordane: unknown command mak; did you mean make?"},
      {{"serv", "--port", "0"}, "vordane: unknown command serv; did you mean serve?"},
      {{"--sed", "5"}, "vordane: unknown option --sed; did you mean --seed?"},
      {{"make", "linear", "--colour", "red"}, "vordane make: unknown option --colour"},
      {with({"--seed", "5"}),
       "vordane make: --seed is an option of vordane itself: give it before make"},
      {with({"--roots", "integer"}), "vordane make: --roots given twice"},
      {with({"quadratic"}), "vordane make: KIND given twice: linear and quadratic"},
      {{"tune", "1", "render"}, "vordane tune: one command at a time: tune or render"},
      {{"serve", "extra"}, "vordane serve: unexpected argument extra"},
      {with({"--look", "fancy"}), "vordane make: --look must be classic or typeset"},
      {{"--paper", "a5"}, "vordane: --paper must be letter or a4"},
      {with({"--format", "doc"}),
       "vordane make: --format must be pdf, prn, txt, gift, xml, qti, csv or json"},
      {with({"--format"}),
       "vordane make: --format needs a value: pdf, prn, txt, gift, xml, qti, csv or json"},
      {with({"--heading"}), "vordane make: --heading needs a value: at most 200 characters"},
      {with({"--quiet=maybe"}), "vordane make: --quiet takes no value"},
      {with({"--heading", "H", "--site", "S"}),
       "vordane make: --heading and --site cannot both be given"},
      {with({"--no-key", "--key-only"}),
       "vordane make: --no-key and --key-only cannot both be given"},
      {with({"--heading", std::string(201, 'a')}),
       "vordane make: --heading must be at most 200 characters"},
      {{"make", "linear", "--level", "1", "--count", "2", "-o", "x.prn"},
       "vordane make: --roots is required"},
      {{"make"}, "vordane make: KIND is required"},
      {{"--look", "fancy", "make", "linear"}, "vordane: --look must be classic or typeset"},
  };
  for (const Case& c : kCases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += " " + argument;
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.status, 2) << shown;
    // Equality, not a prefix: a suggestion added after "unknown option --colour" would fail here.
    EXPECT_EQ(line.error.substr(0, line.error.find('\n')), c.error) << shown;
    // No message reads like the parser library's.
    for (const char* library : {"At Most", "not in {", "required but", "were not expected",
                                "was not expected", "Could not convert", "missing"}) {
      // Searches the whole error, usage included. Case matters: "At Most" is barred while the
      // program's own "at most 200 characters" passes.
      EXPECT_EQ(line.error.find(library), std::string::npos) << shown << ": " << line.error;
    }
  }
}

// Every value is read without regard to case, and kept in its own.
TEST(OptionsTest, ValuesAreReadWithoutRegardToCase) {
  const CommandLine line =
      ParseCommandLine({"make", "Linear", "--roots", "WHOLE", "--level", "1", "--count", "2", "-o",
                        "x.pdf", "--paper", "A4", "--look", "Typeset", "--format", "PDF"});
  ASSERT_EQ(line.action, CommandLine::Action::kMake) << line.error;
  // The kind was typed as Linear; the stored value is the lower-case spelling, so later code can
  // compare it directly.
  EXPECT_EQ(line.make.kind, "linear");
  EXPECT_EQ(line.make.roots, "whole");
  EXPECT_EQ(line.make.paper, Paper::kA4);
  EXPECT_EQ(line.make.look, Look::kTypeset);
  EXPECT_EQ(line.make.format, "pdf");
  // render keeps a paper of its own, apart from make's, so its reading is checked separately.
  EXPECT_EQ(ParseCommandLine({"render", "in.prn", "-o", "x.pdf", "--paper", "A4"}).render.paper,
            Paper::kA4);
  // The .wav ending is matched without regard to case too; this checks acceptance and not the
  // stored path.
  EXPECT_EQ(ParseCommandLine({"tune", "1", "--wav", "T.WAV"}).action, CommandLine::Action::kTune);
}

}  // namespace
}  // namespace vordane
