// The whole program under a real terminal: start-up, title, menu, closing
// screen, the failure report; and worksheet jobs printed to real files.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/terminal_session.h"
#include "tests/support/answer_checker.h"
#include "tests/support/printed_stream.h"
#include "tests/support/test_files.h"

namespace vordane::e2e {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) { return testing::ReadWholeFile(path); }

std::vector<fs::path> FilesIn(const fs::path& folder, std::string_view ending) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().string().ends_with(ending)) files.push_back(entry.path());
  }
  return files;
}

// Everything in a folder but its site file.
std::vector<std::string> OtherFiles(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename() != "CDE.DAT") files.push_back(entry.path().filename());
  }
  return files;
}

TEST(ProgramTest, TitleMenuAndClosingScreenEndWithStatusZero) {
  TempFolder folder("HCMS0417Hillcrest Middle School\r\n");
  TerminalSession session(StartIn(folder.path(), {"--time-scale", "0"}));
  ASSERT_TRUE(session.WaitForText(23, 28, "Press RETURN to continue")) << session.ScreenText();
  EXPECT_EQ(session.Text(7, 35, 45), "VORDANE 1.0");
  EXPECT_EQ(session.Text(9, 25, 55), "HCMS0417Hillcrest Middle School");
  EXPECT_EQ(session.CellAt(5, 13).code_point, U'\u2580');
  EXPECT_EQ(session.CellAt(17, 14).background, 7);
  EXPECT_EQ(session.CellAt(21, 66).background, 0);  // the box's shadow
  // Text is read again; an empty line continues.
  session.Type("hello\r");
  ASSERT_TRUE(session.WaitForText(24, 1, "          ")) << session.ScreenText();
  session.Type("\r");
  ASSERT_TRUE(session.WaitUntil([&] { return MenuIsShown(session); })) << session.ScreenText();
  EXPECT_EQ(session.Text(1, 29, 51), "Hillcrest Middle School");
  EXPECT_EQ(session.CellAt(1, 29).background, 4);

  session.Type("4");
  EXPECT_EQ(session.WaitForExit(), ExitStatus::Exited(0));
  EXPECT_EQ(session.error_output(), "");
  // The closing screen stays above the prompt.
  std::string shown;
  for (const std::string& line : session.scrollback()) shown += line + "\n";
  shown += session.ScreenText();
  EXPECT_NE(shown.find("Additional copies of our QUORBELS may be ordered from:"), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Send $5.00 for a DEMO disk of our Plinthor"), std::string::npos);
}

// The failure report as it stands on the screen: the message alone on its
// row, the detail on the rows below it, "Hit any key to return to system"
// on the row after, each row blank beyond its text.
struct ShownReport {
  int message_row = 0;
  int last_row = 0;    // the row of "Hit any key to return to system"
  std::string detail;  // the detail rows, joined by blanks
};

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::optional<ShownReport> ReadReport(const TerminalSession& session, std::string_view message) {
  ShownReport report;
  for (int row = 1; row <= 25 && report.message_row == 0; ++row) {
    if (TrimRight(session.Text(row)) == message) report.message_row = row;
  }
  if (report.message_row == 0) return std::nullopt;
  for (int row = report.message_row + 1; row <= 25; ++row) {
    const std::string text = TrimRight(session.Text(row));
    if (text == "Hit any key to return to system") {
      report.last_row = row;
      return report;
    }
    if (!report.detail.empty()) report.detail += ' ';
    report.detail += text;
  }
  return std::nullopt;
}

// Waits for the report and reads it.
ShownReport WaitForReport(TerminalSession& session, std::string_view message) {
  EXPECT_TRUE(session.WaitUntil([&] { return ReadReport(session, message).has_value(); }))
      << session.ScreenText();
  const ShownReport report = ReadReport(session, message).value_or(ShownReport{});
  EXPECT_FALSE(report.detail.empty()) << session.ScreenText();
  return report;
}

// Ends the report with a key and checks that standard error got the same
// message and detail as the screen.
void EndReport(TerminalSession& session, std::string_view message, const ShownReport& report) {
  session.Type("x");
  EXPECT_EQ(session.WaitForExit(), ExitStatus::Exited(1));
  EXPECT_EQ(session.error_output(),
            "vordane: " + std::string(message) + ": " + report.detail + "\n")
      << "the screen showed the same detail as standard error";
}

// The key that ends the closing screen is not taken by the program: the
// shell that started it reads it once the program has ended.
TEST(ProgramTest, TheKeyThatEndsTheClosingScreenGoesToTheShell) {
  TempFolder folder;
  // At this speed the closing screen would stay 8 seconds, longer than the
  // wait for the end below: only the key can end it in time.
  SessionOptions options =
      StartIn(folder.path(), {"-c",
                              "\"$0\" --time-scale 0.8 --mute; status=$?; key=$(head -c 1); "
                              "echo; echo \"vordane ended [$status], the shell got [$key]\"",
                              VORDANE_BINARY});
  options.binary = "/bin/sh";
  TerminalSession session(std::move(options));
  ASSERT_TRUE(ReachMenu(session)) << session.ScreenText();
  session.Type("4");
  // The chosen line stays marked 2.4 seconds; no key may cut it short, as
  // that key would be the program's.
  ASSERT_TRUE(session.WaitUntil(
      [&] {
        return session.ScreenText().find("Send $5.00 for a DEMO disk of our Plinthor") !=
               std::string::npos;
      },
      Timeout(30'000)))
      << session.ScreenText();
  session.Type("k");
  EXPECT_EQ(session.WaitForExit(Timeout(4'000)), ExitStatus::Exited(0)) << session.ScreenText();
  EXPECT_NE(session.output().find("vordane ended [0], the shell got [k]"), std::string::npos)
      << session.ScreenText();
}

TEST(ProgramTest, AKeyAlreadyPendingEndsTheClosingScreenAtOnce) {
  TempFolder folder;
  // The key that cuts the marked line short is pending when the closing
  // screen starts: its wait of 100 seconds ends at once.
  TerminalSession session(StartIn(folder.path(), {"--time-scale", "10", "--mute"}));
  ASSERT_TRUE(ReachMenu(session)) << session.ScreenText();
  session.Type("4");
  ASSERT_TRUE(session.WaitUntil([&] {
    return session.CellAt(15, 26).background == 7;  // line 4 marked grey
  })) << session.ScreenText();
  session.Type("y");
  EXPECT_EQ(session.WaitForExit(), ExitStatus::Exited(0)) << session.ScreenText();
}

TEST(ProgramTest, AMissingSiteFileIsReportedBeforeAnythingElse) {
  TempFolder folder(std::nullopt);
  TerminalSession session(StartIn(folder.path(), {}));
  ASSERT_TRUE(session.WaitUntil([&] {
    return session.ScreenText().find("Hit any key to return to system") != std::string::npos;
  })) << session.ScreenText();
  EXPECT_NE(session.ScreenText().find("File not found"), std::string::npos);
  EXPECT_EQ(session.ScreenText().find("VORDANE 1.0"), std::string::npos);
  // The detail names the file and the folder on the screen too.
  const std::optional<ShownReport> report = ReadReport(session, "File not found");
  ASSERT_TRUE(report.has_value()) << session.ScreenText();
  EXPECT_EQ(report->message_row, 2);
  EXPECT_TRUE(report->detail.starts_with("CDE.DAT was looked for in " + folder.path().string()))
      << report->detail;
  for (int row = report->last_row + 1; row <= 25; ++row)
    EXPECT_EQ(TrimRight(session.Text(row)), "");
  session.Type("x");
  EXPECT_EQ(session.WaitForExit(), ExitStatus::Exited(1));
  EXPECT_EQ(session.error_output(), "vordane: File not found: " + report->detail + "\n");
  EXPECT_TRUE(
      session.error_output().starts_with("vordane: File not found: CDE.DAT was looked for in"))
      << session.error_output();
  EXPECT_NE(session.error_output().find(folder.path().string()), std::string::npos);
  EXPECT_FALSE(session.alternate_screen());
  EXPECT_TRUE(session.cursor_visible());
  EXPECT_TRUE(session.Modes().c_lflag & ECHO);
}

// One job's keys: root type, level (places), count.
struct JobKeys {
  const char* name;
  const char* menu;
  const char* keys;
  const char* title;
};

const JobKeys kJobs[] = {
    {"linear whole", "1",
     "12"
     "20\r",
     "LINEAR EQUATIONS - WHOLE ROOTS"},
    {"linear integer", "1",
     "25"
     "10\r",
     "LINEAR EQUATIONS - INTEGER ROOTS"},
    {"linear fractional", "1",
     "33"
     "22\r",
     "LINEAR EQUATIONS - FRACTIONAL ROOTS"},
    {"linear decimal", "1",
     "44"
     "100\r",
     "LINEAR EQUATIONS - DECIMAL ROOTS"},
    {"quadratic whole", "2",
     "11"
     "14\r",
     "QUADRATIC EQUATIONS - WHOLE ROOTS"},
    {"quadratic integer", "2",
     "23"
     "12\r",
     "QUADRATIC EQUATIONS - INTEGER ROOTS"},
    {"quadratic fractional", "2",
     "35"
     "30\r",
     "QUADRATIC EQUATIONS - FRACTIONAL ROOTS"},
    {"quadratic complex", "2",
     "44"
     "24\r",
     "QUADRATIC EQUATIONS - COMPLEX ROOTS"},
    {"systems integer", "3",
     "13"
     "36\r",
     "SYSTEMS OF EQUATIONS - INTEGER ROOTS"},
    {"systems fractional", "3",
     "22"
     "14\r",
     "SYSTEMS OF EQUATIONS - FRACTIONAL ROOTS"},
    {"systems decimal", "3",
     "312"
     "12\r",
     "SYSTEMS OF EQUATIONS - DECIMAL ROOTS"},
};

// Runs one job up to the printer prompt.
void RunUpToThePrompt(TerminalSession& session, const JobKeys& job) {
  ASSERT_TRUE(ReachMenu(session)) << session.ScreenText();
  session.Type(job.menu);
  ASSERT_TRUE(session.WaitForText(1, 2, "Roots are:")) << session.ScreenText();
  session.Type(job.keys);
  ASSERT_TRUE(session.WaitForText(20, 28, " then press SPACE BAR ")) << job.name << "\n"
                                                                     << session.ScreenText();
}

TEST(ProgramTest, EveryKindOfJobPrintsACheckedWorksheetAndKeyToTheRawPrinter) {
  TempFolder folder;
  TerminalSession session(
      StartIn(folder.path(), {"--seed", "7", "--time-scale", "0", "--printer", "spool.prn"}));
  size_t printed = 0;
  for (const JobKeys& job : kJobs) {
    RunUpToThePrompt(session, job);
    session.Type(" ");
    ASSERT_TRUE(session.WaitUntil([&] { return MenuIsShown(session); })) << job.name << "\n"
                                                                         << session.ScreenText();
    const std::string spool = ReadFile(folder.path() / "spool.prn");
    ASSERT_GT(spool.size(), printed) << job.name;
    const std::string bytes = spool.substr(printed);
    printed = spool.size();
    EXPECT_TRUE(testing::EveryLineEndsWithCrLf(bytes)) << job.name;
    EXPECT_TRUE(bytes.ends_with("\x1bP\r\n\f\r\n")) << job.name;
    const testing::PrintedJobCheck check = testing::CheckPrintedJob(bytes);
    EXPECT_TRUE(check.ok()) << job.name << ": " << check.Report();
    EXPECT_EQ(check.title, job.title);
  }
  EXPECT_EQ(QuitFromMenu(session), ExitStatus::Exited(0));
  EXPECT_EQ(session.error_output(), "");
}

TEST(ProgramTest, WithoutAPrinterEachJobIsSavedAsAPdfHereAndTheScreenSaysSo) {
  TempFolder folder;
  TerminalSession session(StartIn(folder.path(), {"--time-scale", "0"}));
  RunUpToThePrompt(session, kJobs[0]);
  EXPECT_TRUE(OtherFiles(folder.path()).empty());
  session.Type(" ");
  // At time scale 0 the note may be gone again by the next look: the menu
  // back is as good a sign, so neither waits out the other.
  ASSERT_TRUE(session.WaitUntil([&] {
    return session.Text(25, 2, 13) == "Printing to " || MenuIsShown(session);
  })) << session.ScreenText();
  ASSERT_TRUE(session.WaitUntil([&] { return MenuIsShown(session); }));
  const auto pdfs = FilesIn(folder.path(), ".pdf");
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_TRUE(pdfs[0].filename().string().starts_with("worksheet-"));
  EXPECT_EQ(OtherFiles(folder.path()).size(), 1u);  // no temporary file left
  EXPECT_EQ(QuitFromMenu(session), ExitStatus::Exited(0));
}

// A printer that cannot take the job: the report fills the bottom rows in
// place of the status line and the job's note, and nothing scrolls away.
TEST(ProgramTest, APrinterFailureReportStandsAtTheBottomWithItsDetail) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
    const char* detail_part;
    bool keeps_pdf;
    // A folder that is there when the program starts and gone when the job
    // prints.
    std::string removed_before_printing;
  };
  TempFolder no_tools(std::nullopt);
  TempFolder gone_parent(std::nullopt);
  const std::string gone = gone_parent.path().string() + "/gone";
  const Case cases[] = {
      // No lp on PATH: the PDF is kept here and the report says so.
      {"lp missing",
       {"PATH=" + no_tools.path().string(), VORDANE_BINARY, "--time-scale", "0", "--mute",
        "--printer", "lp"},
       "Device timeout",
       "cannot run lp: No such file or directory; the job is kept as worksheet-",
       true,
       ""},
      {"folder missing",
       {VORDANE_BINARY, "--time-scale", "0", "--mute", "--printer", gone + "/"},
       "Device timeout",
       "/gone/worksheet-",
       false,
       gone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (!c.removed_before_printing.empty()) fs::create_directory(c.removed_before_printing);
    SessionOptions options = StartIn(folder.path(), c.arguments);
    options.binary = "/usr/bin/env";
    TerminalSession session(std::move(options));
    RunUpToThePrompt(session, kJobs[0]);
    if (!c.removed_before_printing.empty()) fs::remove(c.removed_before_printing);
    session.Type(" ");
    const ShownReport report = WaitForReport(session, c.message);
    EXPECT_NE(report.detail.find(c.detail_part), std::string::npos) << report.detail;
    EXPECT_EQ(report.last_row, 25) << session.ScreenText();
    EXPECT_GE(report.message_row, 22);
    // The rows above are the job's screen as it stood: nothing scrolled.
    EXPECT_EQ(session.Text(1, 1, 20), "      1. Whole Roots");
    EXPECT_EQ(session.Text(19, 23, 55), " Make sure your printer is on... ");
    // No status text is left around the report.
    const std::string screen = session.ScreenText();
    EXPECT_EQ(screen.find("Printing"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("RETURNING"), std::string::npos) << screen;
    EndReport(session, c.message, report);
    EXPECT_EQ(FilesIn(folder.path(), ".pdf").size(), c.keeps_pdf ? 1u : 0u);
  }
}

// While the job prints, the bottom row names the file it is going to, which
// is not there yet; once the job is done, the file is.
TEST(ProgramTest, TheBottomRowSaysPrintingToTheFileUntilItIsSaved) {
  TempFolder folder;
  // A pause of 16 × 0.1 = 1.6 seconds after the worksheet.
  TerminalSession session(StartIn(folder.path(), {"--time-scale", "0.1", "--mute"}));
  RunUpToThePrompt(session, kJobs[0]);
  session.Type(" ");
  ASSERT_TRUE(session.WaitForText(23, 6, "Printing out worksheet...")) << session.ScreenText();
  // The row may reach the terminal a little after the status line.
  ASSERT_TRUE(session.WaitUntil([&] {
    const std::string shown = TrimRight(session.Text(25, 2));
    return shown.starts_with("Printing to worksheet-") && shown.ends_with(".pdf");
  })) << session.ScreenText();
  const std::string note = TrimRight(session.Text(25, 2));
  const std::string name = note.substr(std::string("Printing to ").size());
  EXPECT_TRUE(name.ends_with(".pdf")) << name;
  // The name is claimed by an empty placeholder while the job prints; the
  // finished PDF replaces it in one step.
  EXPECT_TRUE(!fs::exists(folder.path() / name) || fs::file_size(folder.path() / name) == 0)
      << "nothing of the job is under its name while it prints";
  ASSERT_TRUE(session.WaitUntil([&] { return MenuIsShown(session); }, Timeout(30'000)))
      << session.ScreenText();
  EXPECT_TRUE(fs::exists(folder.path() / name));
  EXPECT_EQ(OtherFiles(folder.path()), std::vector<std::string>{name});
  // The menu keeps saying where the job went until the next key.
  ASSERT_TRUE(session.WaitForText(25, 2, "Saved as " + name)) << session.ScreenText();
  EXPECT_EQ(QuitFromMenu(session), ExitStatus::Exited(0));
}

TEST(ProgramTest, EscapeAtThePromptPrintsNothing) {
  TempFolder folder;
  TerminalSession session(StartIn(folder.path(), {"--time-scale", "0"}));
  RunUpToThePrompt(session, kJobs[4]);
  session.Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(session.WaitUntil([&] { return MenuIsShown(session); })) << session.ScreenText();
  EXPECT_EQ(QuitFromMenu(session), ExitStatus::Exited(0));
  EXPECT_TRUE(OtherFiles(folder.path()).empty());
}

TEST(ProgramTest, AFullPrinterIsReportedAndEndsWithStatusOne) {
  TempFolder folder;
  TerminalSession session(StartIn(folder.path(), {"--time-scale", "0", "--printer", "/dev/full"}));
  RunUpToThePrompt(session, kJobs[0]);
  session.Type(" ");
  ASSERT_TRUE(session.WaitUntil([&] {
    return session.ScreenText().find("Hit any key to return to system") != std::string::npos;
  })) << session.ScreenText();
  EXPECT_NE(session.ScreenText().find("Out of paper"), std::string::npos) << session.ScreenText();
  session.Type("x");
  EXPECT_EQ(session.WaitForExit(), ExitStatus::Exited(1));
  EXPECT_TRUE(session.error_output().starts_with("vordane: Out of paper"))
      << session.error_output();
  EXPECT_FALSE(session.alternate_screen());
}

TEST(ProgramTest, APrinterThatFailsInTheMiddleOfAJobIsReported) {
  struct Case {
    const char* printer;
    const char* message;
    bool leaves_file;  // a raw spool keeps what it got, as paper would
  };
  const Case kCases[] = {
      {"spool.prn", "Out of paper", true}, {".", "Out of paper", false},  // the PDF in this folder
  };
  for (const Case& c : kCases) {
    TempFolder folder;
    // The system lets no file grow past 6,000 bytes: the job's stream and
    // its PDF are both longer.
    SessionOptions options = StartIn(folder.path(), {"--fsize=6000", VORDANE_BINARY, "--time-scale",
                                                     "0", "--printer", c.printer});
    options.binary = "/usr/bin/prlimit";
    TerminalSession session(std::move(options));
    RunUpToThePrompt(session, kJobs[3]);  // 100 decimal problems
    session.Type(" ");
    ASSERT_TRUE(session.WaitUntil([&] {
      return session.ScreenText().find("Hit any key to return to system") != std::string::npos;
    })) << c.printer
        << "\n"
        << session.ScreenText();
    EXPECT_NE(session.ScreenText().find(c.message), std::string::npos) << session.ScreenText();
    session.Type("x");
    EXPECT_EQ(session.WaitForExit(), ExitStatus::Exited(1)) << c.printer;
    EXPECT_TRUE(session.error_output().starts_with(std::string("vordane: ") + c.message))
        << session.error_output();
    EXPECT_EQ(OtherFiles(folder.path()).size(), c.leaves_file ? 1u : 0u) << c.printer;
  }
}

TEST(ProgramTest, AStopWhilePrintingLeavesNoHalfWrittenPdf) {
  TempFolder folder;
  // The worksheet's pause (16 seconds, 1.6 at this scale) is where the stop
  // comes.
  TerminalSession session(StartIn(folder.path(), {"--time-scale", "0.1", "--mute"}));
  RunUpToThePrompt(session, kJobs[0]);
  session.Type(" ");
  ASSERT_TRUE(session.WaitForText(23, 6, "Printing out worksheet...", Timeout(20'000)))
      << session.ScreenText();
  session.Signal(SIGTERM);
  EXPECT_EQ(session.WaitForExit(), ExitStatus::Exited(128 + SIGTERM));
  EXPECT_TRUE(OtherFiles(folder.path()).empty());
  EXPECT_TRUE(session.Modes().c_lflag & ECHO);
}

TEST(ProgramTest, WithoutASoundDeviceAJobStillCompletesSilently) {
  for (const char* driver : {"dummy", "no-such-driver"}) {
    TempFolder folder;
    SessionOptions options =
        StartIn(folder.path(), {"--time-scale", "0.01", "--printer", "spool.prn"});
    options.environment.push_back(std::string("SDL_AUDIODRIVER=") + driver);
    TerminalSession session(std::move(options));
    RunUpToThePrompt(session, kJobs[1]);
    session.Type(" ");
    ASSERT_TRUE(session.WaitUntil([&] { return MenuIsShown(session); })) << session.ScreenText();
    EXPECT_EQ(QuitFromMenu(session), ExitStatus::Exited(0)) << driver;
    EXPECT_EQ(session.error_output(), "") << driver;
    EXPECT_TRUE(testing::CheckPrintedJob(ReadFile(folder.path() / "spool.prn")).ok()) << driver;
  }
}

}  // namespace
}  // namespace vordane::e2e
