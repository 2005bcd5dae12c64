#ifndef VORDANE_TESTS_SUPPORT_FAKE_KEYBOARD_H_
#define VORDANE_TESTS_SUPPORT_FAKE_KEYBOARD_H_

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "services/keyboard.h"
#include "tests/support/fake_clock.h"

namespace vordane::testing {

// Thrown when the program waits for a key that the script does not hold:
// the end of a scripted run.
class ScriptEnded : public std::runtime_error {
 public:
  ScriptEnded() : std::runtime_error("the program waited for a key after the script ended") {}
};

// A scripted keyboard on a virtual clock. Keys become pending at the time
// they are scripted for; waits move the clock.
class FakeKeyboard : public Keyboard {
 public:
  explicit FakeKeyboard(FakeClock& clock) : clock_(clock) {}

  // Keys available at once (after the keys already scripted).
  FakeKeyboard& Type(std::string_view keys) { return TypeAfter(0, keys); }
  // Keys that arrive `delay` seconds after the previously scripted key (or
  // after now, when nothing is scripted).
  FakeKeyboard& TypeAfter(double delay, std::string_view keys) {
    double at = (script_.empty() ? clock_.elapsed() : script_.back().at) + delay;
    for (char c : keys) script_.push_back({at, static_cast<uint8_t>(c)});
    return *this;
  }
  // A key without a character: 0, then its scan code.
  FakeKeyboard& Extended(uint8_t scan_code) {
    const char keys[] = {0, static_cast<char>(scan_code)};
    return Type(std::string_view(keys, 2));
  }

  std::optional<uint8_t> Poll() override {
    ++polls_;
    if (script_.empty() || script_.front().at > clock_.elapsed()) return std::nullopt;
    const uint8_t key = script_.front().key;
    script_.pop_front();
    return key;
  }

  bool WaitForKey(std::optional<double> timeout) override {
    ++waits_;
    if (!script_.empty() && script_.front().at <= clock_.elapsed()) return true;
    if (script_.empty()) {
      if (!timeout) throw ScriptEnded();
      clock_.Advance(*timeout);
      return false;
    }
    const double until_key = script_.front().at - clock_.elapsed();
    if (timeout && *timeout < until_key) {
      clock_.Advance(*timeout);
      return false;
    }
    clock_.Advance(until_key);
    return true;
  }

  void Sleep(double seconds) override { clock_.Advance(seconds); }

  // The script is the device: a wait that takes nothing from it is a wait.
  bool WaitForKeyUnread(std::optional<double> timeout) override {
    ++unread_waits_;
    return WaitForKey(timeout);
  }

  size_t pending() const { return script_.size(); }
  int waits() const { return waits_; }
  // How many of the waits were to leave the key at the device.
  int unread_waits() const { return unread_waits_; }

 private:
  struct Scripted {
    double at;
    uint8_t key;
  };
  FakeClock& clock_;
  std::deque<Scripted> script_;
  int polls_ = 0;
  int waits_ = 0;
  int unread_waits_ = 0;
};

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_FAKE_KEYBOARD_H_
