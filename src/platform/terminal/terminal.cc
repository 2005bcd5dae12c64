/*
 * Shows a TextScreen on a real terminal through curses and collects the keys typed there. Opening
 * checks the terminal, then sets up curses, the colours and the crash restore. After that each
 * wait is a loop: look for an interrupt, draw what changed, move typed keys into keys_, and sleep
 * in ppoll until something happens. Signals and a lost terminal leave these loops as an
 * Interrupted exception. Closing gives the terminal back, and can leave the last picture in the
 * shell.
 */
#include "platform/terminal/terminal.h"

// Must stand before curses.h, which declares cchar_t and the wide-character calls used here only
// when it is set.
#define NCURSES_WIDECHAR 1
#include <curses.h>
// curses.h makes `border` a macro; TextScreen has a member of that name.
#undef border
#include <langinfo.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/terminal_type.h"
#include "services/cp437.h"
#include "services/failure.h"

namespace vordane {
namespace {

using Clock = std::chrono::steady_clock;

// A string capability of the terminal's terminfo entry, or null when the
// terminal does not have it.
const char* Capability(const char* name) {
  char* value = tigetstr(name);
  // tigetstr gives null for a capability the terminal lacks and -1 for a name that is not a string
  // capability; neither may be used as text.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
  return value;
}

void Append(std::string& out, const char* capability) {
  if (capability != nullptr) out += capability;
}

attr_t AttributesOf(const CellLook& look) {
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.blink) attributes |= A_BLINK;
  if (look.reverse) attributes |= A_REVERSE;
  return attributes;
}

cchar_t CursesCell(char32_t glyph, const CellLook& look) {
  // setcchar takes a null-terminated wide string, hence the second element.
  const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
  cchar_t cell{};
  setcchar(&cell, text, AttributesOf(look), static_cast<short>(look.pair), nullptr);
  return cell;
}

// Blocks the given signals for its lifetime; `before()` is the mask it
// found, the one to wait with.
class BlockedSignals {
 public:
  explicit BlockedSignals(const sigset_t& signals) {
    pthread_sigmask(SIG_BLOCK, &signals, &before_);
  }
  // Puts the old mask back instead of unblocking, so a signal that was blocked before stays
  // blocked.
  ~BlockedSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  BlockedSignals(const BlockedSignals&) = delete;
  BlockedSignals& operator=(const BlockedSignals&) = delete;

  const sigset_t& before() const { return before_; }

 private:
  sigset_t before_;
};

}  // namespace

Terminal::Terminal(TextScreen& screen, const Device& device)
    : screen_(screen), input_(device.input), output_(device.output) {}

Terminal::~Terminal() { Close(Ending::kRestore); }

Terminal::Opened Terminal::Open(TextScreen& screen) { return Open(screen, Device()); }

Terminal::Opened Terminal::Open(TextScreen& screen, const Device& device) {
  Opened opened;
  std::unique_ptr<Terminal> terminal(new Terminal(screen, device));
  // On failure the object is destroyed here. Start() returns true once newterm has succeeded, so a
  // failed start leaves no curses screen behind.
  if (terminal->Start(device, opened.error)) opened.terminal = std::move(terminal);
  return opened;
}

bool Terminal::Start(const Device& device, std::string& error) {
  input_fd_ = fileno(input_);
  output_fd_ = fileno(output_);
  if (input_fd_ < 0 || output_fd_ < 0 || !isatty(input_fd_) || !isatty(output_fd_)) {
    error = "the interactive program needs a terminal on standard input and output";
    return false;
  }
  const char* environment_type = std::getenv("TERM");
  const std::string type =
      device.type ? *device.type : (environment_type != nullptr ? environment_type : "");
  if (type.empty()) {
    error = "TERM is not set, so the kind of terminal is not known";
    return false;
  }

  // Must come before nl_langinfo and newterm, which take the character encoding from the locale.
  std::setlocale(LC_ALL, "");
  // Numbers are written and read the same way whatever the locale.
  std::setlocale(LC_NUMERIC, "C");
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  if (auto problem = TerminalTypeProblem(type, output_fd_)) {
    error = *problem;
    return false;
  }
  // Read before newterm changes the modes: this is the state that the crash restore is given to go
  // back to.
  tcgetattr(input_fd_, &original_modes_);
  curses_ = newterm(type.c_str(), output_, input_);
  if (curses_ == nullptr) {
    error = "cannot use the terminal of type '" + type + "' (TERM)";
    return false;
  }
  // Milliseconds that curses waits after an ESC byte to tell the Esc key from the start of a
  // function key's sequence.
  set_escdelay(25);
  raw();
  noecho();
  keypad(stdscr, TRUE);
  // Makes wget_wch return ERR at once when nothing is typed, which is how TakeKeys() ends. The
  // sleeping is done by WaitForInput().
  nodelay(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  // Ctrl-C, Ctrl-\ and Ctrl-Z keep their meaning: Ctrl-C and Ctrl-\ stop
  // the program (as Ctrl-Break did on the PC), Ctrl-Z suspends it.
  termios modes{};
  if (tcgetattr(input_fd_, &modes) == 0) {
    modes.c_lflag |= ISIG;
    tcsetattr(input_fd_, TCSANOW, &modes);
    // raw() turned ISIG off, and curses does not notice a direct tcsetattr. This records the
    // changed modes as the program's own, the ones curses sets again when it comes back to the
    // screen.
    def_prog_mode();
  }
  SetUpColours();
  ArmCrashRestore();
  Relayout();
  return true;
}

void Terminal::SetUpColours() {
  depth_ = ColourDepth::kMonochrome;
  // COLORS and COLOR_PAIRS are filled in by start_color(), so the depth can be worked out only
  // after it.
  if (!has_colors() || start_color() == ERR) return;
  depth_ = ColourDepthFor(COLORS, COLOR_PAIRS);
  // Only 8 colours need pair 0 for a colour of the canvas (see
  // PairDefinitions). Otherwise pair 0 is the terminal's own colours, which
  // also makes the reset curses sends after every picture shorter.
  if (depth_ == ColourDepth::kEight) {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  } else {
    use_default_colors();
  }
  for (const PairDefinition& pair : PairDefinitions(depth_)) {
    init_pair(static_cast<short>(pair.pair), static_cast<short>(pair.foreground),
              static_cast<short>(pair.background));
  }
}

void Terminal::ArmCrashRestore() {
  // Put together in advance, so that restoring needs no terminfo lookup. In order: attributes off,
  // normal cursor, keypad mode off, alternate screen left. A capability the terminal lacks adds
  // nothing.
  std::string reset;
  Append(reset, Capability("sgr0"));
  Append(reset, Capability("cnorm"));
  Append(reset, Capability("rmkx"));
  Append(reset, Capability("rmcup"));
  signals_.ArmCrashRestore(input_fd_, original_modes_, output_fd_, reset);
}

void Terminal::Relayout() {
  too_small_ = LINES < kScreenRows || COLS < kScreenColumns;
  // A terminal of 132 columns and 50 rows gets left_ 26 and top_ 12, with the odd row below the
  // canvas. max() keeps the margins at 0 in one that is too small.
  top_ = std::max(0, (LINES - kScreenRows) / 2);
  left_ = std::max(0, (COLS - kScreenColumns) / 2);
  // drawn_ describes the old layout, so the next Present() must not compare against it.
  redraw_all_ = true;
  // After a resize the terminal's contents are not to be trusted.
  clearok(curscr, TRUE);
  // Drawn from here because Present() does nothing while too_small_ is set.
  if (too_small_) ShowTooSmall();
}

void Terminal::ShowTooSmall() {
  werase(stdscr);
  const std::string message =
      "Vordane needs a terminal of at least 80 columns and 25 rows; this one has " +
      std::to_string(COLS) + " columns and " + std::to_string(LINES) +
      " rows. Please make it larger.";
  mvwaddstr(stdscr, 0, 0, message.c_str());
  curs_set(0);
  // Kept in step with curs_set, so that Present() shows the cursor again once the terminal has
  // grown.
  drawn_cursor_visible_ = 0;
  wrefresh(stdscr);
}

void Terminal::PaintMargin() {
  const cchar_t blank = CursesCell(U' ', MarginLook(screen_.border(), depth_));
  const int right = left_ + kScreenColumns;
  for (int y = 0; y < LINES; ++y) {
    // Rows above and below the canvas are filled whole; beside it only the two side strips are, so
    // the canvas cells stay as they are.
    if (y < top_ || y >= top_ + kScreenRows) {
      mvwhline_set(stdscr, y, 0, &blank, COLS);
      continue;
    }
    if (left_ > 0) mvwhline_set(stdscr, y, 0, &blank, left_);
    if (right < COLS) mvwhline_set(stdscr, y, right, &blank, COLS - right);
  }
  drawn_border_ = screen_.border();
}

// The row as it will look, which is also what drawn_ remembers. Canvas positions count from 1, the
// array from 0.
CanvasRow Terminal::ShownRow(int row) const {
  CanvasRow cells;
  for (int column = 1; column <= kScreenColumns; ++column) {
    cells[column - 1] = screen_.at(row, column);
  }
  return unicode_ ? cells : AsciiRow(cells);
}

void Terminal::DrawCell(int row, int column, const Cell& cell) {
  const cchar_t character = CursesCell(GlyphFor(cell.code, unicode_), LookOf(cell, depth_));
  // The bottom-right cell of a terminal of exactly 80×25 reports an error
  // (the cursor cannot move past it) but is drawn.
  mvwadd_wch(stdscr, top_ + row - 1, left_ + column - 1, &character);
}

void Terminal::Present() {
  if (closed_ || too_small_) return;
  const bool border_changed = screen_.border() != drawn_border_;
  // Saves comparing 2000 cells when nothing is new. The cursor is handled after this return, so a
  // cursor change shows only along with a new generation, a new border or a full redraw.
  if (!redraw_all_ && !border_changed && screen_.generation() == drawn_generation_) return;
  if (redraw_all_ || border_changed) PaintMargin();
  for (int row = 1; row <= kScreenRows; ++row) {
    const CanvasRow shown = ShownRow(row);
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = shown[column - 1];
      Cell& drawn = drawn_[(row - 1) * kScreenColumns + (column - 1)];
      if (!redraw_all_ && cell == drawn) continue;
      DrawCell(row, column, cell);
      drawn = cell;
    }
  }
  redraw_all_ = false;
  drawn_generation_ = screen_.generation();

  const int show_cursor = screen_.cursor_visible() ? 1 : 0;
  if (show_cursor != drawn_cursor_visible_) {
    curs_set(show_cursor);
    drawn_cursor_visible_ = show_cursor;
  }
  // Comes after the cells because drawing them moves the curses cursor too; wrefresh leaves the
  // terminal's cursor where this puts it.
  wmove(stdscr, top_ + screen_.cursor_row() - 1, left_ + screen_.cursor_column() - 1);
  wrefresh(stdscr);
}

void Terminal::Push(const KeyCodes& codes) {
  // One key may stand for several codes; they are queued in order.
  for (int i = 0; i < codes.count; ++i) keys_.push_back(codes.codes[i]);
}

void Terminal::TakeKeys() {
  for (;;) {
    wint_t character = 0;
    const int result = wget_wch(stdscr, &character);
    if (result == ERR) return;
    if (result == KEY_CODE_YES) {
      // curses reports a resize as a key. It is drawn at once and not queued, so it does not count
      // as a key press.
      if (character == KEY_RESIZE) {
        Relayout();
        Present();
        continue;
      }
      Push(TranslateFunctionKey(static_cast<int>(character)));
    } else {
      Push(TranslateCharacter(static_cast<char32_t>(character)));
    }
  }
}

void Terminal::ThrowIfInterrupted() const {
  // The signal goes first, so it is reported under its own number even when the terminal has gone
  // as well.
  if (const int signal_number = signals_.pending()) throw Interrupted(signal_number);
  // A terminal that went away is a hang-up, whether or not SIGHUP came.
  if (hung_up_) throw Interrupted(SIGHUP);
}

// Returns on input, on the timeout or on a signal that `unblocked` lets through, without saying
// which: the callers go round their loop and check everything again. No timeout means no limit.
void Terminal::WaitForInput(std::optional<std::chrono::nanoseconds> timeout,
                            const sigset_t& unblocked) {
  pollfd input{input_fd_, POLLIN, 0};
  timespec wait{};
  if (timeout) {
    const auto nanoseconds = std::max<int64_t>(0, timeout->count());
    // 1.5 seconds becomes tv_sec 1 and tv_nsec 500000000.
    wait.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000);
    wait.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000);
  }
  const int ready = ppoll(&input, 1, timeout ? &wait : nullptr, &unblocked);
  // When a signal ends ppoll, the result is -1 and revents says nothing, hence the test of `ready`
  // first.
  if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) hung_up_ = true;
}

// With `until_key` the first key ends the wait; without it keys only gather in keys_ until the
// deadline. The result tells whether a key is queued.
bool Terminal::WaitUntil(std::optional<Clock::time_point> deadline, bool until_key) {
  // A signal that arrives after the check below but before the sleep would otherwise go unnoticed
  // until the next key. Blocked, it stays pending, and ppoll lets it in and sleeps as one step, so
  // it ends the wait at once.
  const BlockedSignals blocked(signals_.wait_signals());
  for (;;) {
    ThrowIfInterrupted();
    Present();
    TakeKeys();
    ThrowIfInterrupted();
    if (until_key && !keys_.empty()) return true;
    std::optional<std::chrono::nanoseconds> remaining;
    if (deadline) {
      remaining = *deadline - Clock::now();
      // Tested after the keys are taken, so even a timeout of 0 finds what was already typed.
      if (*remaining <= std::chrono::nanoseconds::zero()) return !keys_.empty();
    }
    WaitForInput(remaining, blocked.before());
  }
}

std::optional<uint8_t> Terminal::Poll() {
  ThrowIfInterrupted();
  Present();
  TakeKeys();
  if (keys_.empty()) return std::nullopt;
  const uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

// A point in time, not a length, so that a wait woken early by a signal or a resize still ends
// when it should. No value means no deadline; a negative one counts as 0.
std::optional<Clock::time_point> Terminal::DeadlineAfter(std::optional<double> seconds) {
  if (!seconds) return std::nullopt;
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(std::max(0.0, *seconds)));
}

bool Terminal::WaitForKey(std::optional<double> timeout_seconds) {
  return WaitUntil(DeadlineAfter(timeout_seconds), /*until_key=*/true);
}

// Asks the terminal without reading from it. A hang-up is only noted here; the caller turns it
// into the exception.
bool Terminal::InputWaiting() {
  pollfd input{input_fd_, POLLIN, 0};
  const int ready = poll(&input, 1, 0);
  if (ready <= 0) return false;
  if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) hung_up_ = true;
  return (input.revents & POLLIN) != 0;
}

// Unlike WaitForKey(), returns as soon as input is waiting, without first moving it into keys_.
bool Terminal::WaitForKeyUnread(std::optional<double> timeout_seconds) {
  const std::optional<Clock::time_point> deadline = DeadlineAfter(timeout_seconds);
  const BlockedSignals blocked(signals_.wait_signals());
  for (;;) {
    ThrowIfInterrupted();
    Present();
    if (!keys_.empty()) return true;
    const bool waiting = InputWaiting();
    // InputWaiting() may just have seen the hang-up, so this comes before its answer is used.
    ThrowIfInterrupted();
    if (waiting) return true;
    // Nothing is typed, so curses can be asked for a resize without taking
    // a key; one typed in between is in the queue, and ends the wait.
    TakeKeys();
    if (!keys_.empty()) return true;
    std::optional<std::chrono::nanoseconds> remaining;
    if (deadline) {
      remaining = *deadline - Clock::now();
      if (*remaining <= std::chrono::nanoseconds::zero()) return false;
    }
    WaitForInput(remaining, blocked.before());
  }
}

// Keys typed meanwhile stay queued and do not shorten the sleep, but an interrupt does end it.
void Terminal::Sleep(double seconds) { WaitUntil(DeadlineAfter(seconds), /*until_key=*/false); }

void Terminal::Bell() {
  if (closed_) return;
  Present();
  beep();
}

// Writes the canvas as text with the terminal's own escape sequences, for use when curses no
// longer draws. Each row ends with a reset, so no colour runs on into the next line or the shell.
std::string Terminal::PictureForShell() const {
  std::string out;
  const char* const reset = Capability("sgr0");
  const char* const bold = Capability("bold");
  const char* const blink = Capability("blink");
  const char* const reverse = Capability("rev");
  const char* const clear_to_end = Capability("el");
  const char* const set_foreground = Capability("setaf");
  const char* const set_background = Capability("setab");
  const bool colours =
      depth_ != ColourDepth::kMonochrome && set_foreground != nullptr && set_background != nullptr;
  for (int row = 1; row <= kScreenRows; ++row) {
    // The line is cleared first: a clear after the 80th character would,
    // on a terminal 80 columns wide, wipe that character out.
    Append(out, reset);
    Append(out, clear_to_end);
    // Empty again for each row, since the reset above dropped the look: the first cell must set
    // its own.
    std::optional<Cell> style;
    const CanvasRow shown = ShownRow(row);
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = shown[column - 1];
      if (!style || style->foreground != cell.foreground || style->background != cell.background ||
          style->blink != cell.blink) {
        style = cell;
        const CellLook look = LookOf(cell, depth_);
        // The reset clears colours as well as attributes, so it has to come before both.
        Append(out, reset);
        if (look.bold) Append(out, bold);
        if (look.blink) Append(out, blink);
        if (look.reverse) Append(out, reverse);
        if (colours) {
          // Below sixteen colours only the low three bits choose the colour: 12 becomes 4.
          const int foreground = depth_ == ColourDepth::kSixteen
                                     ? CursesColour(cell.foreground)
                                     : CursesColour(cell.foreground & 7);
          Append(out, tiparm(set_foreground, foreground));
          Append(out, tiparm(set_background, CursesColour(cell.background)));
        }
      }
      const char32_t glyph = GlyphFor(cell.code, unicode_);
      if (unicode_) {
        AppendUtf8(glyph, out);
      } else {
        out += static_cast<char>(glyph);
      }
    }
    Append(out, reset);
    out += '\n';
  }
  return out;
}

void Terminal::Close(Ending ending) {
  // Makes a second call harmless, so the destructor may follow an explicit Close().
  if (closed_ || curses_ == nullptr) return;
  const char* const enter_alternate = Capability("smcup");
  const bool alternate_screen = enter_alternate != nullptr && *enter_alternate != '\0';
  std::string picture;
  if (ending == Ending::kKeepPicture && !hung_up_) {
    // Without an alternate screen the picture stays where curses drew it and only has to be
    // current. With one it disappears on leaving, so it is kept as text, unless the rows would
    // wrap in a narrower terminal.
    if (!alternate_screen) {
      Present();
    } else if (COLS >= kScreenColumns) {
      picture = PictureForShell();
    }
  }
  // Set only after the picture is dealt with, because Present() draws nothing once this is true.
  closed_ = true;
  signals_.DisarmCrashRestore();
  curs_set(1);
  endwin();
  // Has to follow endwin(), which leaves the alternate screen; text written earlier would vanish
  // with it.
  if (!picture.empty()) {
    std::fwrite(picture.data(), 1, picture.size(), output_);
    std::fflush(output_);
  }
  delscreen(curses_);
  curses_ = nullptr;
}

}  // namespace vordane
