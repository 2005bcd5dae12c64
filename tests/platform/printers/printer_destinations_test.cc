/*
 * Drives print jobs from the option string to the finished output. The option is parsed into a
 * destination, a port is made from it, and jobs go through BeginJob, Write and then EndJob or
 * AbandonJob while the tests check real files, notes and failure texts. The fixture stands in a
 * temporary folder with a fixed clock, so file names are predictable, and it puts the process-wide
 * current folder and PATH back afterwards. Conditions a process cannot undo, such as dropped
 * privileges, are set up in a forked child that returns its result through a pipe. The print queue
 * tests find shell scripts on PATH in place of the system's commands.
 */
#include "platform/printers/printer_destinations.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "services/failure.h"
#include "services/job_note.h"
#include "tests/support/fake_clock.h"
#include "tests/support/run_command.h"
#include "tests/support/sample_print_job.h"

namespace vordane {
namespace {

using testing::ReadWholeFile;
using testing::RunCommand;
using testing::TempFolder;

// The name that job_ gets at the fixture's start time: sheet " 537" becomes 0537, followed by the
// date and 10:15:00. It has to change together with job_ or clock_.
constexpr char kName[] = "worksheet-0537-20261221-101500.pdf";

// The names in a folder, hidden ones too, sorted.
std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Folder iteration has no fixed order. Sorting puts a hidden name first, because '.' comes
  // before 'w', and tests that use files[0] or back() rely on that.
  std::sort(names.begin(), names.end());
  return names;
}

// Prints a whole job as the line printer does, a line at a time. Returns ""
// when it worked, else the failure as "message: detail", after abandoning
// the job as the program does when it stops. `where` gets the note of the
// job's start, `delivered` that of its end (left alone on a failure).
std::string PrintJob(PrinterPort& port, const PrintJobInfo& job, std::string_view stream,
                     std::string* where = nullptr, std::string* delivered = nullptr) {
  try {
    const std::string said = port.BeginJob(job);
    // Stored before the first byte goes out, so the caller has the start note even when a later
    // Write or EndJob throws.
    if (where != nullptr) *where = said;
    while (!stream.empty()) {
      const size_t end = std::min(stream.size(), stream.find('\n') + 1);
      port.Write(stream.substr(0, end));
      stream.remove_prefix(end);
    }
    const std::string done = port.EndJob();
    if (delivered != nullptr) *delivered = done;
    return {};
  } catch (const PlatformFailure& failure) {
    // The tests look at the folder after this call. A cut-off job must have left nothing by then,
    // while a PDF that the failure text reports as kept must still be there.
    port.AbandonJob();
    return failure.what();
  }
}

// Runs `body` in a child process, after `prepare` there, and returns what
// it returned.
std::string InChildProcess(const std::function<void()>& prepare,
                           const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    prepare();
    const std::string result = body();
    if (write(fds[1], result.data(), result.size()) < 0) _exit(2);
    // _exit ends the child here. Returning would let it run on through the rest of the test and
    // the fixture's teardown alongside the parent.
    _exit(0);
  }
  // The parent has to close its own write end, or the read loop below would never see the end of
  // the data.
  close(fds[1]);
  std::string result;
  char buffer[1024];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
  close(fds[0]);
  int status = 0;
  // This reaps the child; its status is not examined. A child that leaves early shows up as an
  // empty result, which the callers' text checks reject.
  waitpid(pid, &status, 0);
  return result;
}

// Shared ground for the port tests: a current folder that starts empty, a fixed time, and one
// sample job with its byte stream.
class PrinterDestinationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    saved_folder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    if (const char* path = std::getenv("PATH")) saved_path_ = path;
  }
  void TearDown() override {
    // Members are destroyed after TearDown, so the process has already left the temporary folder
    // when folder_ goes.
    std::filesystem::current_path(saved_folder_);
    setenv("PATH", saved_path_.c_str(), 1);
  }

  // For options that must be accepted. Tests of refused options call MakePrinterPort themselves
  // and read its error.
  std::unique_ptr<PrinterPort> Port(const std::optional<std::string>& option) {
    PrinterPortSetup setup = MakePrinterPort(option, clock_);
    EXPECT_EQ(setup.error, "");
    return std::move(setup.port);
  }

  TempFolder folder_;
  // Kept apart from folder_ so that the scripts and the files they write do not appear in
  // Files(".").
  TempFolder tools_;
  std::filesystem::path saved_folder_;
  std::string saved_path_;
  // This is 36900 seconds into the day, which file names show as 101500.
  testing::FakeClock clock_{10 * 3600 + 15 * 60};  // 2026-12-21 10:15:00
  // The sheet number is padded on the left with blanks, which become zeros in the file name.
  const PrintJobInfo job_{" 537", "LINEAR EQUATIONS - WHOLE ROOTS"};
  // Some checks depend on the length of this stream: its PDF has 9 pages and must outgrow the
  // 8192-byte limit of the full-disk test.
  const std::string stream_ = testing::SamplePrintJob(testing::LinearShape(), 100);
};

TEST(PrinterOptionTest, TheOptionNamesAFolderAFileOrAPrintQueue) {
  TempFolder folder;
  // An existing file with no ending, so that its full path can be told apart from the bare word
  // "lp", which means the print queue.
  std::ofstream(folder / "lp") << "";
  using Kind = PrinterDestination::Kind;
  struct Case {
    std::optional<std::string> option;
    Kind kind;
    std::string path;
    std::string queue;
  };
  // An existing folder or a trailing slash selects PDFs, even when the folder is not there yet. An
  // ending, an existing file or a device path selects raw bytes. /dev/usb/lp0 must give the same
  // answer on a machine without that device. Only the field that belongs to the kind is filled;
  // the other stays empty.
  const Case cases[] = {
      {std::nullopt, Kind::kPdfFolder, ".", ""},
      {folder.path(), Kind::kPdfFolder, folder.path(), ""},
      {folder / "not-yet/", Kind::kPdfFolder, folder / "not-yet/", ""},
      {folder / "spool.prn", Kind::kRawFile, folder / "spool.prn", ""},
      {"/dev/usb/lp0", Kind::kRawFile, "/dev/usb/lp0", ""},
      {folder / "lp", Kind::kRawFile, folder / "lp", ""},  // an existing file named lp
      {"/dev/null", Kind::kRawFile, "/dev/null", ""},
      {"lp", Kind::kPrintQueue, "", ""},
      {"lp:office", Kind::kPrintQueue, "", "office"},
      {"lp:Room_2.b-3@school", Kind::kPrintQueue, "", "Room_2.b-3@school"},
  };
  for (const Case& c : cases) {
    const std::string shown = c.option.value_or("(none)");
    std::string error;
    const std::optional<PrinterDestination> destination = ParsePrinterDestination(c.option, error);
    ASSERT_TRUE(destination.has_value()) << shown << ": " << error;
    EXPECT_EQ(destination->kind, c.kind) << shown;
    EXPECT_EQ(destination->path, c.path) << shown;
    EXPECT_EQ(destination->queue, c.queue) << shown;
  }
}

TEST(PrinterOptionTest, AMissingNameWithoutAnEndingIsRefusedAsAFolderThatIsNotThere) {
  TempFolder folder;
  struct Case {
    std::string option;
    bool refused;
  };
  // A leading dot (".hidden"), a dot with nothing after it ("name.") and a dot in a parent folder
  // ("out.d/lp") do not count as an ending. The relative "pdfs" is looked up where the tests run,
  // so that folder must not hold such a name.
  const Case cases[] = {
      {"pdfs", true},
      {folder / "pdfs", true},
      {folder / ".hidden", true},
      {folder / "name.", true},
      {folder / "out.d/lp", true},
      {folder / "spool.prn", false},
      {folder / "spool.PRN", false},
      {folder / "pdfs/", false},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<PrinterDestination> destination = ParsePrinterDestination(c.option, error);
    EXPECT_EQ(!destination.has_value(), c.refused) << c.option << ": " << error;
    if (c.refused) {
      EXPECT_EQ(error, "no such folder: " + c.option + " (give " + c.option +
                           "/ to create it, or a file name with an ending)");
    }
  }
}

TEST(PrinterOptionTest, AMissingFolderNamedWithItsSlashIsCreated) {
  TempFolder folder;
  testing::FakeClock clock;
  // The folder is created while the port is being made, before any job begins.
  const PrinterPortSetup made = MakePrinterPort(folder / "pdfs/", clock);
  EXPECT_NE(made.port, nullptr) << made.error;
  EXPECT_TRUE(std::filesystem::is_directory(folder / "pdfs"));
  // Only the last folder is made: a mistyped parent is reported at once.
  const PrinterPortSetup refused = MakePrinterPort(folder / "no/pdfs/", clock);
  EXPECT_EQ(refused.port, nullptr);
  EXPECT_EQ(refused.error,
            "cannot create the folder " + (folder / "no/pdfs/") + ": " + std::strerror(ENOENT));
  EXPECT_FALSE(std::filesystem::exists(folder / "no"));
}

TEST(PrinterOptionTest, AQueueNameWithShellOrOptionSyntaxIsRefused) {
  testing::FakeClock clock;
  // The characters here mean something to a shell, and "-dother" would read as an option of lp.
  // The empty name is refused as well: "lp:" is an error, whereas "lp" alone means the default
  // queue.
  for (const std::string queue :
       {"office;rm -rf ~", "$(id)", "`id`", "a b", "a|b", "a&b", "a>b", "-dother", "a'b", ""}) {
    const PrinterPortSetup setup = MakePrinterPort("lp:" + queue, clock);
    EXPECT_EQ(setup.port, nullptr) << queue;
    EXPECT_NE(setup.error.find("is not a print queue name"), std::string::npos) << setup.error;
    // The message quotes the name, so even an empty one is visible, as "".
    EXPECT_NE(setup.error.find("\"" + queue + "\""), std::string::npos) << setup.error;
  }
}

TEST(PrinterOptionTest, AJobFileIsNamedBySheetNumberDateAndTime) {
  struct Case {
    std::string sheet_number;
    LocalDateTime when;
    std::string name;
  };
  // Every number is padded with zeros to a fixed width, so sheet "   7" at 3:04:05 gives 0007 and
  // 030405. This is the plain name; the port adds a suffix such as "-2" when the name is already
  // taken.
  const Case cases[] = {
      {" 537", {2026, 12, 21, 10, 15, 0}, "worksheet-0537-20261221-101500.pdf"},
      {"   7", {2027, 1, 2, 3, 4, 5}, "worksheet-0007-20270102-030405.pdf"},
      {"1000", {2026, 12, 31, 23, 59, 59}, "worksheet-1000-20261231-235959.pdf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JobFileName(PrintJobInfo{c.sheet_number, "T"}, c.when), c.name) << c.sheet_number;
  }
}

TEST(PrinterOptionTest, SystemErrorsBecomeThePrintersMessages) {
  // Running out of room, whether by full disk, quota or file size limit, is out of paper. A target
  // that is missing or does not answer is a timeout. A target that is there but refuses or breaks
  // is a fault.
  const std::pair<int, std::string_view> cases[] = {
      {ENOSPC, kOutOfPaper},    {EDQUOT, kOutOfPaper},   {EFBIG, kOutOfPaper},
      {ENOENT, kDeviceTimeout}, {ENXIO, kDeviceTimeout}, {ETIMEDOUT, kDeviceTimeout},
      {EACCES, kDeviceFault},   {EROFS, kDeviceFault},   {EIO, kDeviceFault},
  };
  for (const auto& [error_number, message] : cases) {
    EXPECT_EQ(PrinterFailureMessage(error_number), message) << std::strerror(error_number);
  }
}

TEST_F(PrinterDestinationsTest, WithoutTheOptionEachJobIsAPdfInTheCurrentFolder) {
  auto port = Port(std::nullopt);
  // While it prints, the job is going to the file; once that is in place,
  // it is saved there. The name the screen gives is claimed by an empty
  // placeholder, so no other program can take it meanwhile; nothing of the
  // job is in it yet.
  EXPECT_EQ(port->BeginJob(job_), std::string("Printing to ") + kName);
  // back() is the placeholder, because a hidden temporary file would sort ahead of it.
  EXPECT_EQ(Files(".").back(), kName);
  EXPECT_EQ(std::filesystem::file_size(kName), 0u);
  port->Write(stream_.substr(0, stream_.size() / 2));
  // Half a job is only a hidden temporary file, never in the PDF's name.
  std::vector<std::string> files = Files(".");
  ASSERT_EQ(files.size(), 2u);
  // rfind with position 0 tests for a prefix. Whatever follows the second dot is left unchecked.
  EXPECT_EQ(files[0].rfind(std::string(".") + kName + ".", 0), 0u) << files[0];
  EXPECT_EQ(files[1], kName);
  EXPECT_EQ(std::filesystem::file_size(kName), 0u);
  port->Write(stream_.substr(stream_.size() / 2));
  EXPECT_EQ(port->EndJob(), std::string("Saved as ") + kName);
  // Exactly one file remains, so the temporary one is gone and the placeholder's name now holds
  // the PDF.
  EXPECT_EQ(Files("."), std::vector<std::string>{kName});
  const testing::CommandResult info = RunCommand({"pdfinfo", kName});
  EXPECT_NE(info.output.find("Pages:           9\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Title:           LINEAR EQUATIONS - WHOLE ROOTS - SHEET # 537\n"),
            std::string::npos)
      << info.output;

  // The next job in the same second gets a name of its own.
  std::string where;
  std::string delivered;
  EXPECT_EQ(PrintJob(*port, job_, stream_, &where, &delivered), "");
  EXPECT_EQ(where, "Printing to worksheet-0537-20261221-101500-2.pdf");
  EXPECT_EQ(delivered, "Saved as worksheet-0537-20261221-101500-2.pdf");
  // 75 seconds after 10:15:00 is 10:16:15. The new time in the name shows that the port reads the
  // clock for each job and not once when it is made.
  clock_.Advance(75);
  EXPECT_EQ(PrintJob(*port, PrintJobInfo{"  42", "X"}, stream_, &where, &delivered), "");
  EXPECT_EQ(where, "Printing to worksheet-0042-20261221-101615.pdf");
  EXPECT_EQ(delivered, "Saved as worksheet-0042-20261221-101615.pdf");
  // The three are the first PDF, its "-2" twin and the one for sheet 42.
  EXPECT_EQ(Files(".").size(), 3u);
}

TEST_F(PrinterDestinationsTest, AFolderGetsTheSamePdfs) {
  std::filesystem::create_directory("jobs");
  auto port = Port(folder_ / "jobs");
  std::string where;
  std::string delivered;
  EXPECT_EQ(PrintJob(*port, job_, stream_, &where, &delivered), "");
  // The temporary folder's path varies in length, so JobNote builds the expected text with the
  // same shortening.
  EXPECT_EQ(where, JobNote("Printing to", folder_ / "jobs/" + kName));
  EXPECT_EQ(delivered, JobNote("Saved as", folder_ / "jobs/" + kName));
  EXPECT_EQ(Files("jobs"), std::vector<std::string>{kName});
  EXPECT_EQ(ReadWholeFile(std::string("jobs/") + kName).substr(0, 5), "%PDF-");
}

// A path too long for the bottom row shows its end, the file's own name.
TEST_F(PrinterDestinationsTest, ALongPathShowsItsEnd) {
  // Together with the file name this makes a path of 156 characters. Both levels are created here
  // because MakePrinterPort makes only the last folder of a path.
  const std::string folder = std::string(60, 'f') + "/" + std::string(60, 'g');
  std::filesystem::create_directories(folder);
  auto port = Port(folder + "/");
  std::string where;
  std::string delivered;
  EXPECT_EQ(PrintJob(*port, job_, stream_, &where, &delivered), "");
  EXPECT_EQ(where.size(), kJobNoteWidth);
  // "Printing to " has 12 characters, "..." 3, the letters 28, the slash 1 and the file name 34,
  // which is 78 in all. "Saved as " is three shorter, so three more letters of the folder fit.
  EXPECT_EQ(where, "Printing to ..." + std::string(28, 'g') + "/" + kName);
  EXPECT_EQ(delivered, "Saved as ..." + std::string(31, 'g') + "/" + kName);
  EXPECT_EQ(Files(folder), std::vector<std::string>{kName});
}

TEST_F(PrinterDestinationsTest, AnAbandonedJobLeavesNoFile) {
  auto port = Port(std::nullopt);
  port->BeginJob(job_);
  port->Write(stream_.substr(0, stream_.size() / 2));
  port->AbandonJob();
  // The placeholder has to go too, not only the temporary file.
  EXPECT_TRUE(Files(".").empty());
  // A port that goes with its job unfinished (the program stopped) too.
  port->BeginJob(job_);
  port->Write(stream_.substr(0, 3000));
  // Destroying the port in the middle of a job must clean up just as AbandonJob does.
  port.reset();
  EXPECT_TRUE(Files(".").empty());
}

TEST_F(PrinterDestinationsTest, AFileOrDeviceGetsTheRawBytesAppended) {
  { std::ofstream("spool.prn") << "EARLIER\n"; }
  auto port = Port("spool.prn");
  // Made for sheet 12 but printed under job_, which names sheet 537: the raw file takes the bytes
  // as they come.
  const std::string second = testing::SamplePrintJob(testing::SystemsShape(), 4, "  12");
  std::string where;
  std::string delivered;
  EXPECT_EQ(PrintJob(*port, job_, stream_, &where, &delivered), "");
  EXPECT_EQ(where, "Printing to spool.prn");
  EXPECT_EQ(delivered, "Printed to spool.prn");
  EXPECT_EQ(PrintJob(*port, job_, second), "");
  // The comparison is exact, so the port may not put anything before, between or after the jobs.
  EXPECT_EQ(ReadWholeFile("spool.prn"), "EARLIER\n" + stream_ + second);
  EXPECT_EQ(Files("."), std::vector<std::string>{"spool.prn"});
}

TEST_F(PrinterDestinationsTest, AFullDeviceIsOutOfPaper) {
  // On Linux this device opens normally and then fails every write with ENOSPC, so the error comes
  // from writing and not from opening.
  auto port = Port("/dev/full");
  EXPECT_EQ(PrintJob(*port, job_, stream_),
            std::string("Out of paper: cannot write /dev/full: ") + std::strerror(ENOSPC));
}

TEST_F(PrinterDestinationsTest, AMissingFolderIsADeviceTimeoutAtTheFirstByte) {
  auto raw = Port("missing/spool.prn");
  EXPECT_EQ(PrintJob(*raw, job_, "A"),
            std::string("Device timeout: cannot open missing/spool.prn: ") + std::strerror(ENOENT));
  // A folder that goes away after the program started.
  std::filesystem::create_directory("jobs");
  // The folder must exist while the port is made; removing it afterwards moves the failure into
  // the job.
  auto pdf = Port(folder_ / "jobs");
  std::filesystem::remove("jobs");
  const std::string failure = PrintJob(*pdf, job_, stream_);
  EXPECT_EQ(failure.rfind("Device timeout: ", 0), 0u) << failure;
  EXPECT_NE(failure.find(folder_ / "jobs/" + kName), std::string::npos) << failure;
  EXPECT_NE(failure.find(std::strerror(ENOENT)), std::string::npos) << failure;
  EXPECT_TRUE(Files(".").empty());

  // And one that goes away while a job is printing.
  std::filesystem::create_directory("jobs");
  // This is the same port whose last job failed, so a failure must not stop it from taking another
  // job.
  pdf->BeginJob(job_);
  pdf->Write(stream_.substr(0, 3000));
  std::filesystem::remove_all("jobs");
  // Stays empty if nothing is thrown, and then the comparison below fails.
  std::string late_failure;
  try {
    // On Linux an open file can still be written after its name is gone, so the loss may come to
    // light only when the PDF is put in place. The expected text, "cannot save", names that step.
    pdf->Write(stream_.substr(3000));
    pdf->EndJob();
  } catch (const PlatformFailure& late) {
    late_failure = late.what();
    pdf->AbandonJob();
  }
  EXPECT_EQ(late_failure, "Device timeout: cannot save " + (folder_ / "jobs/") + kName + ": " +
                              std::strerror(ENOENT));
  // An empty listing also shows that "jobs" was not created again behind the user's back.
  EXPECT_TRUE(Files(".").empty());
}

TEST_F(PrinterDestinationsTest, AFolderWithoutWritePermissionIsADeviceFault) {
  std::filesystem::create_directory("locked");
  // Lets other users pass through the temporary folder, so that the child, once it runs as nobody,
  // can reach "locked" and be refused there.
  chmod(folder_.path().c_str(), 0755);
  chmod("locked", 0555);
  // Giving up root with setuid cannot be undone, so it happens in a child and the parent keeps its
  // rights.
  const std::string failure = InChildProcess(
      [] {
        // The superuser may write anywhere: the check runs as nobody.
        if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
      },
      [&] {
        // MakePrinterPort is called directly because the EXPECT inside Port() would report only to
        // the child.
        auto port = MakePrinterPort(folder_ / "locked", clock_).port;
        return PrintJob(*port, job_, stream_);
      });
  EXPECT_EQ(failure.rfind("Device fault: ", 0), 0u) << failure;
  EXPECT_NE(failure.find(folder_ / "locked/" + kName), std::string::npos) << failure;
  EXPECT_NE(failure.find(std::strerror(EACCES)), std::string::npos) << failure;
  EXPECT_TRUE(Files("locked").empty());
}

TEST_F(PrinterDestinationsTest, AFullDiskIsOutOfPaperAndLeavesNoFile) {
  // The disk fills up after 8 KB: the PDF's first pages fit, later ones not.
  const std::string failure = InChildProcess(
      [] {
        // By default this signal kills a process that writes past the limit. Ignored, it lets the
        // write fail with EFBIG, which the port can report.
        signal(SIGXFSZ, SIG_IGN);
        // The hard limit drops as well and an ordinary user cannot raise it again, hence the child
        // process. The limit applies to files, so the result still gets through the pipe.
        const rlimit limit{8192, 8192};
        setrlimit(RLIMIT_FSIZE, &limit);
      },
      [&] {
        auto port = MakePrinterPort(std::nullopt, clock_).port;
        return PrintJob(*port, job_, stream_);
      });
  // The message gives the name the user was shown, not that of the hidden temporary file.
  EXPECT_EQ(failure,
            std::string("Out of paper: cannot write ") + kName + ": " + std::strerror(EFBIG));
  EXPECT_TRUE(Files(".").empty());
}

// Stand-ins for the print queue's commands, first on PATH: `lp` writes its
// arguments to lp.args and the first bytes of the file it got to lp.head.
class PrintQueueTest : public PrinterDestinationsTest {
 protected:
  void SetUp() override {
    // Must come first, since it saves the PATH that is replaced below and that the inherited
    // TearDown puts back.
    PrinterDestinationsTest::SetUp();
    // Each line starts with a queue's name, so "office" and "lab" are the queues that accept jobs.
    Script("lpstat",
           "echo 'office accepting requests since Mon 21 Dec 2026 09:00:00 AM UTC'\n"
           "echo 'lab accepting requests since Mon 21 Dec 2026 09:00:00 AM UTC'\n");
    // The loop leaves the final argument in `last`, which is the file to print. Five bytes are
    // enough to recognise "%PDF-". The file is read while lp runs, as the port may delete it
    // afterwards.
    Script("lp",
           "dir=$(dirname \"$0\")\n"
           "for a; do printf '%s\\n' \"$a\"; last=$a; done > \"$dir/lp.args\"\n"
           "head -c 5 \"$last\" > \"$dir/lp.head\"\n"
           "echo 'request id is office-1 (1 file(s))'\n");
    // The system folders stay on PATH because the lp script itself needs dirname and head.
    setenv("PATH", (tools_.path() + ":/usr/bin:/bin").c_str(), 1);
  }

  // Calling it again with the same name replaces the earlier script.
  void Script(const std::string& name, const std::string& body) {
    const std::string path = tools_ / name;
    // The unnamed stream closes at the end of this statement. A script still open for writing
    // could not be run.
    std::ofstream(path) << "#!/bin/sh\n" << body;
    chmod(path.c_str(), 0755);
  }

  std::vector<std::string> LpArguments() {
    std::vector<std::string> arguments;
    std::istringstream lines(ReadWholeFile(tools_ / "lp.args"));
    for (std::string line; std::getline(lines, line);) arguments.push_back(line);
    return arguments;
  }
};

TEST_F(PrintQueueTest, TheJobsPdfGoesToTheDefaultQueue) {
  auto port = Port("lp");
  std::string where;
  std::string delivered;
  EXPECT_EQ(PrintJob(*port, job_, stream_, &where, &delivered), "");
  EXPECT_EQ(where, "Printing to the print queue");
  EXPECT_EQ(delivered, "Sent to the print queue");
  const std::vector<std::string> arguments = LpArguments();
  // The three are "-t", the title and the file. Without a named queue there is no "-d", which
  // leaves the choice to lp.
  ASSERT_EQ(arguments.size(), 3u);
  EXPECT_EQ(arguments[0], "-t");
  EXPECT_EQ(arguments[1], "LINEAR EQUATIONS - WHOLE ROOTS - SHEET # 537");
  EXPECT_EQ(arguments[2].rfind(std::string(".") + kName + ".", 0), 0u) << arguments[2];
  EXPECT_EQ(ReadWholeFile(tools_ / "lp.head"), "%PDF-");
  EXPECT_TRUE(Files(".").empty()) << "the queue has the job";
}

TEST_F(PrintQueueTest, ANamedQueueIsCheckedAndPassedToLp) {
  auto port = Port("lp:lab");
  std::string where;
  std::string delivered;
  EXPECT_EQ(PrintJob(*port, job_, stream_, &where, &delivered), "");
  EXPECT_EQ(where, "Printing to the print queue lab");
  EXPECT_EQ(delivered, "Sent to the print queue lab");
  const std::vector<std::string> arguments = LpArguments();
  // A named queue adds "-d" and its name in front of the same three arguments.
  ASSERT_EQ(arguments.size(), 5u);
  EXPECT_EQ(arguments[0], "-d");
  EXPECT_EQ(arguments[1], "lab");
  EXPECT_EQ(arguments[2], "-t");
  EXPECT_TRUE(Files(".").empty());
}

TEST_F(PrintQueueTest, AQueueLpstatDoesNotKnowKeepsThePdf) {
  // "attic" is not in the lpstat script's output. Making the port still succeeds, and the queue's
  // absence is reported only by the job.
  auto port = Port("lp:attic");
  EXPECT_EQ(PrintJob(*port, job_, stream_),
            std::string("Device timeout: no print queue attic is accepting jobs; the job is kept "
                        "as ") +
                kName);
  // The PDF stands under its final name even though PrintJob called AbandonJob after the failure.
  EXPECT_EQ(Files("."), std::vector<std::string>{kName});
  EXPECT_FALSE(std::filesystem::exists(tools_ / "lp.args")) << "lp was not asked";
}

TEST_F(PrintQueueTest, ARefusingLpKeepsThePdfAndSaysWhy) {
  // Replaces the fixture's lp. Exit status 1 marks the refusal, and the line on stderr must turn
  // up in the failure text.
  Script("lp", "echo 'lp: Error - The printer or class does not exist.' >&2\nexit 1\n");
  auto port = Port("lp");
  EXPECT_EQ(PrintJob(*port, job_, stream_),
            std::string("Device fault: lp refused the job: lp: Error - The printer or class does "
                        "not exist.; the job is kept as ") +
                kName);
  EXPECT_EQ(Files("."), std::vector<std::string>{kName});
  EXPECT_EQ(ReadWholeFile(kName).substr(0, 5), "%PDF-");
}

TEST_F(PrintQueueTest, AMissingLpKeepsThePdf) {
  TempFolder empty;
  // With only an empty folder on PATH, neither lp nor lpstat can be found. The default queue's
  // failure names lp.
  setenv("PATH", empty.path().c_str(), 1);
  auto port = Port("lp");
  EXPECT_EQ(PrintJob(*port, job_, stream_), std::string("Device timeout: cannot run lp: ") +
                                                std::strerror(ENOENT) + "; the job is kept as " +
                                                kName);
  EXPECT_EQ(Files("."), std::vector<std::string>{kName});
}

}  // namespace
}  // namespace vordane
