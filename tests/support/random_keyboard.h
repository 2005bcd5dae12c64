#ifndef VORDANE_TESTS_SUPPORT_RANDOM_KEYBOARD_H_
#define VORDANE_TESTS_SUPPORT_RANDOM_KEYBOARD_H_

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "services/keyboard.h"
#include "services/text_screen.h"
#include "tests/support/fake_clock.h"

namespace vordane::testing {

// Thrown when the program loops on the keyboard without ever waiting: a hang.
class KeyboardHang : public std::runtime_error {
 public:
  KeyboardHang() : std::runtime_error("the program polled the keyboard without end") {}
};

// Thrown when the key budget is spent: the end of a random run.
class KeysSpent : public std::runtime_error {
 public:
  KeysSpent() : std::runtime_error("the key budget is spent") {}
};

// A keyboard that types at random, on a virtual clock, whenever the program
// waits for a key that is not there yet. What it types is weighted by what
// the screen shows, so that every screen of the program is reached: the
// menu gets mostly 1-3, the count field mostly small even numbers, the
// printer prompt mostly SPACE, and so on; now and then any byte 0-255, a
// key without a character, or a key that arrives in the middle of a pause.
class RandomKeyboard : public Keyboard {
 public:
  RandomKeyboard(FakeClock& clock, const TextScreen& screen, uint64_t seed, long key_budget)
      : clock_(clock), screen_(screen), random_(seed), budget_(key_budget) {}

  std::optional<uint8_t> Poll() override;
  bool WaitForKey(std::optional<double> timeout) override;
  void Sleep(double seconds) override { clock_.Advance(seconds); }

  long keys_typed() const { return typed_; }
  // Which screens got keys, for checking that the run reached them all.
  const std::string& screens_seen() const { return screens_seen_; }

 private:
  struct Scripted {
    double at;
    uint8_t key;
  };

  // Chooses what to type next from the screen, and when it arrives.
  void TypeSomething();
  void Type(const std::string& keys, double delay);
  char Screen() const;
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  FakeClock& clock_;
  const TextScreen& screen_;
  std::mt19937_64 random_;
  long budget_;
  long typed_ = 0;
  int idle_polls_ = 0;
  std::deque<Scripted> script_;
  std::string screens_seen_;
};

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_RANDOM_KEYBOARD_H_
