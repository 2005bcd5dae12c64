// The terminal renderer's costs:
// - StartToFirstMenuFrame: the real program under a pseudo-terminal, from
//   the fork to the first complete menu frame on the emulated terminal, and
//   the bytes that frame took.
// - KeyToBell: how soon a key sent reaches the program (ESC alone included).
// - MenuRedrawAfterJob: the renderer in this process on a pseudo-terminal,
//   redrawing the menu over a job's last screen; the bytes it sends against
//   the number of cells that changed.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "platform/terminal/terminal.h"
#include "platform/files/wall_clock.h"
#include "services/console.h"
#include "services/cp437.h"
#include "services/machine.h"
#include "services/program_state.h"
#include "services/random.h"
#include "services/screen_kit.h"
#include "services/text_screen.h"
#include "shell/main_menu.h"
#include "tests/e2e/terminal_session.h"
#include "tests/support/memory_printer.h"

namespace vordane {
namespace {

using e2e::ExitStatus;
using e2e::TerminalSession;

void StartToFirstMenuFrame(benchmark::State& state) {
  e2e::TempFolder folder;
  size_t frame_bytes = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    TerminalSession session(e2e::StartIn(folder.path(), {"--time-scale", "0"}));
    if (!e2e::ReachMenu(session)) {
      state.SkipWithError("the menu did not appear");
      return;
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    frame_bytes = session.output().size();
    if (e2e::QuitFromMenu(session) != ExitStatus::Exited(0)) {
      state.SkipWithError("the program did not end with status 0");
      return;
    }
  }
  // Every cell of a blank terminal changes: the whole screen turns blue.
  const double changed_cells = kScreenRows * kScreenColumns;
  state.counters["frame_bytes"] = static_cast<double>(frame_bytes);
  state.counters["changed_cells"] = changed_cells;
  state.counters["bytes_per_changed_cell"] = static_cast<double>(frame_bytes) / changed_cells;
}
BENCHMARK(StartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// From a key sent to the beep it earns on the menu: ESC alone has to wait
// out the escape delay (a longer sequence could follow), a digit does not.
void KeyToBell(benchmark::State& state, bool escape) {
  e2e::TempFolder folder;
  TerminalSession session(e2e::StartIn(folder.path(), {"--time-scale", "0"}));
  if (!e2e::ReachMenu(session)) {
    state.SkipWithError("the menu did not appear");
    return;
  }
  for (auto _ : state) {
    const int bells = session.bells();
    const auto start = std::chrono::steady_clock::now();
    if (escape) {
      session.Press(VTERM_KEY_ESCAPE);
    } else {
      session.Type("7");
    }
    if (!session.WaitForBells(bells + 1)) {
      state.SkipWithError("no bell");
      return;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  e2e::QuitFromMenu(session);
}
BENCHMARK_CAPTURE(KeyToBell, escape_alone, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeyToBell, digit, false)->UseManualTime()->Unit(benchmark::kMillisecond);

// The other end of a pseudo-terminal, counting what the renderer sends.
// Marker() writes a byte the renderer never sends behind its output and
// waits until the reader has seen it, so every byte before it is counted.
class PtyCounter {
 public:
  PtyCounter() {
    winsize size{};
    size.ws_row = kScreenRows;
    size.ws_col = kScreenColumns;
    openpty(&master_, &slave_, nullptr, nullptr, &size);
    input_ = fdopen(dup(slave_), "r");
    output_ = fdopen(dup(slave_), "w");
    reader_ = std::thread([this] { Read(); });
  }
  ~PtyCounter() {
    Marker();
    stop_ = true;
    const char marker = kMarker;  // wakes the reader if it waits
    if (write(slave_, &marker, 1) != 1) std::abort();
    reader_.join();
    std::fclose(input_);
    std::fclose(output_);
    close(slave_);
    close(master_);
  }

  FILE* input() { return input_; }
  FILE* output() { return output_; }

  // The bytes received since the last call.
  size_t Marker() {
    const size_t seen = markers_;
    const char marker = kMarker;
    if (write(slave_, &marker, 1) != 1) return 0;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return markers_ > seen; });
    const size_t bytes = bytes_;
    bytes_ = 0;
    return bytes;
  }

 private:
  static constexpr char kMarker = '\x05';  // ENQ, never part of a picture

  void Read() {
    std::array<char, 65536> buffer;
    for (;;) {
      const ssize_t n = read(master_, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      std::lock_guard lock(mutex_);
      for (ssize_t i = 0; i < n; ++i) {
        if (buffer[static_cast<size_t>(i)] == kMarker) {
          ++markers_;
        } else {
          ++bytes_;
        }
      }
      changed_.notify_all();
      if (stop_) return;
    }
  }

  int master_ = -1;
  int slave_ = -1;
  FILE* input_ = nullptr;
  FILE* output_ = nullptr;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t bytes_ = 0;
  size_t markers_ = 0;
  std::atomic<bool> stop_{false};
};

// A job's last screen: the options screen with a sample, the generation
// frame, the printer box and the "returning" line.
void DrawJobScreen(Console& console) {
  WhiteOnBlue(console);
  console.Cls();
  YellowOnRed(console);
  console.Locate(1, 1);
  console.Print("   LINEAR EQUATIONS - WHOLE ROOTS                                               ");
  WhiteOnBlue(console);
  console.Locate(3, 2);
  console.Print("Level of difficulty: (1 - 5) ");
  YellowOnRed(console);
  console.Locate(3, 34);
  console.Print(" 2 ");
  YellowOnBlue(console);
  console.Locate(4, 2);
  console.Print(std::string(76, static_cast<char>(kLowerHalfBlock)));
  DrawPanel(console);
  console.Locate(8, 14);
  console.Print("  3x + 17 = 41");
  console.Locate(10, 14);
  console.Print("  x = 8");
  WhiteOnBlue(console);
  console.Locate(7, 52);
  console.Print("How many problems?");
  console.Locate(9, 52);
  console.Print("(Multiples of 2 up to 100)");
  YellowOnRed(console);
  console.Locate(7, 71);
  console.Print(" 20 ");
  YellowOnBlue(console);
  console.Locate(16, 2);
  console.Print(std::string(76, static_cast<char>(kLowerHalfBlock)));
  ShowWorking(console);
  YellowOnRed(console);
  console.Locate(23, 1);
  console.Print(std::string(26, ' ') + "RETURNING TO MAIN MENU..." + std::string(28, ' '));
  WhiteOnBlue(console);
}

void DrawMenuWithPrompt(Machine& machine, ProgramState& program_state) {
  DrawMainMenu(machine, program_state);
  YellowOnBlue(machine.console);
  machine.console.Locate(18, 25);
  machine.console.Print("Enter your choice ");
  YellowOnRed(machine.console);
  machine.console.Print(" 1 - 4 ");
  YellowOnBlue(machine.console);
}

struct Changes {
  int cells = 0;    // cells that differ in any way
  int visible = 0;  // of these, the ones that look different: glyph,
                    // background, or the foreground of a glyph that shows it
};

Changes ChangedCells(const TextScreen& before, const TextScreen& after) {
  Changes changes;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& was = before.at(row, column);
      const Cell& now = after.at(row, column);
      if (was == now) continue;
      ++changes.cells;
      const bool blank = now.code == ' ' && was.code == ' ';
      if (was.code != now.code || was.background != now.background ||
          (!blank && (was.foreground != now.foreground || was.blink != now.blink))) {
        ++changes.visible;
      }
    }
  }
  return changes;
}

// Sets up the renderer on a pseudo-terminal with a machine around it.
struct InProcess {
  InProcess() {
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    Terminal::Device device;
    device.input = pty.input();
    device.output = pty.output();
    device.type = "xterm-256color";
    opened = Terminal::Open(screen, device);
    if (opened.terminal) {
      machine.emplace(Machine{console, *opened.terminal, clock, random, speaker, printer, 0.0});
    }
  }
  ~InProcess() {
    if (opened.terminal) opened.terminal->Close(Terminal::Ending::kRestore);
  }

  struct Silent : Speaker {
    void Beep() override {}
    void Play(std::span<const Tone>) override {}
  };
  PtyCounter pty;
  TextScreen screen;
  Terminal::Opened opened;
  Console console{screen};
  WallClock clock;
  Random random;
  testing::MemoryPrinter printer;
  Silent speaker;
  std::optional<Machine> machine;
  ProgramState program_state;
};

void MenuRedrawAfterJob(benchmark::State& state) {
  InProcess p;
  if (!p.opened.terminal) {
    state.SkipWithError(p.opened.error.c_str());
    return;
  }
  Terminal& terminal = *p.opened.terminal;

  // The first frame, for the record.
  DrawMenuWithPrompt(*p.machine, p.program_state);
  terminal.Present();
  const size_t first_frame_bytes = p.pty.Marker();

  size_t redraw_bytes = 0;
  Changes changes;
  for (auto _ : state) {
    state.PauseTiming();
    DrawJobScreen(p.console);
    terminal.Present();
    p.pty.Marker();
    const TextScreen job_screen = p.screen;
    state.ResumeTiming();

    DrawMenuWithPrompt(*p.machine, p.program_state);
    terminal.Present();

    state.PauseTiming();
    redraw_bytes = p.pty.Marker();
    changes = ChangedCells(job_screen, p.screen);
    state.ResumeTiming();
  }
  state.counters["first_frame_bytes"] = static_cast<double>(first_frame_bytes);
  state.counters["redraw_bytes"] = static_cast<double>(redraw_bytes);
  state.counters["changed_cells"] = changes.cells;
  state.counters["visibly_changed_cells"] = changes.visible;
  state.counters["bytes_per_visibly_changed_cell"] =
      changes.visible > 0 ? static_cast<double>(redraw_bytes) / changes.visible : 0;
}
BENCHMARK(MenuRedrawAfterJob)->Unit(benchmark::kMicrosecond);

// The smallest change the menu makes: the chosen line marked and unmarked.
void MarkChosenLine(benchmark::State& state) {
  InProcess p;
  if (!p.opened.terminal) {
    state.SkipWithError(p.opened.error.c_str());
    return;
  }
  Terminal& terminal = *p.opened.terminal;
  DrawMenuWithPrompt(*p.machine, p.program_state);
  terminal.Present();
  p.pty.Marker();
  size_t mark_bytes = 0;
  Changes changes;
  for (auto _ : state) {
    const TextScreen before = p.screen;
    DarkGreyOnGrey(p.console);
    p.console.Locate(11, 26);
    p.console.Print(" 2.     Quadratic Equations  ");
    terminal.Present();
    state.PauseTiming();
    mark_bytes = p.pty.Marker();
    changes = ChangedCells(before, p.screen);
    YellowOnBlue(p.console);
    p.console.Locate(11, 26);
    p.console.Print(" 2.     Quadratic Equations  ");
    terminal.Present();
    p.pty.Marker();
    state.ResumeTiming();
  }
  state.counters["mark_bytes"] = static_cast<double>(mark_bytes);
  state.counters["changed_cells"] = changes.cells;
  state.counters["bytes_per_changed_cell"] =
      changes.cells > 0 ? static_cast<double>(mark_bytes) / changes.cells : 0;
}
BENCHMARK(MarkChosenLine)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vordane

BENCHMARK_MAIN();
