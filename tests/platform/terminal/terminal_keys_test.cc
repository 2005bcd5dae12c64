/*
 * Checks how terminal input becomes the byte codes a PC keyboard gives. Curses key codes go
 * through TranslateFunctionKey and Unicode characters through TranslateCharacter, and both return
 * a KeyCodes holding no, one or two codes. Two codes mean the extended-key marker followed by a
 * scan code. The tests are tables whose expected values are built by three small helpers.
 */
#include "platform/terminal/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <ostream>

#include "services/keyboard.h"

namespace vordane {

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. It therefore
// has to be in the namespace of KeyCodes; in the unnamed namespace below it would not be found.
void PrintTo(const KeyCodes& codes, std::ostream* out) {
  *out << "{";
  // The conversion to int prints each code as a number; a uint8_t would come out as a character.
  for (int i = 0; i < codes.count; ++i) *out << (i ? ", " : "") << int{codes.codes[i]};
  *out << "}";
}

namespace {

KeyCodes None() { return {}; }
KeyCodes One(uint8_t code) { return {1, {code, 0}}; }
KeyCodes Two(uint8_t scan_code) { return {2, {kExtendedKey, scan_code}}; }

TEST(TerminalKeysTest, FunctionKeysGiveTheirPcCodes) {
  struct Case {
    const char* name;
    int key_code;
    KeyCodes codes;
  };
  // Curses numbers the shifted function keys on from F12, so KEY_F(13) is Shift-F1 and KEY_F(25)
  // is Ctrl-F1. F1 to F10, Shift-F1 to Shift-F10 (84 to 93) and Ctrl-F1 onwards (94) run in
  // sequence, but F11 and F12 stand apart at 133 and 134.
  const Case kCases[] = {
      {"Enter", KEY_ENTER, One(kReturnKey)},
      {"Backspace", KEY_BACKSPACE, One(kBackspaceKey)},
      {"Up", KEY_UP, Two(kScanUp)},
      {"Down", KEY_DOWN, Two(kScanDown)},
      {"Left", KEY_LEFT, Two(kScanLeft)},
      {"Right", KEY_RIGHT, Two(kScanRight)},
      {"Home", KEY_HOME, Two(kScanHome)},
      {"End", KEY_END, Two(kScanEnd)},
      {"keypad Home", KEY_A1, Two(kScanHome)},
      {"keypad End", KEY_C1, Two(kScanEnd)},
      {"PgUp", KEY_PPAGE, Two(kScanPageUp)},
      {"PgDn", KEY_NPAGE, Two(kScanPageDown)},
      {"Insert", KEY_IC, Two(kScanInsert)},
      {"Delete", KEY_DC, Two(kScanDelete)},
      {"F1", KEY_F(1), Two(kScanF1)},
      {"F10", KEY_F(10), Two(kScanF1 + 9)},
      {"F11", KEY_F(11), Two(133)},
      {"F12", KEY_F(12), Two(134)},
      {"Shift-F1", KEY_F(13), Two(84)},
      {"Shift-F10", KEY_F(22), Two(93)},
      {"Ctrl-F1", KEY_F(25), Two(94)},
      {"Shift-Tab", KEY_BTAB, Two(15)},
      {"a resize is no key", KEY_RESIZE, None()},
      {"a mouse event is no key", KEY_MOUSE, None()},
      {"F0 is no key", KEY_F(0), None()},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(TranslateFunctionKey(c.key_code), c.codes) << c.name;
  }
}

TEST(TerminalKeysTest, CharactersGiveTheirCp437Codes) {
  struct Case {
    const char* name;
    char32_t character;
    KeyCodes codes;
  };
  // Different characters may share a code: Ctrl-A and the smiley both give 1, and both line ends
  // give RETURN. NUL becomes an extended key, because a single 0 could not be told from the
  // marker's role. Characters that CP437 lacks give nothing, not a substitute.
  const Case kCases[] = {
      {"a digit", U'4', One('4')},
      {"a letter", U'q', One('q')},
      {"a blank", U' ', One(' ')},
      {"tilde", U'~', One('~')},
      {"RETURN as carriage return", U'\r', One(kReturnKey)},
      {"RETURN as line feed", U'\n', One(kReturnKey)},
      {"Backspace as DEL", 127, One(kBackspaceKey)},
      {"Backspace as Ctrl-H", U'\b', One(kBackspaceKey)},
      {"ESC", 27, One(kEscapeKey)},
      {"Tab", U'\t', One(kTabKey)},
      {"Ctrl-A", 1, One(1)},
      {"NUL, as the PC's Ctrl-@", 0, Two(3)},
      {"e acute", U'\u00e9', One(130)},
      {"pound sign", U'\u00a3', One(156)},
      {"superscript two", U'\u00b2', One(253)},
      {"lower half block", U'\u2584', One(220)},
      {"the house glyph", U'\u2302', One(127)},
      {"a smiley (the PC's code 1)", U'\u263a', One(1)},
      {"a no-break space", U'\u00a0', One(255)},
      {"the euro sign, not in CP437", U'\u20ac', None()},
      {"a CJK character", U'\u4e2d', None()},
      {"beyond the basic plane", U'\U0001F600', None()},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(TranslateCharacter(c.character), c.codes) << c.name;
  }
}

}  // namespace
}  // namespace vordane
