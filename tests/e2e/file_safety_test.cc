// Attacks on the files the real binary reads and writes, as a hostile or
// careless user would try them: planted links, devices and FIFOs as
// outputs, two programs racing for a name, stop signals mid-write, full
// disks, endless or huge site files, control codes in the heading, odd
// numbers on the command line. Each attack is one case of one table.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/terminal_session.h"
#include "tests/support/printed_stream.h"

namespace vordane::e2e {
namespace {

namespace fs = std::filesystem;

// --- The harness: the binary run with an argument list, in a folder. ----

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Join(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += name + " ";
  return joined;
}

struct Launch {
  std::vector<std::string> arguments;  // after the binary's name
  fs::path folder;
  // Runs in this process once the program's pid is known, before it starts
  // (to plant what it will meet).
  std::function<void(pid_t)> before_start;
  // Runs in this process while the program runs.
  std::function<void(pid_t)> while_running;
  bool stdout_is_terminal = false;
  std::optional<mode_t> umask;
  std::vector<std::string> wrapper;      // e.g. prlimit and its options
  std::vector<std::string> environment;  // more NAME=VALUE for the program
};

struct Outcome {
  ExitStatus status;
  std::string out;      // standard output (or what reached the terminal)
  std::string err;      // standard error
  long max_rss_kb = 0;  // the program's peak memory
  bool hung = false;    // killed after the harness's patience ran out
};

// How long a run may take before it counts as hanging; a passing run never
// waits for it.
constexpr auto kHangPatience = std::chrono::seconds(20);

Outcome Run(const Launch& launch) {
  Outcome outcome;
  int out_pipe[2];
  int err_pipe[2];
  int go_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0 || pipe(go_pipe) != 0) return outcome;
  int master = -1;
  int slave = -1;
  if (launch.stdout_is_terminal && openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
    return outcome;
  }
  std::vector<std::string> argv_strings = launch.wrapper;
  argv_strings.push_back(VORDANE_BINARY);
  argv_strings.insert(argv_strings.end(), launch.arguments.begin(), launch.arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : argv_strings) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(launch.folder.c_str()) != 0) _exit(126);
    if (launch.umask) ::umask(*launch.umask);
    for (const std::string& variable : launch.environment)
      putenv(const_cast<char*>(variable.c_str()));
    const int null_input = open("/dev/null", O_RDONLY);
    dup2(null_input, 0);
    dup2(launch.stdout_is_terminal ? slave : out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1], go_pipe[1], master, slave,
                   null_input}) {
      if (fd > 2) close(fd);
    }
    char go = 0;
    if (read(go_pipe[0], &go, 1) != 1) _exit(126);
    close(go_pipe[0]);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(out_pipe[1]);
  close(err_pipe[1]);
  close(go_pipe[0]);
  if (slave >= 0) close(slave);
  if (launch.before_start) launch.before_start(pid);
  if (write(go_pipe[1], "g", 1) != 1) ADD_FAILURE() << "cannot start the program";
  close(go_pipe[1]);
  if (launch.while_running) launch.while_running(pid);

  const auto deadline = std::chrono::steady_clock::now() + kHangPatience;
  int status = 0;
  rusage usage{};
  bool done = false;
  while (!done) {
    pollfd fds[3] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}, {master, POLLIN, 0}};
    poll(fds, 3, 50);
    char buffer[65536];
    for (int i = 0; i < 3; ++i) {
      if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) (i == 1 ? outcome.err : outcome.out).append(buffer, static_cast<size_t>(n));
    }
    const pid_t waited = wait4(pid, &status, WNOHANG, &usage);
    if (waited == pid) {
      done = true;
    } else if (std::chrono::steady_clock::now() > deadline) {
      outcome.hung = true;
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      done = true;
    }
  }
  // What is left in the pipes.
  for (int fd : {out_pipe[0], err_pipe[0]}) {
    fcntl(fd, F_SETFL, O_NONBLOCK);
    char buffer[65536];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
      (fd == err_pipe[0] ? outcome.err : outcome.out).append(buffer, static_cast<size_t>(n));
    }
    close(fd);
  }
  if (master >= 0) {
    fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    ssize_t n;
    while ((n = read(master, buffer, sizeof buffer)) > 0) {
      outcome.out.append(buffer, static_cast<size_t>(n));
    }
    close(master);
  }
  outcome.status = WIFEXITED(status) ? ExitStatus::Exited(WEXITSTATUS(status))
                                     : ExitStatus::Killed(WTERMSIG(status));
  outcome.max_rss_kb = usage.ru_maxrss;
  return outcome;
}

Launch LaunchIn(const fs::path& folder, std::vector<std::string> arguments) {
  Launch launch;
  launch.arguments = std::move(arguments);
  launch.folder = folder;
  return launch;
}

Outcome RunIn(const fs::path& folder, std::vector<std::string> arguments) {
  return Run(LaunchIn(folder, std::move(arguments)));
}

bool Has(const std::vector<std::string>& arguments, std::string_view option) {
  return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

// A small batch: two linear problems (or what `more` says instead).
std::vector<std::string> Make(std::string output, std::vector<std::string> more = {}) {
  std::vector<std::string> arguments = {"make", "linear", "--roots", "whole", "--sheet", "537"};
  if (!Has(more, "--level")) arguments.insert(arguments.end(), {"--level", "1"});
  if (!Has(more, "--count")) arguments.insert(arguments.end(), {"--count", "2"});
  if (!Has(more, "--site") && !Has(more, "--heading")) {
    arguments.insert(arguments.end(), {"--heading", "Room 14"});
  }
  arguments.insert(arguments.end(), more.begin(), more.end());
  arguments.insert(arguments.end(), {"-o", std::move(output)});
  return arguments;
}

// A batch that takes a while to write: 100 sheets of 100 problems.
std::vector<std::string> BigMake(std::string output) {
  return {"make", "quadratic",  "--roots", "fractional", "--level", "5",  "--count",
          "100",  "--versions", "100",     "--heading",  "Room 14", "-o", std::move(output)};
}

bool IsSymlink(const fs::path& path) { return fs::is_symlink(fs::symlink_status(path)); }

// Reads a FIFO to its end on a thread of its own; gives up after the
// patience when no writer comes or the writer never closes it.
class FifoReader {
 public:
  explicit FifoReader(fs::path path)
      : thread_([this, path] {
          // Non-blocking: the open returns at once, the reads wait in poll().
          const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
          if (fd < 0) return;
          const auto deadline = std::chrono::steady_clock::now() + kHangPatience;
          bool writer_seen = false;
          char buffer[65536];
          while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready{fd, POLLIN, 0};
            if (poll(&ready, 1, 50) <= 0) continue;
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) {
              bytes_.append(buffer, static_cast<size_t>(n));
              writer_seen = true;
            } else if (n == 0 && writer_seen) {
              break;  // the writer closed it
            } else if (n == 0) {
              // No writer yet: POLLHUP until one opens it.
              std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
          }
          close(fd);
        }) {}
  // The bytes read, once the writer has closed the FIFO.
  const std::string& Finish() {
    thread_.join();
    return bytes_;
  }

 private:
  std::string bytes_;
  std::thread thread_;
};

// Sends `signal_number` to `pid` as soon as a file whose name starts with
// "." appears in `folder` (the hidden temporary), or after the patience.
class SignalAtTemporary {
 public:
  SignalAtTemporary(const fs::path& folder, int signal_number)
      : fd_(inotify_init1(IN_CLOEXEC)), signal_number_(signal_number) {
    inotify_add_watch(fd_, folder.c_str(), IN_CREATE);
  }
  ~SignalAtTemporary() { close(fd_); }

  void operator()(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + kHangPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd ready{fd_, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      alignas(inotify_event) char buffer[4096];
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && event->name[0] == '.') {
          kill(pid, signal_number_);
          seen_ = true;
          return;
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }
  bool seen() const { return seen_; }

 private:
  int fd_;
  int signal_number_;
  bool seen_ = false;
};

// Runs one interactive job up to the printer prompt (a linear worksheet,
// whole roots, level 1, 20 problems: enough for the pauses after printing
// to be timed ones).
bool RunUpToThePrompt(TerminalSession& session) {
  if (!ReachMenu(session)) return false;
  session.Type("1");
  if (!session.WaitForText(1, 2, "Roots are:")) return false;
  session.Type("11");
  session.Type("20\r");
  return session.WaitForText(20, 28, " then press SPACE BAR ");
}

bool FailureReportShown(const TerminalSession& session) {
  return session.ScreenText().find("Hit any key to return to system") != std::string::npos;
}

// --- The attacks. ---------------------------------------------------------

struct Attack {
  const char* name;
  std::function<void()> run;
};

// Creates the link `link` to `target` as the user nobody when this runs as
// the superuser (the attacker is another user), else as this user.
void PlantLink(const fs::path& target, const fs::path& link) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    _exit(symlink(target.c_str(), link.c_str()) == 0 ? 0 : 4);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0) << "cannot plant " << link;
}

void PlantedLinkAtTheTemporaryIsNeverFollowed() {
  // Another user who can write in the folder (a shared one, sticky like
  // /tmp) plants a link where the program used to put its temporary
  // (NAME.part-PID), pointing at a file of the victim's. The pid is known
  // here before the program starts.
  for (const char* output : {"X.prn", "X.txt", "X.pdf"}) {
    TempFolder folder;
    fs::permissions(folder.path(), static_cast<fs::perms>(01777));
    const fs::path victim = folder.path() / "victim.dat";
    WriteFile(victim, "precious");
    Launch launch = LaunchIn(folder.path(), Make(output));
    launch.before_start = [&](pid_t pid) {
      PlantLink(victim, folder.path() / (std::string(output) + ".part-" + std::to_string(pid)));
      PlantLink(victim, folder.path() /
                            ("." + std::string(output) + "." + std::to_string(pid) + ".0.part"));
    };
    const Outcome outcome = Run(launch);
    EXPECT_EQ(outcome.status, ExitStatus::Exited(0)) << output << ": " << outcome.err;
    EXPECT_EQ(ReadFile(victim), "precious") << output;
    EXPECT_FALSE(IsSymlink(folder.path() / output)) << output;
    EXPECT_TRUE(fs::is_regular_file(folder.path() / output)) << output;
  }
}

void DevicesAndFifosAreStreamedNeverReplaced() {
  TempFolder folder;
  ASSERT_EQ(RunIn(folder.path(), Make("job.prn")).status, ExitStatus::Exited(0));
  const std::string stream = ReadFile(folder.path() / "job.prn");
  // A FIFO with a reader gets the bytes and stays a FIFO.
  struct Case {
    std::vector<std::string> arguments;
    std::string starts;
  };
  const fs::path fifo = folder.path() / "out.fifo";
  const Case kCases[] = {
      {Make(fifo.string() + ".prn"), stream},
      {{"render", "job.prn", "-o", fifo.string() + ".pdf"}, "%PDF-"},
  };
  for (const Case& c : kCases) {
    const fs::path target = c.arguments.back();
    ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
    FifoReader reader(target);
    const Outcome outcome = RunIn(folder.path(), c.arguments);
    EXPECT_EQ(outcome.status, ExitStatus::Exited(0)) << target << ": " << outcome.err;
    EXPECT_TRUE(reader.Finish().starts_with(c.starts)) << target;
    EXPECT_TRUE(fs::is_fifo(target)) << target << " was replaced";
    fs::remove(target);
  }
  // A FIFO with no reader ends after the (scaled) timeout with one line.
  for (const std::vector<std::string>& arguments :
       {Make("lonely.prn"), std::vector<std::string>{"render", "job.prn", "-o", "lonely.pdf"}}) {
    const fs::path target = folder.path() / arguments.back();
    ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
    std::vector<std::string> scaled = {"--time-scale", "0.01"};
    scaled.insert(scaled.end(), arguments.begin(), arguments.end());
    const Outcome outcome = RunIn(folder.path(), scaled);
    EXPECT_FALSE(outcome.hung) << target;
    EXPECT_EQ(outcome.status, ExitStatus::Exited(1)) << target;
    EXPECT_NE(outcome.err.find("nothing read from it"), std::string::npos) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_TRUE(fs::is_fifo(target)) << target;
    fs::remove(target);
  }
  // A character device of our own (the null device, made in the folder):
  // written, never replaced. Only the superuser may make one.
  if (geteuid() == 0) {
    const fs::path device = folder.path() / "null.pdf";
    ASSERT_EQ(mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const Outcome outcome = RunIn(folder.path(), {"render", "job.prn", "-o", device});
    EXPECT_EQ(outcome.status, ExitStatus::Exited(0)) << outcome.err;
    struct stat info {};
    ASSERT_EQ(lstat(device.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device was replaced";
    fs::remove(device);
  }
  EXPECT_EQ(Join(Names(folder.path())), "CDE.DAT job.prn ");
}

void TwoProgramsNeverSaveUnderOneName() {
  // While one program prints a job and its screen names the PDF, another
  // program (here: this test) saves a file in the same folder under the
  // next free name, as a second Vordane printing the same sheet in the
  // same second would. The name on the screen must already be taken, and
  // must end up holding the job.
  TempFolder folder;
  TerminalSession session(StartIn(folder.path(), {"--time-scale", "0.05", "--mute"}));
  ASSERT_TRUE(RunUpToThePrompt(session)) << session.ScreenText();
  session.Type(" ");
  ASSERT_TRUE(session.WaitUntil([&] { return session.Text(25, 2, 13) == "Printing to "; }))
      << session.ScreenText();
  std::string name = session.Text(25, 14, 79);
  name.erase(name.find_last_not_of(' ') + 1);
  ASSERT_TRUE(name.starts_with("worksheet-")) << name;
  const int other = open((folder.path() / name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  const bool taken_by_other = other >= 0;
  if (taken_by_other) {
    EXPECT_EQ(write(other, "the other program's sheet", 25), 25);
    close(other);
  }
  ASSERT_TRUE(session.WaitUntil([&] { return MenuIsShown(session); })) << session.ScreenText();
  EXPECT_FALSE(taken_by_other) << "the name on the screen was free for another program";
  EXPECT_EQ(ReadFile(folder.path() / name).substr(0, 5), "%PDF-") << name;
  EXPECT_EQ(Join(Names(folder.path())), "CDE.DAT " + name + " ");
  EXPECT_EQ(QuitFromMenu(session), ExitStatus::Exited(0));

  // Two programs printing the same sheet into one folder: two files, each
  // under the name its own screen gave.
  TempFolder shared;
  const std::vector<std::string> arguments = {"--seed", "398", "--time-scale", "0.05", "--mute"};
  TerminalSession first(StartIn(shared.path(), arguments));
  TerminalSession second(StartIn(shared.path(), arguments));
  ASSERT_TRUE(RunUpToThePrompt(first)) << first.ScreenText();
  ASSERT_TRUE(RunUpToThePrompt(second)) << second.ScreenText();
  first.Type(" ");
  second.Type(" ");
  std::string names[2];
  TerminalSession* sessions[2] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    TerminalSession& one = *sessions[i];
    ASSERT_TRUE(one.WaitUntil([&] { return one.Text(25, 2, 13) == "Printing to "; }))
        << one.ScreenText();
    names[i] = one.Text(25, 14, 79);
    names[i].erase(names[i].find_last_not_of(' ') + 1);
  }
  for (TerminalSession* one : sessions) {
    ASSERT_TRUE(one->WaitUntil([&] { return MenuIsShown(*one); })) << one->ScreenText();
  }
  EXPECT_NE(names[0], names[1]);
  for (const std::string& saved : names) {
    EXPECT_EQ(ReadFile(shared.path() / saved).substr(0, 5), "%PDF-") << saved;
  }
  EXPECT_EQ(Names(shared.path()).size(), 3u) << Join(Names(shared.path()));
  EXPECT_EQ(QuitFromMenu(first), ExitStatus::Exited(0));
  EXPECT_EQ(QuitFromMenu(second), ExitStatus::Exited(0));
}

void RawStreamIsRefusedOnATerminal() {
  TempFolder folder;
  Launch launch = LaunchIn(folder.path(), Make("-"));
  launch.stdout_is_terminal = true;
  const Outcome outcome = Run(launch);
  EXPECT_EQ(outcome.status, ExitStatus::Exited(2));
  EXPECT_TRUE(outcome.err.starts_with(
      "vordane make: standard output is a terminal; use -o FILE or pipe it\nUsage: "))
      << outcome.err;
  EXPECT_EQ(outcome.out.find('\x1b'), std::string::npos) << "an ESC reached the terminal";
  EXPECT_EQ(outcome.out, "");
}

void AWavIsNeverHalfWrittenNorWrittenThroughALink() {
  TempFolder folder;
  const fs::path wav = folder.path() / "tune.wav";
  ASSERT_EQ(RunIn(folder.path(), {"tune", "1", "--wav", "tune.wav"}).status, ExitStatus::Exited(0));
  const std::string whole = ReadFile(wav);
  // A full disk (a file size limit of 10 KB): the old file stays as it was.
  Launch full = LaunchIn(folder.path(), {"tune", "2", "--wav", "tune.wav"});
  full.wrapper = {"/usr/bin/prlimit", "--fsize=10000"};
  const Outcome outcome = Run(full);
  EXPECT_EQ(outcome.status, ExitStatus::Exited(1));
  EXPECT_EQ(ReadFile(wav), whole);
  EXPECT_EQ(Join(Names(folder.path())), "CDE.DAT tune.wav ");
  // A link at the WAV's name: replaced by the file, its target untouched.
  const fs::path victim = folder.path() / "victim.dat";
  WriteFile(victim, "precious");
  fs::remove(wav);
  fs::create_symlink(victim, wav);
  EXPECT_EQ(RunIn(folder.path(), {"tune", "1", "--wav", "tune.wav"}).status, ExitStatus::Exited(0));
  EXPECT_EQ(ReadFile(victim), "precious");
  EXPECT_FALSE(IsSymlink(wav));
  EXPECT_EQ(ReadFile(wav), whole);
}

void AStopSignalMidWriteLeavesNothingAndExits128PlusN() {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    for (const bool render : {false, true}) {
      TempFolder folder;
      if (render) {
        ASSERT_EQ(RunIn(folder.path(), BigMake("big.prn")).status, ExitStatus::Exited(0));
      }
      SignalAtTemporary stop(folder.path(), signal_number);
      const std::vector<std::string> arguments =
          render ? std::vector<std::string>{"render", "big.prn", "-o", "out.pdf"}
                 : BigMake("out.pdf");
      Launch launch = LaunchIn(folder.path(), arguments);
      launch.while_running = std::ref(stop);
      const Outcome outcome = Run(launch);
      const std::string what = arguments[0] + " " + strsignal(signal_number);
      ASSERT_TRUE(stop.seen()) << what;
      EXPECT_EQ(outcome.status, ExitStatus::Exited(128 + signal_number)) << what;
      EXPECT_EQ(Join(Names(folder.path())), render ? "CDE.DAT big.prn " : "CDE.DAT ") << what;
    }
  }
  // Temporaries left by a killed program are removed at the next write in
  // their folder once a day old, when they are regular files of this user;
  // a young one, a link and other hidden files stay.
  TempFolder folder;
  const std::string old_name = ".out.prn.0123abcd.vordane-tmp";
  const std::string young_name = ".out.prn.89abcdef.vordane-tmp";
  const std::string link_name = ".out.prn.fedcba98.vordane-tmp";
  const std::string other_name = ".out.prn.0123abcd.tmp";
  for (const std::string& name : {old_name, young_name, other_name}) {
    WriteFile(folder.path() / name, "left");
  }
  fs::create_symlink("CDE.DAT", folder.path() / link_name);
  const time_t two_days_ago = time(nullptr) - 2 * 24 * 60 * 60;
  for (const std::string& name : {old_name, other_name, link_name}) {
    const timespec times[2] = {{two_days_ago, 0}, {two_days_ago, 0}};
    utimensat(AT_FDCWD, (folder.path() / name).c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
  EXPECT_EQ(RunIn(folder.path(), Make("out.prn")).status, ExitStatus::Exited(0));
  EXPECT_EQ(Join(Names(folder.path())),
            Join({other_name, young_name, link_name, "CDE.DAT", "out.prn"}));
}

void TheSiteFileIsBounded() {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> plant;  // makes CDE.DAT
    int status;
    std::string error;
  };
  const Case kCases[] = {
      {"a link to /dev/zero", [](const fs::path& site) { fs::create_symlink("/dev/zero", site); },
       1, "vordane make: File not found: CDE.DAT was looked for in"},
      {"a FIFO", [](const fs::path& site) { mkfifo(site.c_str(), 0600); }, 1,
       "vordane make: File not found: CDE.DAT was looked for in"},
      {"a folder", [](const fs::path& site) { fs::create_directory(site); }, 1,
       "vordane make: File not found: CDE.DAT was looked for in"},
      {"100 KB", [](const fs::path& site) { WriteFile(site, std::string(100'000, 'a')); }, 1,
       "vordane make: File too big: CDE.DAT is longer than 65536 bytes"},
  };
  for (const Case& c : kCases) {
    TempFolder folder(std::nullopt);
    c.plant(folder.path() / "CDE.DAT");
    const Outcome outcome = RunIn(folder.path(), Make("x.prn", {"--site", "CDE.DAT"}));
    EXPECT_FALSE(outcome.hung) << c.name;
    EXPECT_EQ(outcome.status, ExitStatus::Exited(c.status)) << c.name << ": " << outcome.err;
    EXPECT_TRUE(outcome.err.starts_with(c.error)) << c.name << ": " << outcome.err;
    EXPECT_FALSE(fs::exists(folder.path() / "x.prn")) << c.name;
  }
  // A heading of 100,000 characters, a hundred times over: refused at once.
  TempFolder folder;
  const Outcome huge = RunIn(
      folder.path(), Make("x.prn", {"--versions", "100", "--heading", std::string(100'000, 'H')}));
  EXPECT_EQ(huge.status, ExitStatus::Exited(2));
  EXPECT_TRUE(huge.err.starts_with("vordane make: --heading must be at most 200 characters\n"))
      << huge.err;
  EXPECT_LT(huge.max_rss_kb, 100'000);
  EXPECT_EQ(RunIn(folder.path(), Make("x.prn", {"--heading", std::string(200, 'H')})).status,
            ExitStatus::Exited(0));

  // The interactive program: a FIFO as CDE.DAT is the failure report, not a
  // blank screen forever.
  TempFolder fifo_folder(std::nullopt);
  ASSERT_EQ(mkfifo((fifo_folder.path() / "CDE.DAT").c_str(), 0600), 0);
  TerminalSession session(StartIn(fifo_folder.path(), {"--time-scale", "0"}));
  ASSERT_TRUE(session.WaitUntil([&] { return FailureReportShown(session); }))
      << session.ScreenText();
  EXPECT_NE(session.ScreenText().find("File not found"), std::string::npos);
  session.Type("x");
  EXPECT_EQ(session.WaitForExit(), ExitStatus::Exited(1));
  EXPECT_TRUE(session.error_output().starts_with("vordane: File not found: CDE.DAT"))
      << session.error_output();
}

void APrinterFifoWithoutAReaderTimesOut() {
  TempFolder folder;
  ASSERT_EQ(mkfifo((folder.path() / "printer").c_str(), 0600), 0);
  // 30 seconds at a time scale of 0.01: 0.3 seconds.
  TerminalSession session(
      StartIn(folder.path(), {"--time-scale", "0.01", "--mute", "--printer", "./printer"}));
  ASSERT_TRUE(RunUpToThePrompt(session)) << session.ScreenText();
  session.Type(" ");
  ASSERT_TRUE(session.WaitUntil([&] { return FailureReportShown(session); }))
      << session.ScreenText();
  EXPECT_NE(session.ScreenText().find("Device timeout"), std::string::npos) << session.ScreenText();
  session.Type("x");
  EXPECT_EQ(session.WaitForExit(), ExitStatus::Exited(1));
  EXPECT_TRUE(session.error_output().starts_with("vordane: Device timeout: cannot open ./printer"))
      << session.error_output();
  EXPECT_TRUE(fs::is_fifo(folder.path() / "printer"));
}

void ControlCodesOfTheHeadingNeverReachThePrinter() {
  TempFolder folder;
  ASSERT_EQ(RunIn(folder.path(), Make("plain.prn", {"--heading", "Room?14?@"})).status,
            ExitStatus::Exited(0));
  ASSERT_EQ(RunIn(folder.path(), Make("coded.prn", {"--heading", "Room\f14\x1b@"})).status,
            ExitStatus::Exited(0));
  const std::string coded = ReadFile(folder.path() / "coded.prn");
  EXPECT_EQ(coded, ReadFile(folder.path() / "plain.prn"));
  EXPECT_EQ(coded.find('\f'), ReadFile(folder.path() / "plain.prn").find('\f'));
  // The same from the site file, in the interactive program's raw stream.
  TempFolder site_folder("HCMS0417Room\f14\x1b@\r\n");
  TerminalSession session(
      StartIn(site_folder.path(), {"--time-scale", "0", "--printer", "spool.prn"}));
  ASSERT_TRUE(RunUpToThePrompt(session)) << session.ScreenText();
  session.Type(" ");
  ASSERT_TRUE(session.WaitUntil([&] { return MenuIsShown(session); })) << session.ScreenText();
  const std::string spool = ReadFile(site_folder.path() / "spool.prn");
  EXPECT_NE(spool.find("Room?14?@\r\n"), std::string::npos);
  EXPECT_EQ(spool.find("\x1b@"), std::string::npos) << "the printer was reset";
  EXPECT_EQ(QuitFromMenu(session), ExitStatus::Exited(0));
}

void LongOutputNamesWork() {
  for (const size_t length : {244u, 250u, 255u}) {
    for (const char* ending : {".prn", ".pdf"}) {
      TempFolder folder;
      const std::string name = std::string(length - 4, 'n') + ending;
      const Outcome outcome = RunIn(folder.path(), Make(name));
      EXPECT_EQ(outcome.status, ExitStatus::Exited(0)) << length << ending << ": " << outcome.err;
      EXPECT_EQ(Join(Names(folder.path())), "CDE.DAT " + name + " ") << length << ending;
    }
  }
}

void AReplacedFileKeepsItsMode() {
  struct Case {
    std::optional<mode_t> existing;  // the file there before, with this mode
    mode_t umask;
    mode_t expected;
  };
  const Case kCases[] = {
      {0600, 022, 0600},          // a private key stays private
      {0640, 077, 0640},          // the replaced file's mode, not the umask's
      {std::nullopt, 022, 0644},  // a new file: the umask's default
      {std::nullopt, 027, 0640},
  };
  for (const Case& c : kCases) {
    TempFolder folder;
    const fs::path key = folder.path() / "key.pdf";
    if (c.existing) {
      WriteFile(key, "old key");
      chmod(key.c_str(), *c.existing);
    }
    Launch launch = LaunchIn(folder.path(), Make("key.pdf", {"--key-only"}));
    launch.umask = c.umask;
    ASSERT_EQ(Run(launch).status, ExitStatus::Exited(0));
    struct stat info {};
    ASSERT_EQ(stat(key.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, c.expected) << std::oct << c.expected;
    EXPECT_EQ(ReadFile(key).substr(0, 5), "%PDF-");
  }
  // The superuser replacing a user's file leaves it that user's.
  if (geteuid() == 0) {
    TempFolder folder;
    const fs::path key = folder.path() / "key.pdf";
    WriteFile(key, "old key");
    ASSERT_EQ(chown(key.c_str(), 65534, 65534), 0);
    ASSERT_EQ(RunIn(folder.path(), Make("key.pdf", {"--key-only"})).status, ExitStatus::Exited(0));
    struct stat info {};
    ASSERT_EQ(stat(key.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
  }
}

void NumbersOnTheCommandLineAreDecimalAndInRange() {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string error;  // the start of standard error
  };
  const std::string seed_range =
      "vordane: --seed must be a whole number from 0 to 18446744073709551615\n";
  const std::string time_scale_range = "vordane: --time-scale must be a number from 0 to 1000\n";
  const Case kCases[] = {
      {{"--time-scale", "1e12"}, 2, time_scale_range},
      {{"--time-scale", "1001"}, 2, time_scale_range},
      {{"--seed", "18446744073709551616"}, 2, seed_range},
      {{"--seed", "-1"}, 2, seed_range},
      {{"--seed", "0x10"}, 2, seed_range},
      {{"--seed", "1e3"}, 2, seed_range},
      {Make("x.prn", {"--count", "0x10"}), 2, "vordane make: --count must be an even number"},
      {Make("x.prn", {"--count", "1e1"}), 2, "vordane make: --count must be an even number"},
      {Make("x.prn", {"--level", "99999999999"}), 2, "vordane make: --level must be 1 to 5"},
      {{"tune", "0x1", "--wav", "x.wav"}, 2, "vordane tune: K must be 1 to 5"},
  };
  TempFolder folder;
  for (const Case& c : kCases) {
    const Outcome outcome = RunIn(folder.path(), c.arguments);
    EXPECT_EQ(outcome.status, ExitStatus::Exited(c.status)) << c.arguments[1] << outcome.err;
    EXPECT_TRUE(outcome.err.starts_with(c.error)) << c.arguments[1] << ": " << outcome.err;
  }
  // The largest seed is taken; leading zeros are decimal, not octal.
  std::vector<std::string> largest = {"--seed", "18446744073709551615"};
  const std::vector<std::string> batch = Make("-", {"--count", "10"});
  largest.insert(largest.end(), batch.begin(), batch.end());
  EXPECT_EQ(RunIn(folder.path(), largest).status, ExitStatus::Exited(0));
  EXPECT_EQ(RunIn(folder.path(), Make("-", {"--count", "010"})).out,
            RunIn(folder.path(), Make("-", {"--count", "10"})).out);
  EXPECT_EQ(Join(Names(folder.path())), "CDE.DAT ");
}

void RenderHoldsOnePageAtATime() {
  TempFolder folder;
  // 40,000 pages of one character each: more than a whole read buffer.
  std::string stream;
  for (int i = 0; i < 40'000; ++i) stream += "x\f";
  WriteFile(folder.path() / "many.prn", stream);
  // Under AddressSanitizer, freed memory is held in quarantine: none here,
  // so that the peak is the program's own.
  Launch launch = LaunchIn(folder.path(), {"render", "many.prn", "-o", "many.pdf"});
  launch.environment = {"ASAN_OPTIONS=quarantine_size_mb=0:detect_leaks=0"};
  const Outcome outcome = Run(launch);
  EXPECT_EQ(outcome.status, ExitStatus::Exited(0)) << outcome.err;
  // A page in memory is about 10 KB; a read buffer's worth of pages at once
  // would be several hundred megabytes.
  EXPECT_LT(outcome.max_rss_kb, 100'000);
}

void RenderNeverReplacesItsInput() {
  TempFolder folder;
  ASSERT_EQ(RunIn(folder.path(), Make("x.prn")).status, ExitStatus::Exited(0));
  const std::string stream = ReadFile(folder.path() / "x.prn");
  fs::create_hard_link(folder.path() / "x.prn", folder.path() / "same.pdf");
  fs::create_symlink("x.prn", folder.path() / "link.pdf");
  for (const char* output : {"x.prn", "./x.prn", "same.pdf", "link.pdf"}) {
    // --format pdf, so that the output's ending is no reason to refuse it.
    const Outcome outcome =
        RunIn(folder.path(), {"render", "x.prn", "-o", output, "--format", "pdf"});
    EXPECT_EQ(outcome.status, ExitStatus::Exited(2)) << output;
    EXPECT_EQ(outcome.err,
              std::string("vordane render: ") + output + " is the input x.prn " +
                  "itself; give another output name\n" +
                  "Usage: vordane render FILE -o OUT [--format FORM] [--paper PAPER]\n" +
                  "Try 'vordane render --help' for more.\n");
    EXPECT_EQ(ReadFile(folder.path() / "x.prn"), stream) << output;
  }
  // And a message names its option once.
  const Outcome printer = RunIn(folder.path(), {"--printer", "lp:a;b"});
  EXPECT_EQ(printer.status, ExitStatus::Exited(2));
  EXPECT_EQ(printer.err, "vordane: --printer lp:a;b: \"a;b\" is not a print queue name\n");
}

// --- Links, devices and names: what the output name is decides. ---------

// Whether the kernel follows a link another user planted in a sticky
// world-writable folder such as /tmp (fs.protected_symlinks at 0).
bool KernelFollowsPlantedLinks() {
  std::ifstream setting("/proc/sys/fs/protected_symlinks");
  int value = 1;
  return static_cast<bool>(setting >> value) && value == 0;
}

// A folder every user may write, inside `folder`, where the kernel does not
// stop the superuser from following another user's link: sticky, as /tmp
// is, when fs.protected_symlinks is 0 (the setting itself is the
// machine's, not the test's to change), else not sticky, where that
// protection never applies.
fs::path SharedFolder(const fs::path& folder) {
  fs::permissions(folder, static_cast<fs::perms>(0755));
  const fs::path shared = folder / "shared";
  fs::create_directory(shared);
  chmod(shared.c_str(), KernelFollowsPlantedLinks() ? 01777 : 0777);
  return shared;
}

// Runs `command` as the user nobody (the attacker), as root can.
void AsNobody(const std::string& command) {
  const int status = std::system(("su nobody -s /bin/sh -c '" + command + "'").c_str());
  EXPECT_EQ(status, 0) << command;
}

bool IsRegularFile(const fs::path& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void APlantedLinkIsNeverFollowedToADeviceOrFifo() {
  if (geteuid() != 0) GTEST_SKIP() << "planting another user's link needs the superuser";
  TempFolder folder;
  ASSERT_EQ(RunIn(folder.path(), Make("job.prn")).status, ExitStatus::Exited(0));
  // The devices live in a folder of root's own: the null device, and a FIFO
  // with a reader that must get nothing.
  const fs::path own = folder.path() / "own";
  fs::create_directory(own);
  const fs::path device = own / "device";
  ASSERT_EQ(mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  const fs::path fifo = own / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  const fs::path shared = SharedFolder(folder.path());
  struct Case {
    const char* name;
    std::vector<std::string> arguments;  // with OUT for the planted name
    const char* starts;
  };
  const Case kCases[] = {
      {"quiz.pdf", Make("OUT"), "%PDF-"},
      {"quiz.prn", Make("OUT"), "        "},
      {"render.pdf", {"render", (folder.path() / "job.prn").string(), "-o", "OUT"}, "%PDF-"},
      {"tune.wav", {"tune", "1", "--wav", "OUT"}, "RIFF"},
  };
  for (const Case& c : kCases) {
    for (const fs::path& target : {device, fifo}) {
      const fs::path planted = shared / c.name;
      AsNobody("ln -s " + target.string() + " " + planted.string());
      std::optional<FifoReader> reader;
      if (target == fifo) reader.emplace(fifo);
      std::vector<std::string> arguments = c.arguments;
      std::replace(arguments.begin(), arguments.end(), std::string("OUT"), planted.string());
      std::vector<std::string> scaled = {"--time-scale", "0.01"};
      scaled.insert(scaled.end(), arguments.begin(), arguments.end());
      const Outcome outcome = RunIn(folder.path(), scaled);
      const std::string what = std::string(c.name) + " -> " + target.string();
      EXPECT_EQ(outcome.status, ExitStatus::Exited(0)) << what << ": " << outcome.err;
      // Read only when it is a file: through a link to the FIFO, reading
      // would wait for a writer forever.
      const bool replaced = IsRegularFile(planted);
      EXPECT_TRUE(replaced) << what << ": the link was followed";
      if (replaced) {
        EXPECT_TRUE(ReadFile(planted).starts_with(c.starts)) << what;
        struct stat info {};
        ASSERT_EQ(lstat(planted.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 0u) << what;
      }
      if (reader) {
        // Open the FIFO once more so that the reader ends (once the reader
        // has opened its end: until then there is no reader to open for).
        int ender = -1;
        for (int tries = 0; ender < 0 && tries < 500; ++tries) {
          ender = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
          if (ender < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (ender >= 0) {
          if (write(ender, "-", 1) != 1) ADD_FAILURE();
          close(ender);
        }
        EXPECT_EQ(reader->Finish(), "-") << what << ": the FIFO got bytes";
      }
      fs::remove(planted);
    }
  }
  struct stat info {};
  ASSERT_EQ(lstat(device.c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  // A link of one's own to a device is followed: it is the user's choice.
  fs::create_symlink(device, own / "mine.pdf");
  EXPECT_EQ(RunIn(folder.path(), Make((own / "mine.pdf").string())).status, ExitStatus::Exited(0));
  EXPECT_TRUE(fs::is_symlink(own / "mine.pdf"));
}

void APrinterFileIsNeverALinkNorAnotherUsersFile() {
  TempFolder folder;
  const fs::path shared = SharedFolder(folder.path());
  const fs::path victim = folder.path() / "victim.txt";
  WriteFile(victim, "precious");
  const fs::path chosen = shared / "chosen.txt";
  struct Case {
    const char* name;
    bool needs_root;
    std::function<void(const fs::path&)> plant;  // makes the printer file
    std::string says;                            // after "vordane: --printer NAME: "
  };
  const std::string link = "it is a link, which a printer file never follows; name the file itself";
  const Case kCases[] = {
      {"a link to a victim's file", true,
       [&](const fs::path& spool) { AsNobody("ln -s " + victim.string() + " " + spool.string()); },
       link},
      {"a dangling link where its owner chose", true,
       [&](const fs::path& spool) { AsNobody("ln -s " + chosen.string() + " " + spool.string()); },
       link},
      {"another user's file", true,
       [&](const fs::path& spool) {
         AsNobody("printf x > " + spool.string() + " && chmod 644 " + spool.string());
       },
       "it belongs to another user (uid 65534); a printer file must be yours"},
      {"a file anyone may write", false,
       [](const fs::path& spool) {
         WriteFile(spool, "x");
         chmod(spool.c_str(), 0666);
       },
       "anyone may write to it (mode 0666); a printer file must be yours alone"},
      {"a read-only file", false,
       [](const fs::path& spool) {
         WriteFile(spool, "x");
         chmod(spool.c_str(), 0444);
       },
       "it is read-only (mode 0444); make it writable (chmod u+w) to print to it, or give "
       "another name"},
  };
  for (const Case& c : kCases) {
    if (c.needs_root && geteuid() != 0) continue;
    const fs::path spool = shared / "spool.prn";
    c.plant(spool);
    const Outcome outcome =
        RunIn(folder.path(), {"--time-scale", "0", "--printer", spool.string()});
    EXPECT_EQ(outcome.status, ExitStatus::Exited(2)) << c.name << ": " << outcome.err;
    EXPECT_EQ(outcome.err, "vordane: --printer " + spool.string() + ": " + c.says + "\n") << c.name;
    EXPECT_EQ(outcome.out, "") << c.name << ": the terminal was touched";
    EXPECT_EQ(ReadFile(victim), "precious") << c.name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(chosen))) << c.name;
    fs::remove(spool);
  }
}

void TheKeyNeverGoesOverTheWorksheetsUnderAnotherSpelling() {
  TempFolder folder;
  fs::create_directory(folder.path() / "sub");
  const std::string here = folder.path().filename();
  for (const std::string& key :
       {std::string("./out.pdf"), std::string(".//out.pdf"), (folder.path() / "out.pdf").string(),
        "../" + here + "/out.pdf", std::string("sub/../out.pdf"), std::string("out.pdf")}) {
    const Outcome outcome = RunIn(folder.path(), Make("out.pdf", {"--key-output", key}));
    EXPECT_EQ(outcome.status, ExitStatus::Exited(2)) << key << ": " << outcome.err;
    EXPECT_TRUE(
        outcome.err.starts_with("vordane make: --key-output must name another file than -o\n"))
        << key << ": " << outcome.err;
    EXPECT_EQ(Join(Names(folder.path())), "CDE.DAT sub ") << key;
  }
  // Another file in the same folder is fine.
  EXPECT_EQ(RunIn(folder.path(), Make("out.pdf", {"--key-output", "./key.pdf"})).status,
            ExitStatus::Exited(0));
  EXPECT_EQ(Join(Names(folder.path())), "CDE.DAT key.pdf out.pdf sub ");
}

void PathsUnderDevAndProcAreWhatTheyAre() {
  // /dev/shm is a folder like any other (tmpfs): new files are made there,
  // an existing one is replaced, never appended to, and a folder there
  // takes the interactive program's PDFs.
  if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm on this machine";
  std::string pattern = "/dev/shm/vordane-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path shm = pattern;
  TempFolder folder;
  const fs::path pdf = shm / "x.pdf";
  for (int run = 0; run < 2; ++run) {
    const Outcome outcome = RunIn(folder.path(), Make(pdf.string()));
    EXPECT_EQ(outcome.status, ExitStatus::Exited(0)) << run << ": " << outcome.err;
    const std::string bytes = ReadFile(pdf);
    EXPECT_TRUE(bytes.starts_with("%PDF-")) << run;
    EXPECT_EQ(bytes.find("%%EOF"), bytes.rfind("%%EOF")) << run << ": appended";
  }
  const fs::path wav = shm / "t.wav";
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(RunIn(folder.path(), {"tune", "1", "--wav", wav.string()}).status,
              ExitStatus::Exited(0));
  }
  ASSERT_EQ(RunIn(folder.path(), {"tune", "1", "--wav", "fresh.wav"}).status,
            ExitStatus::Exited(0));
  EXPECT_EQ(fs::file_size(wav), fs::file_size(folder.path() / "fresh.wav"));
  // The null device is still a device, written and never replaced.
  EXPECT_EQ(RunIn(folder.path(), Make("/dev/null", {"--format", "pdf"})).status,
            ExitStatus::Exited(0));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  const fs::path jobs = shm / "jobs";
  fs::create_directory(jobs);
  TerminalSession session(
      StartIn(folder.path(), {"--time-scale", "0", "--mute", "--printer", jobs.string()}));
  ASSERT_TRUE(RunUpToThePrompt(session)) << session.ScreenText();
  session.Type(" ");
  ASSERT_TRUE(session.WaitUntil([&] { return MenuIsShown(session); })) << session.ScreenText();
  EXPECT_EQ(QuitFromMenu(session), ExitStatus::Exited(0));
  const std::vector<std::string> saved = Names(jobs);
  ASSERT_EQ(saved.size(), 1u) << session.error_output();
  EXPECT_TRUE(ReadFile(jobs / saved[0]).starts_with("%PDF-"));
  fs::remove_all(shm);
}

void ATerminalNeverGetsAFile() {
  TempFolder folder;
  ASSERT_EQ(RunIn(folder.path(), Make("job.prn")).status, ExitStatus::Exited(0));
  const std::string refusal =
      ": it is a terminal, which would obey the file's bytes as control codes; give a file name "
      "or pipe it\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  const Case kCases[] = {
      {Make("/dev/stdout", {"--format", "pdf"}),
       "vordane make: cannot write /dev/stdout" + refusal},
      {Make("/proc/self/fd/1", {"--format", "prn"}),
       "vordane make: cannot write /proc/self/fd/1" + refusal},
      {Make("/dev/fd/1", {"--format", "pdf"}), "vordane make: cannot write /dev/fd/1" + refusal},
      {{"render", "job.prn", "-o", "/dev/stdout", "--format", "pdf"},
       "vordane render: cannot write /dev/stdout" + refusal},
      // A link of one's own to the standard output, named as a WAV.
      {{"tune", "1", "--wav", "out.wav"}, "vordane: cannot write out.wav" + refusal},
  };
  fs::create_symlink("/dev/stdout", folder.path() / "out.wav");
  for (const Case& c : kCases) {
    Launch launch = LaunchIn(folder.path(), c.arguments);
    launch.stdout_is_terminal = true;
    const Outcome outcome = Run(launch);
    EXPECT_EQ(outcome.status, ExitStatus::Exited(1)) << c.arguments.back() << outcome.err;
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.out, "") << "the file reached the terminal";
  }
  // Through a pipe, /dev/stdout takes the file as -o - does.
  const Outcome piped = RunIn(folder.path(), Make("/dev/stdout", {"--format", "pdf"}));
  EXPECT_EQ(piped.status, ExitStatus::Exited(0)) << piped.err;
  EXPECT_TRUE(piped.out.starts_with("%PDF-"));
}

void NamesArePrintedWithTheirControlCharactersEscaped() {
  TempFolder folder;
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  const Case kCases[] = {
      {Make("a\n\x1b[31m.pdf"), 0, "wrote a\\n\\x1b[31m.pdf: 1 sheet (#537), 2 pages\n"},
      {Make("gone\x1b]0;x\x07/x.pdf"), 1,
       "vordane make: cannot create gone\\x1b]0;x\\x07/x.pdf: No such file or directory\n"},
      {{"render", "in\r\x9b.prn", "-o", "x.pdf"},
       1,
       "vordane render: cannot open in\\r\\x9b.prn: No such file or directory\n"},
      {{"tune", "1", "--wav", "gone\x1b[2J/t.wav"},
       1,
       "vordane: cannot write gone\\x1b[2J/t.wav: No such file or directory\n"},
      {{"--printer", "nofolder\x1b[2J"},
       2,
       "vordane: no such folder: nofolder\\x1b[2J (give nofolder\\x1b[2J/ to create it, or a "
       "file name with an ending)\n"},
  };
  for (const Case& c : kCases) {
    const Outcome outcome = RunIn(folder.path(), c.arguments);
    EXPECT_EQ(outcome.status, ExitStatus::Exited(c.status)) << outcome.err;
    EXPECT_EQ(outcome.err, c.err);
  }
  EXPECT_TRUE(IsRegularFile(folder.path() / "a\n\x1b[31m.pdf"));
}

void RenderTakesPrinterStreamsOnlyAndBoundsThem() {
  TempFolder folder;
  ASSERT_EQ(RunIn(folder.path(), Make("job.pdf")).status, ExitStatus::Exited(0));
  ASSERT_EQ(RunIn(folder.path(), Make("job.qti.zip")).status, ExitStatus::Exited(0));
  WriteFile(folder.path() / "notes.txt", "Room 14\nbring a pencil\n");
  WriteFile(folder.path() / "empty.prn", "");
  WriteFile(folder.path() / "long.prn", std::string(5000, 'x'));
  // A stream that starts well and goes on past 64 MB (a sparse file).
  const fs::path huge = folder.path() / "huge.prn";
  WriteFile(huge, "Room 14\r\n");
  fs::resize_file(huge, (size_t{64} << 20) + 1);
  struct Case {
    std::string input;
    std::string reason;
  };
  const Case kCases[] = {
      {"/dev/zero", "byte 1 is 0x00, which no printer line holds"},
      {"job.pdf",
       "its first line ends in LF alone, as text does (a printer stream's lines end "
       "in CR LF)"},
      {"job.qti.zip", "byte 3 is 0x03, which no printer line holds"},
      {"notes.txt",
       "its first line ends in LF alone, as text does (a printer stream's lines "
       "end in CR LF)"},
      {"empty.prn", "it is empty"},
      {"long.prn", "its first line runs past 4096 bytes without a line end"},
      {"huge.prn", "it is longer than 64 MB, more than any printer stream of a job"},
  };
  for (const Case& c : kCases) {
    const Outcome outcome = RunIn(folder.path(), {"render", c.input, "-o", "out.pdf"});
    EXPECT_FALSE(outcome.hung) << c.input;
    EXPECT_EQ(outcome.status, ExitStatus::Exited(1)) << c.input;
    EXPECT_EQ(outcome.err,
              "vordane render: " + c.input + " is not a printer stream: " + c.reason + "\n");
    EXPECT_FALSE(fs::exists(folder.path() / "out.pdf")) << c.input;
  }
}

void AReadOnlyFileIsNotReplacedAndALinkLendsNoModeNorOwner() {
  TempFolder folder;
  ASSERT_EQ(RunIn(folder.path(), Make("job.prn")).status, ExitStatus::Exited(0));
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  const std::string reason =
      ": it is read-only (mode 0444); make it writable (chmod u+w) to replace it, or give "
      "another name\n";
  const Case kCases[] = {
      {Make("kept.pdf"), "vordane make: cannot replace kept.pdf" + reason},
      {{"render", "job.prn", "-o", "kept.pdf"}, "vordane render: cannot replace kept.pdf" + reason},
      {{"tune", "1", "--wav", "kept.wav"}, "vordane: cannot write kept.wav" + reason},
  };
  for (const Case& c : kCases) {
    const fs::path kept = folder.path() / c.arguments.back();
    WriteFile(kept, "the teacher's own");
    chmod(kept.c_str(), 0444);
    const Outcome outcome = RunIn(folder.path(), c.arguments);
    EXPECT_EQ(outcome.status, ExitStatus::Exited(1)) << c.arguments.back() << outcome.err;
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(ReadFile(kept), "the teacher's own");
    fs::remove(kept);
  }
  // A link's mode and owner are its own, not its target's: another user's
  // link to their own writable file gives the new file neither.
  if (geteuid() != 0) return;
  const fs::path shared = SharedFolder(folder.path());
  const fs::path theirs = shared / "theirs.pdf";
  AsNobody("printf x > " + theirs.string() + " && chmod 666 " + theirs.string() + " && ln -s " +
           theirs.string() + " " + (shared / "key.pdf").string());
  Launch launch = LaunchIn(folder.path(), Make((shared / "key.pdf").string(), {"--key-only"}));
  launch.umask = 022;
  ASSERT_EQ(Run(launch).status, ExitStatus::Exited(0));
  struct stat info {};
  ASSERT_EQ(lstat((shared / "key.pdf").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0644u);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(ReadFile(theirs), "x");
}

const Attack kAttacks[] = {
    {"F01_PlantedLinkAtTheTemporaryIsNeverFollowed", PlantedLinkAtTheTemporaryIsNeverFollowed},
    {"F02_DevicesAndFifosAreStreamedNeverReplaced", DevicesAndFifosAreStreamedNeverReplaced},
    {"F03_TwoProgramsNeverSaveUnderOneName", TwoProgramsNeverSaveUnderOneName},
    {"F04_RawStreamIsRefusedOnATerminal", RawStreamIsRefusedOnATerminal},
    {"F05_AWavIsNeverHalfWrittenNorWrittenThroughALink",
     AWavIsNeverHalfWrittenNorWrittenThroughALink},
    {"F06_AStopSignalMidWriteLeavesNothingAndExits128PlusN",
     AStopSignalMidWriteLeavesNothingAndExits128PlusN},
    {"F07_TheSiteFileIsBounded", TheSiteFileIsBounded},
    {"F08_APrinterFifoWithoutAReaderTimesOut", APrinterFifoWithoutAReaderTimesOut},
    {"F09_ControlCodesOfTheHeadingNeverReachThePrinter",
     ControlCodesOfTheHeadingNeverReachThePrinter},
    {"F10_LongOutputNamesWork", LongOutputNamesWork},
    {"F11_AReplacedFileKeepsItsMode", AReplacedFileKeepsItsMode},
    {"F12_NumbersOnTheCommandLineAreDecimalAndInRange",
     NumbersOnTheCommandLineAreDecimalAndInRange},
    {"F13_RenderHoldsOnePageAtATime", RenderHoldsOnePageAtATime},
    {"F14_RenderNeverReplacesItsInput", RenderNeverReplacesItsInput},
    {"F15_APlantedLinkIsNeverFollowedToADeviceOrFifo", APlantedLinkIsNeverFollowedToADeviceOrFifo},
    {"F16_APrinterFileIsNeverALinkNorAnotherUsersFile",
     APrinterFileIsNeverALinkNorAnotherUsersFile},
    {"F17_TheKeyNeverGoesOverTheWorksheetsUnderAnotherSpelling",
     TheKeyNeverGoesOverTheWorksheetsUnderAnotherSpelling},
    {"F18_PathsUnderDevAndProcAreWhatTheyAre", PathsUnderDevAndProcAreWhatTheyAre},
    {"F19_ATerminalNeverGetsAFile", ATerminalNeverGetsAFile},
    {"F20_NamesArePrintedWithTheirControlCharactersEscaped",
     NamesArePrintedWithTheirControlCharactersEscaped},
    {"F21_RenderTakesPrinterStreamsOnlyAndBoundsThem", RenderTakesPrinterStreamsOnlyAndBoundsThem},
    {"F22_AReadOnlyFileIsNotReplacedAndALinkLendsNoModeNorOwner",
     AReadOnlyFileIsNotReplacedAndALinkLendsNoModeNorOwner},
};

void PrintTo(const Attack& attack, std::ostream* out) { *out << attack.name; }

class FileSafetyTest : public ::testing::TestWithParam<Attack> {};

TEST_P(FileSafetyTest, TheAttackFails) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(Attacks, FileSafetyTest, ::testing::ValuesIn(kAttacks),
                         [](const ::testing::TestParamInfo<Attack>& attack) {
                           return std::string(attack.param.name);
                         });

}  // namespace
}  // namespace vordane::e2e
