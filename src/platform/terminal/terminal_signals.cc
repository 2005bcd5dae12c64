#include "platform/terminal/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vordane {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// State the handlers read: plain globals, as a handler can reach nothing
// else. The crash restore is written while armed is 0 and read only after
// it reads 1.
volatile sig_atomic_t g_pending = 0;
volatile sig_atomic_t g_crash_armed = 0;
int g_crash_modes_fd = -1;
int g_crash_output_fd = -1;
termios g_crash_modes{};
char g_crash_reset[512];
size_t g_crash_reset_length = 0;
struct sigaction g_previous[NSIG];
bool g_installed[NSIG];

void OnStopSignal(int signal_number) {
  if (g_pending == 0) g_pending = signal_number;
}

void OnCrashSignal(int signal_number) {
  const int saved_errno = errno;
  if (g_crash_armed) {
    g_crash_armed = 0;
    tcsetattr(g_crash_modes_fd, TCSANOW, &g_crash_modes);
    size_t written = 0;
    while (written < g_crash_reset_length) {
      const ssize_t n =
          write(g_crash_output_fd, g_crash_reset + written, g_crash_reset_length - written);
      if (n <= 0) break;
      written += static_cast<size_t>(n);
    }
  }
  // The signal is blocked while this handler runs: raised again under its
  // previous action, it is delivered as soon as the handler returns (and a
  // fault simply happens again).
  sigaction(signal_number, &g_previous[signal_number], nullptr);
  raise(signal_number);
  errno = saved_errno;
}

void Install(int signal_number, void (*handler)(int), bool keep_ignored) {
  struct sigaction previous {};
  sigaction(signal_number, nullptr, &previous);
  if (keep_ignored && previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  g_previous[signal_number] = previous;
  g_installed[signal_number] = true;
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

SignalCatcher::SignalCatcher() {
  g_pending = 0;
  g_crash_armed = 0;
  sigemptyset(&wait_signals_);
  sigaddset(&wait_signals_, SIGWINCH);
  for (int signal_number : kStopSignals) {
    sigaddset(&wait_signals_, signal_number);
    Install(signal_number, OnStopSignal, /*keep_ignored=*/true);
  }
  for (int signal_number : kCrashSignals) {
    Install(signal_number, OnCrashSignal, /*keep_ignored=*/false);
  }
}

SignalCatcher::~SignalCatcher() {
  g_crash_armed = 0;
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (!g_installed[signal_number]) continue;
    sigaction(signal_number, &g_previous[signal_number], nullptr);
    g_installed[signal_number] = false;
  }
}

int SignalCatcher::pending() const { return g_pending; }

void SignalCatcher::ArmCrashRestore(int modes_fd, const termios& modes, int output_fd,
                                    std::string_view reset) {
  g_crash_armed = 0;
  g_crash_modes_fd = modes_fd;
  g_crash_output_fd = output_fd;
  g_crash_modes = modes;
  g_crash_reset_length = std::min(reset.size(), sizeof g_crash_reset);
  std::memcpy(g_crash_reset, reset.data(), g_crash_reset_length);
  g_crash_armed = 1;
}

void SignalCatcher::DisarmCrashRestore() { g_crash_armed = 0; }

}  // namespace vordane
