/*
 * Turns one key read through curses into the bytes the program reads for it. Curses delivers a key
 * either as a key code or as a character, and each kind has its own function here, since the same
 * number can mean different things in the two. Both build their answer with One or Extended, keep
 * no state between calls, and return an empty KeyCodes for a key the program cannot see.
 */
#include "platform/terminal/terminal_keys.h"

#include <curses.h>

#include "services/cp437.h"
#include "services/keyboard.h"

namespace vordane {
namespace {

// The unused second byte is set to 0 so that equal keys compare equal under the defaulted
// operator==.
KeyCodes One(uint8_t code) { return KeyCodes{1, {code, 0}}; }
KeyCodes Extended(uint8_t scan_code) { return KeyCodes{2, {kExtendedKey, scan_code}}; }

// PC scan codes of the function keys beyond F10 and of the shifted ones.
constexpr uint8_t kScanF11 = 133;
constexpr uint8_t kScanShiftF1 = 84;  // Shift-F1 to Shift-F10: 84-93
constexpr uint8_t kScanCtrlF1 = 94;   // Ctrl-F1 to Ctrl-F10: 94-103
constexpr uint8_t kScanShiftTab = 15;
constexpr uint8_t kScanCentre = 76;  // keypad 5 without Num Lock
constexpr uint8_t kScanCtrlAt = 3;

}  // namespace

KeyCodes TranslateFunctionKey(int key_code) {
  switch (key_code) {
    case KEY_ENTER:
      return One(kReturnKey);
    case KEY_BACKSPACE:
      return One(kBackspaceKey);
    case KEY_UP:
      return Extended(kScanUp);
    case KEY_DOWN:
      return Extended(kScanDown);
    case KEY_LEFT:
      return Extended(kScanLeft);
    case KEY_RIGHT:
      return Extended(kScanRight);
    case KEY_HOME:
    case KEY_A1:
      return Extended(kScanHome);
    case KEY_END:
    case KEY_C1:
      return Extended(kScanEnd);
    case KEY_PPAGE:
    case KEY_A3:
      return Extended(kScanPageUp);
    case KEY_NPAGE:
    case KEY_C3:
      return Extended(kScanPageDown);
    case KEY_IC:
      return Extended(kScanInsert);
    case KEY_DC:
      return Extended(kScanDelete);
    case KEY_B2:
      return Extended(kScanCentre);
    case KEY_BTAB:
      return Extended(kScanShiftTab);
    default:
      break;
  }
  // xterm and its kin number Shift-F1 to F12 as F13-F24 and Ctrl-F1 to
  // F12 as F25-F36.
  if (key_code >= KEY_F(1) && key_code <= KEY_F(10)) {
    return Extended(static_cast<uint8_t>(kScanF1 + (key_code - KEY_F(1))));
  }
  if (key_code >= KEY_F(11) && key_code <= KEY_F(12)) {
    return Extended(static_cast<uint8_t>(kScanF11 + (key_code - KEY_F(11))));
  }
  // Shift-F5 arrives as KEY_F(17) and gives 84 + 4 = 88. KEY_F(23) and KEY_F(24) match no range
  // and give nothing.
  if (key_code >= KEY_F(13) && key_code <= KEY_F(22)) {
    return Extended(static_cast<uint8_t>(kScanShiftF1 + (key_code - KEY_F(13))));
  }
  if (key_code >= KEY_F(25) && key_code <= KEY_F(34)) {
    return Extended(static_cast<uint8_t>(kScanCtrlF1 + (key_code - KEY_F(25))));
  }
  return KeyCodes{};
}

KeyCodes TranslateCharacter(char32_t character) {
  switch (character) {
    case 0:
      return Extended(kScanCtrlAt);
    case '\n':
    case '\r':
      return One(kReturnKey);
    case '\b':
    case 127:
      return One(kBackspaceKey);
    case U'\u00a0':
      return One(255);  // the no-break space, the PC's Alt-255
    default:
      break;
  }
  // Control characters not handled above pass unchanged, so Escape stays 27. Higher code points
  // need the table: "é" is U+00E9 but 130 in CP437.
  if (character < 127) return One(static_cast<uint8_t>(character));
  if (const auto code = UnicodeToCp437(character)) return One(*code);
  return KeyCodes{};
}

}  // namespace vordane
