/*
 * Runs a program on a pseudo-terminal and feeds what it writes into a libvterm emulator, so that
 * tests can ask what a user would see. The session's constructor forks the child and sets up the
 * emulator; from then on ReadSome takes in all bytes, handing terminal output to Feed and standard
 * error to a string. Nothing reads in the background: new output reaches the screen, bell count
 * and scrollback only while a wait or ReadAvailable runs. Keys go the other way, through the
 * emulator's encoder and OnOutput to the master side. The menu helpers near the end are built from
 * these waits.
 */
#include "tests/e2e/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "services/cp437.h"

extern char** environ;

namespace vordane::e2e {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The variables a test sets itself or that would change what it sees.
bool Overridden(std::string_view variable) {
  // Without a '=' find gives npos and substr keeps the whole text, so a bare name is compared too.
  const std::string_view name = variable.substr(0, variable.find('='));
  return name == "TERM" || name == "LANG" || name == "LANGUAGE" || name.starts_with("LC_") ||
         name == "LINES" || name == "COLUMNS" || name == "ESCDELAY" || name == "TERMINFO";
}

std::vector<std::string> EnvironmentFor(const SessionOptions& options) {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!Overridden(*variable)) environment.emplace_back(*variable);
  }
  // An empty option adds no entry at all. As Overridden has already dropped the inherited TERM and
  // LANG, the program then sees the variable as unset, not as an empty string.
  if (!options.term.empty()) environment.push_back("TERM=" + options.term);
  if (!options.lang.empty()) environment.push_back("LANG=" + options.lang);
  environment.insert(environment.end(), options.environment.begin(), options.environment.end());
  return environment;
}

// The pointers lead into the strings' own buffers, so `texts` must outlive the result and stay
// unchanged while it is used. The closing null is the end mark execve needs for both of its lists.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// PC colour order from the emulator's indexed colour (curses order).
int PcColour(int index) { return (index & 0b1010) | ((index & 1) << 2) | ((index >> 2) & 1); }

// An untouched cell holds 0 and becomes a space, which keeps later text in its column. Combining
// characters follow their base in the same cell and are appended after it.
void AppendCell(const VTermScreenCell& cell, std::string& out) {
  if (cell.chars[0] == 0) {
    out += ' ';
    return;
  }
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    if (cell.chars[i] == static_cast<uint32_t>(-1)) return;  // the right half of a wide glyph
    AppendUtf8(cell.chars[i], out);
  }
}

// The master is non-blocking, so a full input queue shows up as EAGAIN; the loop then waits up to
// 100 ms for room and tries again. Partial writes go on from the first unsent byte.
void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      poll(&out, 1, 100);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // the program has gone
    }
  }
}

}  // namespace

TempFolder::TempFolder(std::optional<std::string> site_file) {
  // mkdtemp replaces the X's in place, so the pattern must be a writable string; afterwards it
  // holds the real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "vordane-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  // Binary mode writes the bytes as given, including the default text's carriage return. With
  // nullopt there is no CDE.DAT at all, which differs from an empty one.
  if (site_file) std::ofstream(path_ / "CDE.DAT", std::ios::binary) << *site_file;
}

// The overload with an error code reports failure without throwing, as a destructor must not
// throw. Declare the folder before the session that works in it: the session is then destroyed
// first, and its program is gone when the folder is removed.
TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

SessionOptions StartIn(const std::filesystem::path& folder, std::vector<std::string> arguments) {
  SessionOptions options;
  options.folder = folder;
  options.arguments = std::move(arguments);
  return options;
}

// GoogleTest finds this by its name and argument type, and uses it to show the status in failed
// comparisons.
void PrintTo(const ExitStatus& status, std::ostream* out) {
  if (status.exited) {
    *out << "exit status " << status.code;
  } else {
    *out << "killed by signal " << status.signal << " (" << strsignal(status.signal) << ")";
  }
}

TerminalSession::TerminalSession(SessionOptions options)
    : rows_(options.rows), columns_(options.columns) {
  // The argument and environment lists and the folder's name are built before the fork, since
  // allocating memory in the child is not async-signal-safe.
  std::vector<std::string> arguments{options.binary};
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::string> environment = EnvironmentFor(options);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  const std::string folder = options.folder.string();

  int error_pipe[2];
  // Close-on-exec keeps both original ends out of the program. The child's dup2 copy does not
  // carry the flag, so standard error alone stays connected to the pipe.
  if (pipe2(error_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  // Passing the size here means the program finds the right rows and columns at its first look,
  // with no resize to wait for.
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error(std::string("forkpty failed: ") + strerror(errno));
  if (pid_ == 0) {
    // The child: only async-signal-safe calls from here on.
    dup2(error_pipe[1], STDERR_FILENO);
    // A failed chdir ends the child with 126 and a failed execve with 127, so a test sees either
    // as an ordinary exit status.
    if (chdir(folder.c_str()) != 0) _exit(126);
    // Tests end the program with crash signals on purpose; a zero limit keeps it from writing core
    // files.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // The parent must give up its copy of the write end, or the pipe would never reach end of file
  // after the program ends.
  close(error_pipe[1]);
  error_pipe_ = error_pipe[0];
  // ReadSome reads each descriptor until EAGAIN, so both must be non-blocking; otherwise the last
  // read of every round would hang.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  fcntl(error_pipe_, F_SETFL, fcntl(error_pipe_, F_GETFL) | O_NONBLOCK);

  vterm_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, &TerminalSession::OnOutput, this);
  screen_ = vterm_obtain_screen(vterm_);
  // libvterm keeps the pointer to this table rather than a copy, so it is static. The `this` given
  // with it is kept as well, one reason why a session cannot be copied.
  static const VTermScreenCallbacks kCallbacks = {
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop = &TerminalSession::OnTermProp,
      .bell = &TerminalSession::OnBell,
      .resize = nullptr,
      .sb_pushline = &TerminalSession::OnPushLine,
      .sb_popline = nullptr,
  };
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  // Without this libvterm ignores the switch to the alternate screen. The reset comes last, when
  // the callbacks are in place and can take the properties it reports.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

TerminalSession::~TerminalSession() {
  // A known status means that the child has been reaped and its number may belong to another
  // process, so it must not be killed. Otherwise SIGKILL cannot be caught, which makes the
  // blocking wait sure to end and leaves no zombie.
  if (!status_) {
    kill(pid_, SIGKILL);
    CheckExited(/*wait=*/true);
  }
  if (master_ >= 0) close(master_);
  if (error_pipe_ >= 0) close(error_pipe_);
  if (vterm_ != nullptr) vterm_free(vterm_);
}

// Carries whatever the emulator sends to the program: encoded keys from Type and Press, and its
// answers to terminal queries.
void TerminalSession::OnOutput(const char* bytes, size_t length, void* self) {
  WriteAll(static_cast<TerminalSession*>(self)->master_, std::string_view(bytes, length));
}

int TerminalSession::OnBell(void* self) {
  ++static_cast<TerminalSession*>(self)->bells_;
  return 1;
}

int TerminalSession::OnTermProp(VTermProp property, VTermValue* value, void* self) {
  auto* session = static_cast<TerminalSession*>(self);
  if (property == VTERM_PROP_CURSORVISIBLE) session->cursor_visible_ = value->boolean;
  if (property == VTERM_PROP_ALTSCREEN) session->alternate_screen_ = value->boolean;
  return 1;
}

// The row is turned into text at once, because the cells belong to libvterm and are lent for the
// call. Blank cells at the end stay as spaces.
int TerminalSession::OnPushLine(int columns, const VTermScreenCell* cells, void* self) {
  std::string line;
  for (int column = 0; column < columns; ++column) AppendCell(cells[column], line);
  static_cast<TerminalSession*>(self)->scrollback_.push_back(std::move(line));
  return 1;
}

void TerminalSession::Type(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the length, and the mask 0x7F >> length keeps its payload bits. For "é",
    // bytes C3 A9, the length is 2, C3 & 1F is 3, and (3 << 6) | 29 gives E9. A sequence cut off
    // at the end of the text stops at the last byte present.
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    uint32_t code_point = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    vterm_keyboard_unichar(vterm_, code_point, VTERM_MOD_NONE);
    i += static_cast<size_t>(length);
  }
}

void TerminalSession::Press(VTermKey key, VTermModifier modifiers) {
  vterm_keyboard_key(vterm_, key, modifiers);
}

// Goes past the emulator's key encoder, so the program's terminal gets exactly these bytes.
void TerminalSession::SendBytes(std::string_view bytes) { WriteAll(master_, bytes); }

void TerminalSession::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  // The emulator changes size before the kernel tells the program, so the redraw that follows
  // lands on a screen of the new size.
  vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

void TerminalSession::Signal(int signal_number) {
  // Until the child is reaped its number stays reserved, so an unknown status is enough to know
  // that the signal cannot hit another process.
  if (!status_) kill(pid_, signal_number);
}

bool TerminalSession::ReadSome(Timeout timeout) {
  // poll skips a negative descriptor and leaves its revents at 0, so a closed stream needs no
  // special case. With both streams closed there is nothing to wait for, and the call returns at
  // once.
  std::array<pollfd, 2> fds{pollfd{output_closed_ ? -1 : master_, POLLIN, 0},
                            pollfd{error_pipe_, POLLIN, 0}};
  if (output_closed_ && error_pipe_ < 0) return false;
  poll(fds.data(), fds.size(), static_cast<int>(timeout.count()));
  std::array<char, 65536> buffer;
  // Any event counts, not just POLLIN: a hang-up may come without data, and only a read then shows
  // that the stream has ended.
  if (!output_closed_ && fds[0].revents != 0) {
    for (;;) {
      const ssize_t n = read(master_, buffer.data(), buffer.size());
      if (n > 0) {
        Feed(std::string_view(buffer.data(), static_cast<size_t>(n)));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // Linux reports a terminal whose program side is closed as EIO on the master, not as end of
      // file, so every error but EAGAIN marks the end.
      if (n == 0 || (n < 0 && errno != EAGAIN)) output_closed_ = true;  // EIO: closed
      break;
    }
    vterm_screen_flush_damage(screen_);
  }
  if (error_pipe_ >= 0 && fds[1].revents != 0) {
    for (;;) {
      const ssize_t n = read(error_pipe_, buffer.data(), buffer.size());
      if (n > 0) {
        error_output_.append(buffer.data(), static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n == 0 || (n < 0 && errno != EAGAIN)) {
        close(error_pipe_);
        error_pipe_ = -1;
      }
      break;
    }
  }
  return !output_closed_;
}

void TerminalSession::Feed(std::string_view bytes) {
  output_.append(bytes);
  // Leaving the alternate screen: keep what it showed.
  static constexpr std::string_view kLeaveAlternateScreen = "\x1b[?1049l";
  const size_t leave = bytes.find(kLeaveAlternateScreen);
  // The chunk is split just before the sequence: the emulator takes the first part, the cells are
  // copied while the alternate screen is still up, and the rest, sequence included, follows.
  // Writing the chunk whole would switch screens before anything could be copied.
  if (leave != std::string_view::npos && alternate_screen_) {
    vterm_input_write(vterm_, bytes.data(), leave);
    alternate_screen_at_exit_.clear();
    for (int row = 1; row <= rows_; ++row) {
      std::vector<ScreenCell>& cells = alternate_screen_at_exit_.emplace_back();
      for (int column = 1; column <= columns_; ++column) cells.push_back(CellAt(row, column));
    }
    bytes.remove_prefix(leave);
  }
  vterm_input_write(vterm_, bytes.data(), bytes.size());
}

void TerminalSession::ReadAvailable() { ReadSome(Timeout(0)); }

void TerminalSession::CheckExited(bool wait) {
  if (status_) return;
  int raw = 0;
  // With WNOHANG the result is 0 while the child runs, so status_ stays empty. A child can be
  // reaped just once, hence the early return above.
  const pid_t done = waitpid(pid_, &raw, wait ? 0 : WNOHANG);
  if (done != pid_) return;
  if (WIFEXITED(raw)) status_ = ExitStatus::Exited(WEXITSTATUS(raw));
  if (WIFSIGNALED(raw)) status_ = ExitStatus::Killed(WTERMSIG(raw));
}

bool TerminalSession::WaitUntil(const std::function<bool()>& condition, Timeout timeout) {
  const auto deadline = SteadyClock::now() + timeout;
  for (;;) {
    // Reading and testing come before the look at the clock, so even a zero timeout gives the
    // condition one chance on fresh output.
    ReadAvailable();
    if (condition()) return true;
    const auto left = std::chrono::duration_cast<Timeout>(deadline - SteadyClock::now());
    if (left <= Timeout(0)) return false;
    if (output_closed_) {
      // Nothing more will come: the screen is as it stays.
      if (error_pipe_ < 0) return condition();
      // The terminal is closed but standard error is open, and the condition may depend on it. The
      // short slices also let a condition that needs no output be tried again.
      ReadSome(std::min(left, Timeout(20)));
      continue;
    }
    ReadSome(std::min(left, Timeout(50)));
  }
}

bool TerminalSession::WaitForText(int row, int column, std::string_view utf8, Timeout timeout) {
  return WaitUntil(
      [&] {
        // Reads to the end of the row and compares the beginning, so the caller need not work out
        // how many columns the text takes.
        const std::string text = Text(row, column, columns_);
        return text.starts_with(utf8);
      },
      timeout);
}

bool TerminalSession::WaitForBells(int count, Timeout timeout) {
  return WaitUntil([&] { return bells_ >= count; }, timeout);
}

std::optional<ExitStatus> TerminalSession::WaitForExit(Timeout timeout) {
  const auto deadline = SteadyClock::now() + timeout;
  if (!status_) CheckExited(/*wait=*/false);  // so that a zero timeout still looks
  while (!status_) {
    const auto left = std::chrono::duration_cast<Timeout>(deadline - SteadyClock::now());
    if (left <= Timeout(0)) break;
    // Output is read all the while, since a program blocked on a full terminal would never end.
    // The exit is looked for once the terminal is closed; ReadSome may then return at once, and
    // the short sleep keeps the loop from spinning.
    if (!ReadSome(std::min(left, Timeout(20))) || output_closed_) {
      CheckExited(/*wait=*/false);
      if (!status_) usleep(2000);
    }
  }
  if (status_) {
    // Whatever is left in the pipes.
    while (error_pipe_ >= 0 && ReadSome(Timeout(0))) {
    }
    // With the terminal closed the loop above makes a single pass, as ReadSome's result speaks for
    // the terminal and not for the pipe. This gives late error text up to 100 ms more.
    if (error_pipe_ >= 0) ReadSome(Timeout(100));
  }
  return status_;
}

ScreenCell TerminalSession::CellAt(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  ScreenCell result;
  result.code_point = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
  result.blink = cell.attrs.blink;
  result.bold = cell.attrs.bold;
  result.reverse = cell.attrs.reverse;
  result.default_foreground = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg);
  result.default_background = VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
  if (result.default_foreground) {
    result.foreground = 7;
  } else if (VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx < 16) {
    // Bold lifts an indexed foreground to its bright form: index 4 with bold becomes 1 | 8 = 9. It
    // leaves the default foreground and all backgrounds alone. Indexes from 16 up and RGB colours
    // have no PC number and give -1. Reverse is only reported; the colours are not swapped.
    result.foreground = PcColour(cell.fg.indexed.idx);
    if (result.bold) result.foreground |= 8;
  } else {
    result.foreground = -1;
  }
  if (result.default_background) {
    result.background = 0;
  } else if (VTERM_COLOR_IS_INDEXED(&cell.bg) && cell.bg.indexed.idx < 16) {
    result.background = PcColour(cell.bg.indexed.idx);
  } else {
    result.background = -1;
  }
  return result;
}

// A negative `last` means the right edge. A wide glyph fills two columns but appears once, and
// other characters may take several bytes, so the length of the result is not a column count.
std::string TerminalSession::Text(int row, int first, int last) const {
  if (last < 0) last = columns_;
  std::string text;
  for (int column = first; column <= last; ++column) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    AppendCell(cell, text);
  }
  return text;
}

std::string TerminalSession::ScreenText() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) text += Text(row) + "\n";
  return text;
}

std::pair<int, int> TerminalSession::cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return {position.row + 1, position.col + 1};
}

termios TerminalSession::Modes() const {
  // Asked on the master side, which the session holds open, so the modes can still be read after
  // the program has ended.
  termios modes{};
  tcgetattr(master_, &modes);
  return modes;
}

std::pair<int, int> CanvasOrigin(const TerminalSession& session) {
  // An odd spare row or column goes to the bottom or right: 31 by 101 gives (31 - 25) / 2 = 3 and
  // (101 - 80) / 2 = 10, leaving 11 columns on the right. A terminal that is too small gives 0,
  // not a negative offset.
  return {std::max(0, (session.rows() - 25) / 2), std::max(0, (session.columns() - 80) / 2)};
}

bool MenuIsShown(const TerminalSession& session) {
  const auto [top, left] = CanvasOrigin(session);
  // The prompt's 25 characters fill columns 25 to 49, so the cursor must stand at 50. Checking it
  // as well rejects a picture whose text is there while drawing still goes on.
  return session.Text(top + 18, left + 25, left + 49) == "Enter your choice  1 - 4 " &&
         session.Text(top + 22, left + 67, left + 67) == "\u2584" &&
         session.cursor() == std::pair{top + 18, left + 50};
}

bool ReachMenu(TerminalSession& session, Timeout timeout) {
  const auto deadline = SteadyClock::now() + timeout;
  const auto title_shown = [&] {
    const auto [top, left] = CanvasOrigin(session);
    return session.Text(top + 23, left + 28, left + 51) == "Press RETURN to continue";
  };
  while (SteadyClock::now() < deadline) {
    const auto left = std::chrono::duration_cast<Timeout>(deadline - SteadyClock::now());
    // Either screen ends this wait, since the menu may come up without the title. After RETURN all
    // the time left goes to the menu, so the key is not repeated while the title is still being
    // replaced.
    if (!session.WaitUntil([&] { return MenuIsShown(session) || title_shown(); }, left)) break;
    if (MenuIsShown(session)) return true;
    session.Press(VTERM_KEY_ENTER);
    const auto rest = std::chrono::duration_cast<Timeout>(deadline - SteadyClock::now());
    if (session.WaitUntil([&] { return MenuIsShown(session); }, rest)) return true;
  }
  return false;
}

std::optional<ExitStatus> QuitFromMenu(TerminalSession& session, Timeout timeout) {
  const auto deadline = SteadyClock::now() + timeout;
  session.Type("4");
  while (SteadyClock::now() < deadline) {
    // Each round gives the program half a second to end before the next space, and a space is
    // harmless to send once it has gone. The last look, with a zero timeout, catches an exit right
    // at the deadline.
    if (auto status = session.WaitForExit(Timeout(500))) return status;
    session.Type(" ");
  }
  return session.WaitForExit(Timeout(0));
}

std::string ColourName(int pc_colour) {
  static constexpr std::array<const char*, 16> kNames = {
      "black",     "blue",          "green",     "cyan",        "red",         "magenta",
      "brown",     "light grey",    "dark grey", "light blue",  "light green", "light cyan",
      "light red", "light magenta", "yellow",    "bright white"};
  // CellAt's -1 lands here, so a failure message shows the odd value instead of reading outside
  // the table.
  if (pc_colour < 0 || pc_colour > 15) return "not a PC colour (" + std::to_string(pc_colour) + ")";
  return kNames[static_cast<size_t>(pc_colour)];
}

}  // namespace vordane::e2e
