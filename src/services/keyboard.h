#ifndef VORDANE_SERVICES_KEYBOARD_H_
#define VORDANE_SERVICES_KEYBOARD_H_

#include <cstdint>
#include <optional>

namespace vordane {

// Key codes as the program reads them. A key with a character gives that
// CP437 character; a key without one (arrows, F1-F10, …) gives two reads:
// kExtendedKey and then its PC scan code.
inline constexpr uint8_t kExtendedKey = 0;
inline constexpr uint8_t kBackspaceKey = 8;
inline constexpr uint8_t kTabKey = 9;
inline constexpr uint8_t kReturnKey = 13;
inline constexpr uint8_t kEscapeKey = 27;

// PC scan codes of the keys without a character.
inline constexpr uint8_t kScanF1 = 59;  // F1-F10 are 59-68
inline constexpr uint8_t kScanHome = 71;
inline constexpr uint8_t kScanUp = 72;
inline constexpr uint8_t kScanPageUp = 73;
inline constexpr uint8_t kScanLeft = 75;
inline constexpr uint8_t kScanRight = 77;
inline constexpr uint8_t kScanEnd = 79;
inline constexpr uint8_t kScanDown = 80;
inline constexpr uint8_t kScanPageDown = 81;
inline constexpr uint8_t kScanInsert = 82;
inline constexpr uint8_t kScanDelete = 83;

// The keyboard, and the passing of time while the program waits for it: every
// wait of the program goes through here, so the real terminal can keep its
// picture up to date while waiting and tests can run on a virtual clock.
class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // Takes the next pending key code, or nothing when no key is waiting.
  // Never waits.
  virtual std::optional<uint8_t> Poll() = 0;

  // Waits until a key is pending or `timeout_seconds` have passed (forever
  // when not given). The key stays pending. Returns whether one is.
  virtual bool WaitForKey(std::optional<double> timeout_seconds) = 0;

  // Lets `seconds` pass; keys pressed meanwhile stay pending.
  virtual void Sleep(double seconds) = 0;

  // Waits as WaitForKey does, but takes nothing from the keyboard device: a
  // key that is still there when the wait ends stays there, for whatever
  // reads the keyboard after the program has ended (the shell). A key
  // already pending in the program ends the wait at once. Returns whether
  // a key is pending or waiting at the device. A keyboard without a device
  // of its own waits as WaitForKey does.
  virtual bool WaitForKeyUnread(std::optional<double> timeout_seconds) {
    return WaitForKey(timeout_seconds);
  }
};

}  // namespace vordane

#endif  // VORDANE_SERVICES_KEYBOARD_H_
