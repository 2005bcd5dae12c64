// The main menu of the real program, as a terminal emulator shows it.

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <string_view>

#include "tests/e2e/terminal_session.h"

namespace vordane::e2e {
namespace {

// Stands for "any foreground" only: Shows compares the background of each cell in every run. The
// value lies outside the colour numbers used here, so it cannot match a real one by accident.
constexpr int kAnyColour = -1;

// A run of cells on the 80×25 canvas: its text (UTF-8) and colours.
struct CellRun {
  // Rows and columns count from 1 within the canvas, not the terminal; Shows adds the canvas
  // origin.
  int row;
  int column;
  // One code point fills one cell, so the text must hold no combining or double-width characters.
  std::string text;
  int foreground;  // kAnyColour for blanks, whose foreground does not show
  int background;
  // A run that leaves this out demands steady cells; a blinking one fails the comparison.
  bool blink = false;
};

// Gives the place and text only, since the colours found on the screen come from the `why` of
// Shows.
std::ostream& operator<<(std::ostream& out, const CellRun& run) {
  return out << "row " << run.row << ", column " << run.column << ": \"" << run.text << "\"";
}

// Counts glyphs, not bytes: 56 half blocks of three UTF-8 bytes each make 168 bytes but fill 56
// cells.
std::string Repeat(std::string_view glyph, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += glyph;
  return text;
}

// The same colour numbers are expected on both terminal types, so a bright colour such as 14 must
// read as 14 even where it is sent as bold.
constexpr int kBlue = 1;
constexpr int kRed = 4;
constexpr int kGrey = 7;
constexpr int kDarkGrey = 8;
constexpr int kYellow = 14;

const std::string kLowerHalves = Repeat("\u2584", 56);
const std::string kUpperHalves = Repeat("\u2580", 56);
const std::string kBlankRow(80, ' ');

// The cells of the menu as it waits for a choice (row 1, the heading from
// the site file, is left out).
std::vector<CellRun> MenuRuns() {
  // Runs meet without gaps where an edge matters. In row 3, 33 blanks, 13 cells of title and 34
  // blanks fill columns 1 to 80. In row 6 the band covers columns 12 to 67, and the single blanks
  // at 11 and 68 catch one that is shifted or too long. Cells outside the runs are not checked.
  return {
      {2, 1, kBlankRow, kAnyColour, kBlue},
      {3, 1, std::string(33, ' '), kAnyColour, kBlue},
      {3, 34, " Vordane 1.0 ", kYellow, kRed},
      {3, 47, std::string(34, ' '), kAnyColour, kBlue},
      {4, 1, kBlankRow, kAnyColour, kBlue},
      {5, 16, " Select the type of equations to solve: ", kYellow, kBlue},
      {6, 11, " ", kAnyColour, kBlue},
      {6, 12, kLowerHalves, kYellow, kBlue},
      {6, 68, " ", kAnyColour, kBlue},
      {9, 26, " 1.     Linear Equations     ", kYellow, kBlue},
      {11, 26, " 2.     Quadratic Equations  ", kYellow, kBlue},
      {13, 26, " 3.     Systems of Equations ", kYellow, kBlue},
      {15, 26, " 4.     Quit                 ", kYellow, kBlue},
      {18, 25, "Enter your choice ", kYellow, kBlue},
      {18, 43, " 1 - 4 ", kYellow, kRed},
      {18, 50, " ", kAnyColour, kBlue},
      {20, 12, kUpperHalves, kYellow, kBlue},
      {21, 12, " ", kAnyColour, kBlue},
      {21, 13, "       LINEAR        QUADRATIC        SYSTEMS         ", kBlue, kGrey},
      {21, 67, " ", kAnyColour, kBlue},
      {22, 12, kLowerHalves, kYellow, kBlue},
      {25, 1, kBlankRow, kAnyColour, kBlue},
  };
}

// Expects well-formed UTF-8: the lead byte alone decides how many bytes are read, with no check
// against the end of the text.
std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // The mask drops the length bits of the lead byte. For U+2584, bytes E2 96 84, the length is 3
    // and the mask 0x0F, leaving 2; the next two bytes add six bits each, giving 0x96 and then
    // 0x2584.
    char32_t code_point = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    out += code_point;
    i += static_cast<size_t>(length);
  }
  return out;
}

// Whether every cell of the run shows as expected; the first difference
// goes to `why`.
bool Shows(const TerminalSession& session, const CellRun& run, std::string* why = nullptr) {
  const auto [top, left] = CanvasOrigin(session);
  const std::u32string text = CodePoints(run.text);
  for (size_t i = 0; i < text.size(); ++i) {
    // Kept relative to the canvas so that the message uses the same columns as the run.
    const int column = run.column + static_cast<int>(i);
    const ScreenCell cell = session.CellAt(top + run.row, left + column);
    const bool right = cell.code_point == text[i] &&
                       (run.foreground == kAnyColour || cell.foreground == run.foreground) &&
                       cell.background == run.background && cell.blink == run.blink;
    if (!right) {
      if (why != nullptr) {
        *why = "column " + std::to_string(column) + " shows U+" +
               std::to_string(static_cast<uint32_t>(cell.code_point)) + " in " +
               ColourName(cell.foreground) + " on " + ColourName(cell.background) +
               (cell.blink ? ", blinking" : "");
      }
      return false;
    }
  }
  return true;
}

// Call this once the program has ended. The five flags are those a full-screen program commonly
// turns off to read raw keys and write raw output; a shell left without them would not echo or
// edit lines.
void ExpectRestored(const TerminalSession& session) {
  EXPECT_FALSE(session.alternate_screen());
  EXPECT_TRUE(session.cursor_visible());
  const termios modes = session.Modes();
  EXPECT_TRUE(modes.c_lflag & ECHO);
  EXPECT_TRUE(modes.c_lflag & ICANON);
  EXPECT_TRUE(modes.c_lflag & ISIG);
  EXPECT_TRUE(modes.c_iflag & ICRNL);
  EXPECT_TRUE(modes.c_oflag & OPOST);
}

// Terminal types with 256 colours and with 8 (bright as bold).
class MainMenuTest : public ::testing::TestWithParam<const char*> {
 protected:
  SessionOptions Start(std::vector<std::string> arguments) {
    SessionOptions options = StartIn(folder_.path(), std::move(arguments));
    options.term = GetParam();
    return options;
  }

  // Each test gets its own fixture and so its own folder, which outlives the session declared in
  // the test body.
  TempFolder folder_;
};

TEST_P(MainMenuTest, ShowsItsGlyphsAndColoursAtTheirCells) {
  TerminalSession session(Start({"--time-scale", "0"}));
  ASSERT_TRUE(ReachMenu(session)) << session.ScreenText();
  for (const CellRun& run : MenuRuns()) {
    // A fresh reason for each run, and EXPECT rather than ASSERT, so one pass lists every run that
    // differs.
    std::string why;
    EXPECT_TRUE(Shows(session, run, &why)) << run << ": " << why;
  }
  EXPECT_EQ(session.error_output(), "");
}

TEST_P(MainMenuTest, RefusedKeysRingTheBellOnceForEachCodeTheyGive) {
  struct KeyCase {
    const char* name;
    std::string typed;  // typed text, or empty for `key`
    VTermKey key;
    int bells;
  };
  const KeyCase kCases[] = {
      {"7", "7", VTERM_KEY_NONE, 1},
      {"0", "0", VTERM_KEY_NONE, 1},
      {"a letter", "a", VTERM_KEY_NONE, 1},
      {"a blank", " ", VTERM_KEY_NONE, 1},
      {"five keys at once", "59x.,", VTERM_KEY_NONE, 5},
      {"RETURN", "", VTERM_KEY_ENTER, 1},
      {"ESC alone", "", VTERM_KEY_ESCAPE, 1},
      {"Backspace", "", VTERM_KEY_BACKSPACE, 1},
      {"Up: 0 and a scan code", "", VTERM_KEY_UP, 2},
      {"Delete: 0 and a scan code", "", VTERM_KEY_DEL, 2},
      {"F1: 0 and a scan code", "", static_cast<VTermKey>(VTERM_KEY_FUNCTION(1)), 2},
      {"F10: 0 and a scan code", "", static_cast<VTermKey>(VTERM_KEY_FUNCTION(10)), 2},
      {"e acute, one CP437 code", "\u00e9", VTERM_KEY_NONE, 1},
      {"a euro sign, not in CP437", "\u20ac", VTERM_KEY_NONE, 0},
  };
  TerminalSession session(Start({"--time-scale", "0"}));
  ASSERT_TRUE(ReachMenu(session)) << session.ScreenText();
  // A running total, because the session counts bells from its start. The first four cases bring
  // it to 8, and the five keys at once add 5 + 1, making 14.
  int bells = 0;
  for (const KeyCase& key_case : kCases) {
    if (key_case.typed.empty()) {
      session.Press(key_case.key);
    } else {
      session.Type(key_case.typed);
    }
    // A key refused after it shows that everything before has been read.
    session.Type("8");
    // The extra one is the bell of the 8. After the euro sign it is the only bell, which proves
    // that the sign itself rang none.
    bells += key_case.bells + 1;
    ASSERT_TRUE(session.WaitForBells(bells)) << key_case.name << ": " << session.bells();
    // Takes in output that arrives after the count was reached, so a surplus bell can fail the
    // exact comparison below.
    session.ReadAvailable();
    EXPECT_EQ(session.bells(), bells) << key_case.name;
    EXPECT_TRUE(MenuIsShown(session)) << key_case.name << "\n" << session.ScreenText();
  }
  EXPECT_EQ(QuitFromMenu(session), ExitStatus::Exited(0));
}

TEST_P(MainMenuTest, MuteSilencesTheBell) {
  TerminalSession session(Start({"--time-scale", "0", "--mute"}));
  ASSERT_TRUE(ReachMenu(session)) << session.ScreenText();
  session.Type("789");
  EXPECT_EQ(QuitFromMenu(session), ExitStatus::Exited(0));
  // Checked after the exit, when the three refused keys ahead of the quit have been read; earlier,
  // a zero might only mean they were still waiting.
  EXPECT_EQ(session.bells(), 0);
}

TEST_P(MainMenuTest, AChosenLineTurnsDarkGreyOnGreyAndAKeyEndsTheMarkAndIsKept) {
  // Real time: the mark lasts 3 seconds unless a key ends it.
  TerminalSession session(Start({}));
  ASSERT_TRUE(ReachMenu(session)) << session.ScreenText();
  const CellRun marked1{9, 26, " 1.     Linear Equations     ", kDarkGrey, kGrey};
  const CellRun plain1{9, 26, " 1.     Linear Equations     ", kYellow, kBlue};
  session.Type("1");
  std::string why;
  // Polls, as the mark appears some time after the key; on a timeout `why` holds the difference
  // seen last.
  ASSERT_TRUE(session.WaitUntil([&] { return Shows(session, marked1, &why); }))
      << marked1 << ": " << why;
  // The 5 ends the mark at once and is kept: the linear job reads it as its
  // Menu key and comes straight back, so the menu is drawn anew well before
  // the 3 seconds of the mark are over.
  session.Type("5");
  // The marked line has the same text as the plain one, so its colours must be checked too. The
  // limit of 2.5 seconds is below the mark's 3, so a mark that merely ran out would fail here.
  EXPECT_TRUE(session.WaitUntil([&] { return MenuIsShown(session) && Shows(session, plain1); },
                                Timeout(2'500)))
      << session.ScreenText();
  // A 5 read by the menu itself would be refused with a bell, so silence shows that the job
  // received it.
  EXPECT_EQ(session.bells(), 0);
  EXPECT_EQ(QuitFromMenu(session), ExitStatus::Exited(0));
}

TEST_P(MainMenuTest, QuitEndsWithStatusZeroAndTheLastScreenAboveThePrompt) {
  SessionOptions options = Start({"--time-scale", "0"});
  options.rows = 30;  // room below the picture: nothing scrolls
  TerminalSession session(std::move(options));
  ASSERT_TRUE(ReachMenu(session)) << session.ScreenText();
  ASSERT_EQ(QuitFromMenu(session), ExitStatus::Exited(0));
  ExpectRestored(session);
  EXPECT_EQ(session.error_output(), "");

  // The normal screen shows the last picture of the alternate one, colours
  // and all, and the cursor waits below it for the shell.
  const auto& last = session.alternate_screen_at_exit();
  // Guards the indexing below, which counts from 0 while rows and columns count from 1.
  ASSERT_EQ(last.size(), 30u);
  const auto [top, left] = CanvasOrigin(session);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const ScreenCell& was =
          last[static_cast<size_t>(top + row - 1)][static_cast<size_t>(left + column - 1)];
      // No origin is added here: the picture may sit anywhere on the alternate screen but is
      // expected from row 1, column 1 of the normal one.
      const ScreenCell now = session.CellAt(row, column);
      ASSERT_EQ(now.code_point, was.code_point) << "row " << row << ", column " << column;
      ASSERT_EQ(now.background, was.background) << "row " << row << ", column " << column;
      if (now.code_point != U' ') {
        ASSERT_EQ(now.foreground, was.foreground) << "row " << row << ", column " << column;
      }
    }
  }
  // Two empty screens would also match cell by cell; the blue corner shows that a picture is
  // really there.
  EXPECT_EQ(session.CellAt(1, 1).background, kBlue);
  EXPECT_EQ(session.cursor(), (std::pair{26, 1}));
  // Default colours below the picture mean the shell's prompt does not inherit the menu's blue.
  const ScreenCell below = session.CellAt(26, 1);
  EXPECT_TRUE(below.default_foreground && below.default_background);
}

TEST_P(MainMenuTest, SigtermRestoresTheTerminal) {
  TerminalSession session(Start({"--time-scale", "0"}));
  ASSERT_TRUE(ReachMenu(session)) << session.ScreenText();
  session.Signal(SIGTERM);
  // An exit status, 143 where SIGTERM is 15, rather than death by the signal: the program must
  // catch it and end by itself to have a chance to restore the terminal.
  EXPECT_EQ(session.WaitForExit(), ExitStatus::Exited(128 + SIGTERM));
  ExpectRestored(session);
}

INSTANTIATE_TEST_SUITE_P(Terminals, MainMenuTest, ::testing::Values("xterm-256color", "xterm"),
                         [](const ::testing::TestParamInfo<const char*>& param_info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "xterm-256color" becomes "xterm_256color".
                           std::string name = param_info.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace vordane::e2e
