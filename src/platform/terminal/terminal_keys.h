#ifndef VORDANE_PLATFORM_TERMINAL_TERMINAL_KEYS_H_
#define VORDANE_PLATFORM_TERMINAL_TERMINAL_KEYS_H_

#include <array>
#include <cstdint>

namespace vordane {

// What one key read from the terminal gives the program: nothing (a key it
// cannot see), one code, or two reads (kExtendedKey, then a PC scan code).
struct KeyCodes {
  int count = 0;
  std::array<uint8_t, 2> codes{};

  bool operator==(const KeyCodes&) const = default;
};

// A key curses reports as a key code (KEY_UP, KEY_F(1), KEY_ENTER, …).
// KEY_RESIZE and other codes that are not keys give nothing.
KeyCodes TranslateFunctionKey(int key_code);

// A key curses reports as a character (a Unicode code point): its CP437
// code. RETURN (10 or 13) gives 13, Backspace (8 or 127) gives 8, NUL
// (Ctrl-@) gives 0 and scan code 3 as on the PC, a no-break space gives
// 255, and a character CP437 does not have gives nothing.
KeyCodes TranslateCharacter(char32_t character);

}  // namespace vordane

#endif  // VORDANE_PLATFORM_TERMINAL_TERMINAL_KEYS_H_
