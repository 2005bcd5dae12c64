#ifndef VORDANE_PLATFORM_TERMINAL_TERMINAL_H_
#define VORDANE_PLATFORM_TERMINAL_TERMINAL_H_

#include <termios.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_look.h"
#include "platform/terminal/terminal_signals.h"
#include "services/keyboard.h"
#include "services/text_screen.h"

// ncurses' own types, kept out of this header.
struct screen;

namespace vordane {

// The real terminal, through ncursesw: it mirrors a TextScreen and is the
// program's keyboard.
//
// The picture: every cell is drawn as its CP437 glyph (ASCII stand-ins in a
// locale that is not UTF-8), so no byte of the screen ever reaches the
// terminal as a control sequence. Only cells that changed since the last
// picture are sent, and the picture is brought up to date before every
// wait, poll and sleep. The 80×25 canvas is centred in a larger terminal,
// the margin painted in the border colour; a smaller terminal shows a
// request to enlarge it until it is large enough.
//
// The keys: characters as CP437 codes, keys without a character as two
// reads (0, then the PC scan code). Keys typed while the program is busy or
// sleeping stay pending in order.
//
// The signals SIGINT, SIGTERM, SIGHUP and SIGQUIT end the run: the waits
// throw Interrupted, and the caller restores the terminal (Close). Only one
// Terminal may be open at a time.
class Terminal : public Keyboard {
 public:
  // Where the terminal is; normally standard input and output and $TERM.
  struct Device {
    FILE* input = stdin;
    FILE* output = stdout;
    // The terminal type; $TERM when not given.
    std::optional<std::string> type;
  };

  // An open terminal, or why there is none (one line, no program name).
  struct Opened {
    std::unique_ptr<Terminal> terminal;
    std::string error;
  };

  // Sets the locale from the environment (numbers stay in the C locale),
  // takes over the terminal and starts catching signals.
  static Opened Open(TextScreen& screen, const Device& device);
  static Opened Open(TextScreen& screen);

  // Restores the terminal if Close has not.
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  std::optional<uint8_t> Poll() override;
  bool WaitForKey(std::optional<double> timeout_seconds) override;
  void Sleep(double seconds) override;
  // Polls the terminal for input without reading it, so a key typed there
  // stays in the terminal's input queue (and goes to the shell after the
  // program); resizes are still followed.
  bool WaitForKeyUnread(std::optional<double> timeout_seconds) override;

  // The terminal's bell.
  void Bell();

  // Brings the picture up to date with the screen.
  void Present();

  // How the terminal is left.
  enum class Ending {
    // The normal end: the last picture stays visible above the shell's
    // prompt. A terminal with an alternate screen gets the picture printed
    // again (in colour) on its normal screen once the alternate one is
    // left; one without keeps the picture where it is.
    kKeepPicture,
    // Restored and nothing more (failure report, signal).
    kRestore,
  };

  // Gives the terminal back: modes, colours, cursor, normal screen. Safe to
  // call twice.
  void Close(Ending ending);

 private:
  Terminal(TextScreen& screen, const Device& device);

  bool Start(const Device& device, std::string& error);
  void SetUpColours();
  void ArmCrashRestore();

  void Relayout();
  void ShowTooSmall();
  void PaintMargin();
  // Row `row` of the canvas as this terminal shows it (see AsciiRow).
  CanvasRow ShownRow(int row) const;
  void DrawCell(int row, int column, const Cell& cell);
  std::string PictureForShell() const;

  // Moves every key curses has into the queue; handles resizes.
  void TakeKeys();
  void Push(const KeyCodes& codes);
  // Waits until input arrives, a signal comes or `timeout` passes (forever
  // when not given). The caller has the wait signals blocked; `unblocked`
  // is the mask to wait with.
  void WaitForInput(std::optional<std::chrono::nanoseconds> timeout, const sigset_t& unblocked);
  // Waits until `deadline`, or until a key is pending when `until_key`.
  bool WaitUntil(std::optional<std::chrono::steady_clock::time_point> deadline, bool until_key);
  void ThrowIfInterrupted() const;
  // Whether the terminal has input waiting to be read; reads none.
  bool InputWaiting();
  static std::optional<std::chrono::steady_clock::time_point> DeadlineAfter(
      std::optional<double> seconds);

  TextScreen& screen_;
  SignalCatcher signals_;
  struct screen* curses_ = nullptr;
  FILE* input_ = nullptr;
  FILE* output_ = nullptr;
  int input_fd_ = -1;
  int output_fd_ = -1;
  termios original_modes_{};
  bool unicode_ = true;
  ColourDepth depth_ = ColourDepth::kMonochrome;
  bool closed_ = false;
  bool hung_up_ = false;

  // The layout of the canvas in the terminal.
  int top_ = 0;
  int left_ = 0;
  bool too_small_ = false;

  // What the terminal shows, as last drawn.
  std::array<Cell, kScreenRows * kScreenColumns> drawn_{};
  bool redraw_all_ = true;
  uint64_t drawn_generation_ = 0;
  int drawn_border_ = -1;
  int drawn_cursor_visible_ = -1;

  std::deque<uint8_t> keys_;
};

}  // namespace vordane

#endif  // VORDANE_PLATFORM_TERMINAL_TERMINAL_H_
