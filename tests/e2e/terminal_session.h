#ifndef VORDANE_TESTS_E2E_TERMINAL_SESSION_H_
#define VORDANE_TESTS_E2E_TERMINAL_SESSION_H_

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vordane::e2e {

using Timeout = std::chrono::milliseconds;
// Long enough for a loaded machine and the sanitizer build; a passing test
// never waits for it.
inline constexpr Timeout kPatience{10'000};

// A fresh folder under the system's temporary folder, removed with
// everything in it at the end. Holds a site file CDE.DAT unless told not
// to.
class TempFolder {
 public:
  explicit TempFolder(std::optional<std::string> site_file = "HCMS0417Hillcrest Middle School\r\n");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// How to start the program.
struct SessionOptions {
  std::vector<std::string> arguments;  // after the program's name
  std::filesystem::path folder;        // the working folder (required)
  // TERM and LANG for the program; an empty value leaves it unset.
  std::string term = "xterm-256color";
  std::string lang = "C.UTF-8";
  // Further variables, NAME=VALUE. Everything else comes from this
  // process's environment, less the variables that would change what is
  // tested (LC_*, LINES, COLUMNS, ESCDELAY).
  std::vector<std::string> environment;
  int rows = 25;
  int columns = 80;
  std::string binary = VORDANE_BINARY;
};

// The usual start: the program with `arguments` in `folder`, the other
// options as their defaults.
SessionOptions StartIn(const std::filesystem::path& folder,
                       std::vector<std::string> arguments = {});

// How the program ended.
struct ExitStatus {
  bool exited = false;  // by exit(): `code`; otherwise killed by `signal`
  int code = 0;
  int signal = 0;

  static ExitStatus Exited(int code) { return ExitStatus{true, code, 0}; }
  static ExitStatus Killed(int signal) { return ExitStatus{false, 0, signal}; }
  bool operator==(const ExitStatus&) const = default;
};
void PrintTo(const ExitStatus& status, std::ostream* out);

// One cell of the emulated terminal. Colours are PC colour numbers (0-15),
// read back from the indexed colours the program sent; a bold dark
// foreground counts as the bright one, as on the usual terminals with 8
// colours. The terminal's default colours count as light grey (7) on black
// (0).
struct ScreenCell {
  char32_t code_point = U' ';
  int foreground = 7;
  int background = 0;
  bool blink = false;
  bool bold = false;
  bool reverse = false;
  bool default_foreground = true;
  bool default_background = true;
};

// The real program under a pseudo-terminal, its output read back by a real
// terminal emulator (libvterm). Works with no controlling terminal and no
// terminal on this process's standard input. Standard error of the
// program goes to a pipe of its own (error_output()), so that anything
// written there cannot hide on the screen.
//
// Every wait runs until its condition holds or the timeout passes; the
// screen is read only between waits. Rows and columns count from 1.
class TerminalSession {
 public:
  explicit TerminalSession(SessionOptions options);
  // Kills the program if it still runs.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Keys, sent as the emulator sends them (it knows the program's keypad
  // and cursor-key modes).
  void Type(std::string_view utf8);
  void Press(VTermKey key, VTermModifier modifiers = VTERM_MOD_NONE);
  // Raw bytes to the program's terminal.
  void SendBytes(std::string_view bytes);

  // Changes the terminal's size (the program gets SIGWINCH).
  void Resize(int rows, int columns);
  void Signal(int signal_number);

  // Reads the program's output until `condition` holds; false on timeout.
  bool WaitUntil(const std::function<bool()>& condition, Timeout timeout = kPatience);
  // Waits until the text (UTF-8) stands at the row and column.
  bool WaitForText(int row, int column, std::string_view utf8, Timeout timeout = kPatience);
  // Waits until the bell has rung `count` times in all.
  bool WaitForBells(int count, Timeout timeout = kPatience);
  // Waits until the program has ended, reading its output to the end.
  std::optional<ExitStatus> WaitForExit(Timeout timeout = kPatience);
  // Reads the output that is there now, without waiting.
  void ReadAvailable();

  ScreenCell CellAt(int row, int column) const;
  // The text of a row from `first` to `last`, UTF-8.
  std::string Text(int row, int first = 1, int last = -1) const;
  // The whole screen, one line a row, for failure messages.
  std::string ScreenText() const;
  // The alternate screen as the program left it (the cells of every row),
  // taken just before the emulator switched back to the normal screen;
  // empty until then.
  const std::vector<std::vector<ScreenCell>>& alternate_screen_at_exit() const {
    return alternate_screen_at_exit_;
  }
  // Rows that scrolled off the top of the normal screen, oldest first.
  const std::vector<std::string>& scrollback() const { return scrollback_; }

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int bells() const { return bells_; }
  bool cursor_visible() const { return cursor_visible_; }
  bool alternate_screen() const { return alternate_screen_; }
  std::pair<int, int> cursor() const;  // row, column
  // The program's terminal modes, as the line discipline holds them now.
  termios Modes() const;
  // Everything the program wrote to its terminal.
  const std::string& output() const { return output_; }
  const std::string& error_output() const { return error_output_; }
  bool running() const { return !status_.has_value(); }
  pid_t pid() const { return pid_; }

 private:
  static void OnOutput(const char* bytes, size_t length, void* self);
  static int OnBell(void* self);
  static int OnTermProp(VTermProp property, VTermValue* value, void* self);
  static int OnPushLine(int columns, const VTermScreenCell* cells, void* self);

  // Reads output for at most `timeout`; false when there is no more to
  // come (the program closed its terminal).
  bool ReadSome(Timeout timeout);
  void Feed(std::string_view bytes);
  void CheckExited(bool wait);

  int rows_;
  int columns_;
  pid_t pid_ = -1;
  int master_ = -1;
  int error_pipe_ = -1;
  bool output_closed_ = false;
  std::optional<ExitStatus> status_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int bells_ = 0;
  bool cursor_visible_ = true;
  bool alternate_screen_ = false;
  std::string output_;
  std::string error_output_;
  std::vector<std::string> scrollback_;
  std::vector<std::vector<ScreenCell>> alternate_screen_at_exit_;
};

// The row and column offsets of the 80×25 canvas in the session's terminal,
// as the program centres it.
std::pair<int, int> CanvasOrigin(const TerminalSession& session);

// The menu is on the screen, completely drawn: its last rule, the prompt
// and the cursor after it.
bool MenuIsShown(const TerminalSession& session);

// Waits for the main menu, pressing RETURN whenever the title screen asks
// for it. False on timeout.
bool ReachMenu(TerminalSession& session, Timeout timeout = kPatience);

// Chooses Quit and waits for the program to end, pressing a key now and
// then to end whatever timed wait stands between (the marked line, a
// closing screen).
std::optional<ExitStatus> QuitFromMenu(TerminalSession& session, Timeout timeout = kPatience);

// A PC colour number's name, for messages.
std::string ColourName(int pc_colour);

}  // namespace vordane::e2e

#endif  // VORDANE_TESTS_E2E_TERMINAL_SESSION_H_
