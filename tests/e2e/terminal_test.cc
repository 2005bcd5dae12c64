// The terminal layer of the real program: signals, resizing, locales and
// terminals it cannot use.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/e2e/terminal_session.h"

extern char** environ;

namespace vordane::e2e {
namespace {

// Meant for a session whose program has ended. It checks both halves of the terminal's state: what
// the emulator shows, and the line modes a shell relies on, namely echo, line input, signal keys
// and RETURN read as a newline.
void ExpectRestored(const TerminalSession& session, const std::string& what) {
  EXPECT_FALSE(session.alternate_screen()) << what;
  EXPECT_TRUE(session.cursor_visible()) << what;
  const termios modes = session.Modes();
  EXPECT_TRUE(modes.c_lflag & ECHO) << what;
  EXPECT_TRUE(modes.c_lflag & ICANON) << what;
  EXPECT_TRUE(modes.c_lflag & ISIG) << what;
  EXPECT_TRUE(modes.c_iflag & ICRNL) << what;
}

// GCC defines a macro for the address sanitizer while Clang answers through __has_feature. That
// test has an #if of its own, because a compiler without __has_feature could not parse it in a
// combined condition.
bool BuiltWithSanitizers() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

// The table expects two kinds of ending. After a request to stop, the program exits by itself with
// 128 plus the signal's number, so SIGTERM (15) gives 143 and SIGINT (2) gives 130. After a crash
// signal it must still die of that signal, so that its parent sees the true cause. The terminal
// has to be restored either way.
TEST(TerminalTest, EveryWayOutRestoresTheTerminal) {
  struct WayOut {
    const char* name;
    int signal_number;  // sent with kill(); 0: `typed` instead
    std::string typed;
    ExitStatus status;
  };
  const WayOut kWaysOut[] = {
      {"SIGTERM", SIGTERM, "", ExitStatus::Exited(128 + SIGTERM)},
      {"SIGINT", SIGINT, "", ExitStatus::Exited(128 + SIGINT)},
      {"SIGHUP", SIGHUP, "", ExitStatus::Exited(128 + SIGHUP)},
      {"SIGQUIT", SIGQUIT, "", ExitStatus::Exited(128 + SIGQUIT)},
      {"Ctrl-C", 0, "\x03", ExitStatus::Exited(128 + SIGINT)},
      {"SIGSEGV", SIGSEGV, "", ExitStatus::Killed(SIGSEGV)},
      {"SIGABRT", SIGABRT, "", ExitStatus::Killed(SIGABRT)},
      {"SIGBUS", SIGBUS, "", ExitStatus::Killed(SIGBUS)},
  };
  TempFolder folder;
  for (const WayOut& way_out : kWaysOut) {
    // Each way out gets a new program and a new terminal, so modes left behind by one case cannot
    // affect the next. Reaching the menu first makes sure there is something to restore: by then
    // the program has taken over the screen.
    TerminalSession session(StartIn(folder.path(), {"--time-scale", "0"}));
    ASSERT_TRUE(ReachMenu(session)) << way_out.name << "\n" << session.ScreenText();
    if (way_out.signal_number != 0) {
      session.Signal(way_out.signal_number);
    } else {
      // The byte for Ctrl-C goes through the terminal like a typed key, while the SIGINT row uses
      // kill(). Both must end with 130.
      session.SendBytes(way_out.typed);
    }
    const std::optional<ExitStatus> status = session.WaitForExit();
    ASSERT_TRUE(status.has_value()) << way_out.name;
    if (!way_out.status.exited && BuiltWithSanitizers()) {
      // The sanitizers' own crash handler takes over after the restore.
      EXPECT_FALSE(status->exited && status->code == 0) << way_out.name;
    } else {
      EXPECT_EQ(*status, way_out.status) << way_out.name;
    }
    ExpectRestored(session, way_out.name);
  }
}

TEST(TerminalTest, CentresTheCanvasInTheBorderColourAndAsksForRoomWhenTooSmall) {
  TempFolder folder;
  TerminalSession session(StartIn(folder.path(), {"--time-scale", "0"}));
  ASSERT_TRUE(ReachMenu(session)) << session.ScreenText();

  // Six spare rows and 21 spare columns put the canvas on rows 4 to 28 and columns 11 to 90. The
  // odd column falls to the right.
  session.Resize(31, 101);
  ASSERT_TRUE(session.WaitUntil([&] { return MenuIsShown(session); })) << session.ScreenText();
  ASSERT_EQ(CanvasOrigin(session), (std::pair{3, 10}));
  EXPECT_EQ(session.Text(3 + 3, 10 + 34, 10 + 46), " Vordane 1.0 ");
  // The margin: the menu's border colour is blue.
  for (const auto& [row, column] :
       std::vector<std::pair<int, int>>{{1, 1}, {3, 101}, {4, 10}, {4, 91}, {28, 50}, {31, 101}}) {
    EXPECT_EQ(session.CellAt(row, column).background, 1) << "row " << row << ", column " << column;
    EXPECT_EQ(session.CellAt(row, column).code_point, U' ')
        << "row " << row << ", column " << column;
  }

  // One row too few is enough to bring up the request, although the width would do.
  session.Resize(24, 100);
  EXPECT_TRUE(
      session.WaitForText(1, 1, "Vordane needs a terminal of at least 80 columns and 25 rows"))
      << session.ScreenText();
  // Keys are still read while the request shows.
  session.Type("7");
  EXPECT_TRUE(session.WaitForBells(1));

  // Exactly the smallest size allowed: the offsets are 0 and the menu must come back in full, with
  // no key pressed.
  session.Resize(25, 80);
  EXPECT_TRUE(session.WaitUntil([&] { return MenuIsShown(session); })) << session.ScreenText();
  EXPECT_EQ(QuitFromMenu(session), ExitStatus::Exited(0));
}

// MenuIsShown, and with it ReachMenu, looks for a lower half block, which this locale cannot show.
// The test therefore waits for the title and the menu's rules itself. Upper half blocks turn into
// '"' and lower ones into '_'.
TEST(TerminalTest, ALocaleWithoutUtf8GetsAsciiStandIns) {
  TempFolder folder;
  SessionOptions options = StartIn(folder.path(), {"--time-scale", "0"});
  options.lang = "C";
  TerminalSession session(std::move(options));
  // The title's bars are upper half blocks: '"' in ASCII.
  ASSERT_TRUE(session.WaitForText(23, 28, "Press RETURN to continue")) << session.ScreenText();
  // Columns 13 to 67 are 55 cells, all of them bar; the menu's rules start one column earlier and
  // so have 56.
  EXPECT_EQ(session.Text(5, 13, 67), std::string(55, '"'));
  session.Press(VTERM_KEY_ENTER);
  EXPECT_TRUE(session.WaitUntil([&] {
    return session.Text(6, 12, 67) == std::string(56, '_') &&
           session.Text(20, 12, 67) == std::string(56, '"') &&
           session.Text(22, 12, 67) == std::string(56, '_');
  })) << session.ScreenText();
  EXPECT_EQ(QuitFromMenu(session), ExitStatus::Exited(0));
}

TEST(TerminalTest, WithoutAnAlternateScreenTheLastPictureStaysWhereItIs) {
  TempFolder folder;
  SessionOptions options = StartIn(folder.path(), {"--time-scale", "0"});
  options.term = "linux";  // 8 colours, no alternate screen
  TerminalSession session(std::move(options));
  ASSERT_TRUE(ReachMenu(session)) << session.ScreenText();
  ASSERT_EQ(QuitFromMenu(session), ExitStatus::Exited(0));
  // The emulator never saw an alternate screen here, so this mainly checks the cursor and the line
  // modes.
  ExpectRestored(session, "TERM=linux");
  // The closing screen, the program's last picture, stays in place.
  EXPECT_EQ(session.Text(5, 8, 61), "Additional copies of our QUORBELS may be ordered from:")
      << session.ScreenText();
  // These are PC colour numbers, 4 for red and 7 for light grey. The program sent red as index 1,
  // which CellAt translates.
  EXPECT_EQ(session.CellAt(22, 18).background, 4);
  EXPECT_EQ(session.CellAt(10, 24).background, 7);
  EXPECT_EQ(session.error_output(), "");
}

// The empty term leaves TERM out of the environment, which is a different case from a name that
// terminfo does not know. Errors are compared whole, so a second line or a stray warning fails the
// test. WaitForExit has read the pipe by then.
TEST(TerminalTest, ATerminalThatCannotBeUsedGetsOneLineAndStatusOne) {
  struct BadTerminal {
    std::string term;
    std::string error;
  };
  const BadTerminal kCases[] = {
      {"no-such-terminal", "vordane: unknown terminal type 'no-such-terminal' (TERM)\n"},
      {"", "vordane: TERM is not set, so the kind of terminal is not known\n"},
      {"dumb", "vordane: the terminal type 'dumb' (TERM) cannot place the cursor\n"},
  };
  TempFolder folder;
  for (const BadTerminal& bad : kCases) {
    SessionOptions options = StartIn(folder.path());
    options.term = bad.term;
    TerminalSession session(std::move(options));
    EXPECT_EQ(session.WaitForExit(), ExitStatus::Exited(1)) << "TERM=" << bad.term;
    EXPECT_EQ(session.error_output(), bad.error) << "TERM=" << bad.term;
    ExpectRestored(session, "TERM=" + bad.term);
  }
}

// TerminalSession always provides a terminal, so this test starts the program itself, with
// /dev/null for input and output and a pipe for standard error.
TEST(TerminalTest, WithoutATerminalItSaysSoAndEndsWithStatusOne) {
  TempFolder folder;
  int error_pipe[2];
  ASSERT_EQ(pipe(error_pipe), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // The actions run in the child in the order they were added: the pipe becomes standard error
  // before the child's copy of the read end is closed.
  posix_spawn_file_actions_adddup2(&actions, error_pipe[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, error_pipe[0]);
  std::string binary = VORDANE_BINARY;
  std::vector<char*> argv{binary.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // The read loop below ends at end of file, which cannot come while this process still holds a
  // write end.
  close(error_pipe[1]);
  std::string error;
  char buffer[512];
  // The pipe is emptied before waitpid; the other way round, a program with more to say than the
  // pipe holds would block and never end.
  for (ssize_t n; (n = read(error_pipe[0], buffer, sizeof buffer)) > 0;) {
    error.append(buffer, static_cast<size_t>(n));
  }
  close(error_pipe[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(error,
            "vordane: the interactive program needs a terminal on standard input and output\n");
}

}  // namespace
}  // namespace vordane::e2e
