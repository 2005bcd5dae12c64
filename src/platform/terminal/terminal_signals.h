#ifndef VORDANE_PLATFORM_TERMINAL_TERMINAL_SIGNALS_H_
#define VORDANE_PLATFORM_TERMINAL_TERMINAL_SIGNALS_H_

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace vordane {

// The signals of a terminal program, caught for as long as this lives (one
// at a time):
// - SIGINT, SIGTERM, SIGHUP and SIGQUIT ask the program to stop. They only
//   set a flag (pending()); the terminal's waits notice it and end the run
//   with Interrupted, so the terminal is restored on the normal way out.
//   A signal the program was started with ignored (nohup) stays ignored.
// - SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT mean the program is broken.
//   Their handler puts the terminal back as best it can with
//   async-signal-safe calls only (the saved terminal modes, then reset
//   sequences written with write()), then lets the signal take the action
//   it had before, normally the default one (core dump).
class SignalCatcher {
 public:
  SignalCatcher();
  ~SignalCatcher();
  SignalCatcher(const SignalCatcher&) = delete;
  SignalCatcher& operator=(const SignalCatcher&) = delete;

  // The first stop signal received, or 0.
  int pending() const;

  // The stop signals and SIGWINCH: a wait blocks them and unblocks them
  // only inside ppoll(), so none is missed between a check and the wait.
  const sigset_t& wait_signals() const { return wait_signals_; }

  // What a crash puts back: `modes` on the terminal `modes_fd`, then
  // `reset` (cut to a few hundred bytes) written to `output_fd`.
  void ArmCrashRestore(int modes_fd, const termios& modes, int output_fd, std::string_view reset);
  void DisarmCrashRestore();

 private:
  sigset_t wait_signals_;
};

}  // namespace vordane

#endif  // VORDANE_PLATFORM_TERMINAL_TERMINAL_SIGNALS_H_
