#include "platform/printers/printer_destinations.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/files/file_writer.h"
#include "platform/pdf/pdf_renderer.h"
#include "platform/pdf/typeset_pdf.h"
#include "services/cp437.h"
#include "services/failure.h"
#include "services/job_note.h"
#include "services/printable_name.h"
#include "services/printed_pages.h"
#include "worksheets/math/math_model.h"

extern char** environ;

namespace vordane {
namespace {

// How long `lp` and `lpstat` may take before the queue counts as not
// answering.
constexpr int kCommandSeconds = 60;

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Whether the last part of `path` has an ending ("spool.prn", not "pdfs",
// ".hidden" or "name.").
bool HasEnding(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && dot > 0 && dot + 1 < name.size();
}

// Whether anything (a file, device, pipe or link) has this name.
bool AnythingNamed(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// Whether `path` lies on the system's device file system (the one /dev
// is), judged by the nearest folder of it that exists: there a missing name
// is a device that is not plugged in, never a file to create. /dev/shm and
// other file systems mounted below /dev are not it.
bool IsOnDeviceFileSystem(const std::string& path) {
  struct stat devices {};
  if (stat("/dev", &devices) != 0) return false;
  std::string folder = path;
  for (;;) {
    const size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) return info.st_dev == devices.st_dev;
    if (folder == "." || folder == "/") return false;
  }
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder == ".") return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool IsQueueName(std::string_view name) {
  if (name.empty() || name.size() > 127 || name.front() == '-') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == '@' || c == '/';
  });
}

// The notes the bottom row of the job screen shows: where a job is going
// while it prints, and where it went once it is there.
std::string PrintingNote(const std::string& where) { return JobNote("Printing to", where); }
std::string SavedNote(const std::string& path) { return JobNote("Saved as", path); }
std::string PrintedNote(const std::string& path) { return JobNote("Printed to", path); }
std::string QueueName(const std::string& queue) {
  return queue.empty() ? "the print queue" : "the print queue " + queue;
}
std::string SentNote(const std::string& queue) { return JobNote("Sent to", QueueName(queue)); }

[[noreturn]] void FailWithErrno(int error_number, const std::string& cause) {
  Fail(PrinterFailureMessage(error_number), cause);
}

// The PDF document information of a job.
PdfInfo JobPdfInfo(const PrintJobInfo& job, const LocalDateTime& when) {
  std::string number = job.sheet_number;
  number.erase(0, number.find_first_not_of(' '));
  number.erase(number.find_last_not_of(' ') + 1);
  PdfInfo info;
  info.title = Cp437ToUtf8(job.title) + (number.empty() ? "" : " - SHEET # " + number);
  info.created = when;
  return info;
}

// One job's PDF, made while its bytes arrive: each page is drawn and
// written out as soon as it is complete, through a FileWriter opened at the
// job's start (when the name is to be claimed then) or at its first byte. A
// typeset job draws each document of its sheet as the job hands it over.
class PdfJob {
 public:
  // Starts a job whose PDF will be `path`, typeset from the documents the
  // job hands over when `typeset`. With options.claim_name_at_open the name
  // is claimed now and path() says the one actually used; a failure to
  // claim it is raised at the job's first byte or document.
  void Begin(std::string path, PdfInfo info, const FileWriteOptions& options, bool typeset) {
    Abandon();
    path_ = std::move(path);
    info_ = std::move(info);
    options_ = options;
    typeset_ = typeset;
    active_ = true;
    if (options_.claim_name_at_open) {
      if (file_.Open(path_, options_)) {
        path_ = file_.path();
      } else {
        open_error_number_ = file_.error_number();
        open_error_ = file_.error();
      }
    }
  }

  void Write(std::string_view bytes) {
    if (typeset_) return;
    if (writer_ == nullptr) Open();
    FeedPageByPage(reader_, bytes, [this](const PrintedPage& page) { AddPage(page); });
  }

  // One document of a typeset job, drawn now.
  void AddDocument(const SheetModel& sheet, SheetDocument document) {
    if (!typeset_) return;
    if (typeset_writer_ == nullptr) Open();
    if (!typeset_writer_->AddDocument(sheet, document)) FailWrite();
  }

  // The page frame's mark, where the bytes so far leave the head: the
  // classic PDF is tagged from them.
  void Mark(const PrintMark& mark) {
    if (active_ && !typeset_) reader_.Mark(mark);
  }

  // Writes the last pages and completes the file, still under its temporary
  // name. False when the job had no bytes at all (there is no file).
  bool Complete() {
    if (writer_ == nullptr && typeset_writer_ == nullptr) {
      Abandon();
      return false;
    }
    bool finished = false;
    if (typeset_writer_ != nullptr) {
      finished = typeset_writer_->Finish();
      typeset_writer_.reset();
    } else {
      for (const PrintedPage& page : reader_.Finish()) AddPage(page);
      finished = writer_->Finish();
      writer_.reset();
    }
    if (!finished) FailWrite();
    return true;
  }

  // Gives the completed file its name.
  void Save() {
    if (!TrySave()) FailWithErrno(file_.error_number(), file_.error());
  }

  // Save, but false when it fails (error() says why). path() then says the
  // name the file got.
  bool TrySave() {
    active_ = false;
    const bool saved = file_.Commit();
    if (saved) path_ = file_.path();
    return saved;
  }
  const std::string& error() const { return file_.error(); }

  // Drops the job and its file. Never fails.
  void Abandon() noexcept {
    writer_.reset();
    typeset_writer_.reset();
    file_.Abort();
    reader_ = PageReader();
    active_ = false;
    open_error_number_ = 0;
    open_error_.clear();
  }

  bool active() const { return active_; }
  const std::string& path() const { return path_; }
  std::string temp_path() const { return file_.temp_path(); }

 private:
  void Open() {
    if (open_error_number_ != 0) FailWithErrno(open_error_number_, open_error_);
    if (!file_.is_open() && !file_.Open(path_, options_)) {
      FailWithErrno(file_.error_number(), file_.error());
    }
    std::string error;
    const PdfSink sink = [this](std::string_view bytes) { return file_.Write(bytes); };
    if (typeset_) {
      typeset_writer_ = TypesetPdfWriter::Start(sink, info_, error);
      if (typeset_writer_ != nullptr) return;
    } else {
      writer_ = PdfWriter::Start(sink, info_, error);
      if (writer_ != nullptr) return;
    }
    file_.Abort();
    Fail(kDeviceFault, error);
  }

  void AddPage(const PrintedPage& page) {
    if (!writer_->AddPage(page)) FailWrite();
  }

  [[noreturn]] void FailWrite() {
    if (file_.error_number() != 0) FailWithErrno(file_.error_number(), file_.error());
    Fail(kDeviceFault, "cannot write the PDF " + PrintableName(path_));
  }

  std::string path_;
  PdfInfo info_;
  FileWriteOptions options_;
  bool active_ = false;
  int open_error_number_ = 0;
  std::string open_error_;
  FileWriter file_;
  PageReader reader_;
  bool typeset_ = false;
  std::unique_ptr<PdfWriter> writer_;
  std::unique_ptr<TypesetPdfWriter> typeset_writer_;
};

// A job's PDF information in `look`: a typeset job's from its sheet.
PdfInfo LookPdfInfo(const PrintJobInfo& job, const LocalDateTime& when, const PdfLook& look) {
  PdfInfo info = JobPdfInfo(job, when);
  if (look.typeset && job.sheet != nullptr) {
    info = TypesetPdfInfo({*job.sheet}, TypesetParts::kWorksheetAndKey);
    info.created = when;
  }
  info.paper = look.paper;
  return info;
}

SheetDocument DocumentOf(JobDocument document) {
  return document == JobDocument::kAnswerKey ? SheetDocument::kKey : SheetDocument::kWorksheet;
}

// The path for a job's PDF in `folder`; the writer adds "-2", "-3", ...
// before ".pdf" when the name is taken.
std::string JobPath(const std::string& folder, const PrintJobInfo& job, const LocalDateTime& when) {
  return JoinPath(folder, JobFileName(job, when));
}

// The options of a job PDF whose name the program chose.
FileWriteOptions ChosenName(bool claim_at_open) {
  FileWriteOptions options;
  options.target = FileWriteOptions::Target::kNewName;
  options.claim_name_at_open = claim_at_open;
  return options;
}

// Each job as a PDF file in a folder.
class PdfFolderPort : public PrinterPort {
 public:
  PdfFolderPort(std::string folder, Clock& clock, const PdfLook& look)
      : folder_(std::move(folder)), clock_(clock), look_(look) {}
  ~PdfFolderPort() override { job_.Abandon(); }

  bool TypesetsJobs() const override { return look_.typeset; }
  void PrintDocument(const SheetModel& sheet, JobDocument document) override {
    if (!job_.active()) BeginJob(PrintJobInfo{});
    job_.AddDocument(sheet, DocumentOf(document));
  }
  bool WantsMarks() const override { return !look_.typeset; }
  void Mark(const PrintMark& mark) override { job_.Mark(mark); }

  std::string BeginJob(const PrintJobInfo& job) override {
    const LocalDateTime now = clock_.Now();
    // The name is claimed now, so that the screen names the file the job
    // really becomes even when another program saves one in this folder.
    job_.Begin(JobPath(folder_, job, now), LookPdfInfo(job, now, look_), ChosenName(true),
               look_.typeset);
    return PrintingNote(job_.path());
  }
  void Write(std::string_view bytes) override {
    // Bytes outside a job are a job of their own rather than lost.
    if (!job_.active()) BeginJob(PrintJobInfo{});
    job_.Write(bytes);
  }
  std::string EndJob() override {
    if (!job_.Complete()) return {};
    job_.Save();
    return SavedNote(job_.path());
  }
  void AbandonJob() noexcept override { job_.Abandon(); }

 private:
  std::string folder_;
  Clock& clock_;
  PdfLook look_;
  PdfJob job_;
};

// The raw bytes of every job, appended to a file or device as a printer on
// a parallel port would receive them. The file is opened at a job's first
// byte and closed at its end, so that a spooler can take it; bytes already
// written stay when a job is abandoned, as on paper. A FIFO without a
// reader and a device that takes nothing fail after the device timeout.
class RawFilePort : public PrinterPort {
 public:
  RawFilePort(std::string path, double timeout_seconds) : path_(std::move(path)) {
    options_.target = FileWriteOptions::Target::kAppend;
    options_.device_timeout_seconds = timeout_seconds;
    // A terminal would obey the printer's codes; a device that is not
    // there is not made a file.
    options_.refuse_terminal = true;
    options_.create_missing = !IsOnDeviceFileSystem(path_);
  }
  ~RawFilePort() override { AbandonJob(); }

  std::string BeginJob(const PrintJobInfo&) override { return PrintingNote(path_); }

  void Write(std::string_view bytes) override {
    if (!file_.is_open() && !file_.Open(path_, options_)) {
      FailWithErrno(file_.error_number(), file_.error());
    }
    if (!file_.Write(bytes)) FailWithErrno(file_.error_number(), file_.error());
  }

  std::string EndJob() override {
    if (!file_.is_open()) return {};
    if (!file_.Commit()) FailWithErrno(file_.error_number(), file_.error());
    return PrintedNote(path_);
  }

  void AbandonJob() noexcept override { file_.Abort(); }

 private:
  std::string path_;
  FileWriteOptions options_;
  FileWriter file_;
};

// What a program run to its end said and how it ended.
struct CommandOutcome {
  int spawn_error = 0;     // errno when it could not be started
  bool timed_out = false;  // killed after kCommandSeconds
  int status = -1;         // exit status; -1 when killed by a signal
  std::string output;      // standard output and standard error
};

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// Runs a program found on PATH with an argument list (never a shell), its
// input empty, its output collected.
CommandOutcome RunProgram(const std::vector<std::string>& arguments) {
  CommandOutcome outcome;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    outcome.spawn_error = errno;
    return outcome;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    outcome.spawn_error = spawned;
    return outcome;
  }
  const double deadline = MonotonicSeconds() + kCommandSeconds;
  char buffer[4096];
  for (;;) {
    const double left = deadline - MonotonicSeconds();
    if (left <= 0) {
      outcome.timed_out = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd wait_for{fds[0], POLLIN, 0};
    const int ready = poll(&wait_for, 1, static_cast<int>(left * 1000) + 1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n > 0) {
      if (outcome.output.size() < 65536) outcome.output.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// The first line of a program's output, for a failure's cause.
std::string FirstLine(const std::string& output) {
  std::string line = output.substr(0, output.find('\n'));
  if (line.size() > 200) line.resize(200);
  return line;
}

// The job's PDF, handed to the print queue by `lp` at the end of the job.
// It is made in the current folder; when the queue takes it the file goes,
// when not it stays there under its job file name.
class PrintQueuePort : public PrinterPort {
 public:
  PrintQueuePort(std::string queue, Clock& clock, const PdfLook& look)
      : queue_(std::move(queue)), clock_(clock), look_(look) {}
  ~PrintQueuePort() override { job_.Abandon(); }

  bool TypesetsJobs() const override { return look_.typeset; }
  void PrintDocument(const SheetModel& sheet, JobDocument document) override {
    if (!job_.active()) BeginJob(PrintJobInfo{});
    job_.AddDocument(sheet, DocumentOf(document));
  }
  bool WantsMarks() const override { return !look_.typeset; }
  void Mark(const PrintMark& mark) override { job_.Mark(mark); }

  std::string BeginJob(const PrintJobInfo& job) override {
    const LocalDateTime now = clock_.Now();
    PdfInfo info = LookPdfInfo(job, now, look_);
    title_ = info.title;
    job_.Begin(JobPath(".", job, now), std::move(info), ChosenName(false), look_.typeset);
    return PrintingNote(QueueName(queue_));
  }

  void Write(std::string_view bytes) override {
    if (!job_.active()) BeginJob(PrintJobInfo{});
    job_.Write(bytes);
  }

  std::string EndJob() override {
    if (!job_.Complete()) return {};
    if (!queue_.empty()) CheckQueue();
    std::vector<std::string> lp = {"lp"};
    if (!queue_.empty()) lp.insert(lp.end(), {"-d", queue_});
    lp.insert(lp.end(), {"-t", title_, job_.temp_path()});
    const CommandOutcome outcome = RunProgram(lp);
    if (outcome.spawn_error != 0) {
      Keep(kDeviceTimeout, std::string("cannot run lp: ") + std::strerror(outcome.spawn_error));
    }
    if (outcome.timed_out) Keep(kDeviceTimeout, "lp did not answer");
    if (outcome.status != 0) {
      const std::string said = FirstLine(outcome.output);
      Keep(kDeviceFault, "lp refused the job" + (said.empty() ? "" : ": " + said));
    }
    job_.Abandon();
    return SentNote(queue_);
  }

  void AbandonJob() noexcept override { job_.Abandon(); }

 private:
  // The queue must be one of those lpstat lists as accepting jobs.
  void CheckQueue() {
    const CommandOutcome outcome = RunProgram({"lpstat", "-a"});
    if (outcome.spawn_error != 0) {
      Keep(kDeviceTimeout, std::string("cannot run lpstat to find print queue ") + queue_ + ": " +
                               std::strerror(outcome.spawn_error));
    }
    if (outcome.timed_out) Keep(kDeviceTimeout, "lpstat did not answer");
    if (outcome.status != 0) {
      const std::string said = FirstLine(outcome.output);
      Keep(kDeviceTimeout,
           "lpstat cannot list the print queues" + (said.empty() ? "" : ": " + said));
    }
    size_t start = 0;
    const std::string& out = outcome.output;
    while (start < out.size()) {
      size_t end = out.find('\n', start);
      if (end == std::string::npos) end = out.size();
      const std::string_view line(out.data() + start, end - start);
      if (line.substr(0, line.find(' ')) == queue_) return;
      start = end + 1;
    }
    Keep(kDeviceTimeout, "no print queue " + queue_ + " is accepting jobs");
  }

  // The queue did not take the job: the PDF stays in the current folder and
  // the job fails with `message`.
  [[noreturn]] void Keep(std::string_view message, const std::string& cause) {
    if (!job_.TrySave()) Fail(message, cause + "; the job could not be kept: " + job_.error());
    Fail(message, cause + "; the job is kept as " + PrintableName(job_.path()));
  }

  std::string queue_;
  Clock& clock_;
  PdfLook look_;
  std::string title_;
  PdfJob job_;
};

}  // namespace

std::string_view PrinterFailureMessage(int error_number) {
  switch (error_number) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kOutOfPaper;
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case EPIPE:
    case ETIMEDOUT:
    case EAGAIN:
    case EBUSY:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNREFUSED:
      return kDeviceTimeout;
    default:
      return kDeviceFault;
  }
}

std::string JobFileName(const PrintJobInfo& job, const LocalDateTime& when) {
  std::string digits;
  for (char c : job.sheet_number) {
    if (c >= '0' && c <= '9') digits += c;
  }
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", when.year, when.month, when.day,
                when.hour, when.minute, when.second);
  return "worksheet-" + digits + "-" + stamp + ".pdf";
}

std::optional<PrinterDestination> ParsePrinterDestination(
    const std::optional<std::string>& printer_option, std::string& error) {
  PrinterDestination destination;
  if (!printer_option) return destination;
  const std::string& value = *printer_option;
  if (value == "lp" || value.rfind("lp:", 0) == 0) {
    destination.kind = PrinterDestination::Kind::kPrintQueue;
    destination.path.clear();
    if (value.size() > 3) destination.queue = value.substr(3);
    if (value.size() > 2 && !IsQueueName(destination.queue)) {
      error = "--printer " + PrintableName(value) + ": \"" + PrintableName(destination.queue) +
              "\" is not a print queue name";
      return std::nullopt;
    }
    return destination;
  }
  if (value.empty()) {
    error = "--printer: an empty name is neither a folder nor a file";
    return std::nullopt;
  }
  destination.path = value;
  destination.kind = IsFolder(value) || value.back() == '/' ? PrinterDestination::Kind::kPdfFolder
                                                            : PrinterDestination::Kind::kRawFile;
  // A missing name without an ending was most likely meant as a folder:
  // rather than a raw spool file named like a folder, a question. Names on
  // the device file system are devices, which come and go with the printer.
  if (destination.kind == PrinterDestination::Kind::kRawFile && !AnythingNamed(value) &&
      !HasEnding(value) && !IsOnDeviceFileSystem(value)) {
    const std::string name = PrintableName(value);
    error = "no such folder: " + name + " (give " + name +
            "/ to create it, or a file name with an ending)";
    return std::nullopt;
  }
  return destination;
}

std::unique_ptr<PrinterPort> MakePrinterPort(const PrinterDestination& destination, Clock& clock,
                                             const PdfLook& look, double device_timeout_seconds) {
  switch (destination.kind) {
    case PrinterDestination::Kind::kRawFile:
      return std::make_unique<RawFilePort>(destination.path, device_timeout_seconds);
    case PrinterDestination::Kind::kPrintQueue:
      return std::make_unique<PrintQueuePort>(destination.queue, clock, look);
    case PrinterDestination::Kind::kPdfFolder:
      break;
  }
  return std::make_unique<PdfFolderPort>(destination.path, clock, look);
}

PrinterPortSetup MakePrinterPort(const std::optional<std::string>& printer_option, Clock& clock,
                                 const PdfLook& look, double device_timeout_seconds) {
  PrinterPortSetup setup;
  const std::optional<PrinterDestination> destination =
      ParsePrinterDestination(printer_option, setup.error);
  if (!destination) return setup;
  // A folder named with its "/" that is not there yet is made now (its
  // parent must exist), so that a mistyped parent is reported at once.
  if (destination->kind == PrinterDestination::Kind::kPdfFolder && !IsFolder(destination->path) &&
      mkdir(destination->path.c_str(), 0777) != 0) {
    setup.error = "cannot create the folder " + PrintableName(destination->path) + ": " +
                  std::strerror(errno);
    return setup;
  }
  // A printer file that jobs could not be appended to is refused now, with
  // one line, rather than at the first job.
  if (destination->kind == PrinterDestination::Kind::kRawFile) {
    if (std::string problem; !MayBePrinterFile(destination->path, problem)) {
      setup.error = "--printer " + PrintableName(destination->path) + ": " + problem;
      return setup;
    }
  }
  setup.port = MakePrinterPort(*destination, clock, look, device_timeout_seconds);
  return setup;
}

}  // namespace vordane
