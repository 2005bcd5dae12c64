/*
 * Plays the part of a user at the keyboard, choosing random keys to suit the screen on show.
 * WaitForKey refills an empty script through TypeSomething and advances clock_ to the next key's
 * time or by the timeout; Poll hands a key over once its time has come. A budget of typed keys
 * ends the run with KeysSpent, and a long row of fruitless polls ends it with KeyboardHang.
 */
#include "tests/support/random_keyboard.h"

namespace vordane::testing {
namespace {

bool Shows(const TextScreen& screen, int row, int column, std::string_view text) {
  return screen.Text(row, column, column + static_cast<int>(text.size()) - 1) == text;
}

}  // namespace

// The screen the program shows, as one letter: T title, M menu, R root type,
// L level, P decimal places, C count, K printer prompt, W printing (pauses),
// Z closing, ? anything else.
char RandomKeyboard::Screen() const {
  if (Shows(screen_, 5, 8, "Additional copies of our QUORBELS")) return 'Z';
  if (Shows(screen_, 23, 28, "Press RETURN to continue")) return 'T';
  if (Shows(screen_, 18, 25, "Enter your choice ")) return 'M';
  if (Shows(screen_, 23, 6, "Printing out") || Shows(screen_, 23, 27, "RETURNING")) return 'W';
  if (Shows(screen_, 20, 28, " then press SPACE BAR ")) return 'K';
  if (Shows(screen_, 7, 52, "How many problems?")) return 'C';
  if (Shows(screen_, 3, 46, "Decimal places:")) return 'P';
  if (Shows(screen_, 3, 2, "Level of difficulty:")) return 'L';
  if (Shows(screen_, 1, 2, "Roots are:")) return 'R';
  return '?';
}

// All keys of one call fall due at the same moment, `delay` from now. The budget is checked key by
// key, so the text may be cut short.
void RandomKeyboard::Type(const std::string& keys, double delay) {
  double at = clock_.elapsed() + delay;
  for (char c : keys) {
    if (typed_ >= budget_) break;
    script_.push_back({at, static_cast<uint8_t>(c)});
    ++typed_;
  }
}

void RandomKeyboard::TypeSomething() {
  if (typed_ >= budget_) throw KeysSpent();
  const char screen = Screen();

  // Now and then anything at all: a byte 0-255 or a key without a character.
  if (Chance(0.03)) {
    if (Chance(0.5)) {
      Type(std::string(1, static_cast<char>(Uniform(0, 255))), 0);
    } else {
      const char scan[] = {0, static_cast<char>(Chance(0.5) ? Uniform(59, 68) : Uniform(71, 83))};
      // The length is given because the text begins with a 0 byte, which would end a C string.
      Type(std::string(scan, 2), 0);
    }
    return;
  }
  // Draws a new character at each call; the bounds 0 and 9 match the ten characters of the string.
  const auto junk = [&] { return std::string(1, "x \x1b-.,9870"[Uniform(0, 9)]); };
  switch (screen) {
    case 'T':
      if (Chance(0.85)) {
        Type(Chance(0.8) ? "\r" : "   \r", Uniform(0, 2));
      } else {
        Type(Chance(0.5) ? "hello\r" : "a,b\r", 0);
      }
      break;
    case 'M': {
      const int pick = Uniform(0, 99);
      Type(pick < 30 ? "1" : pick < 60 ? "2" : pick < 90 ? "3" : pick < 93 ? "4" : junk(), 0);
      break;
    }
    case 'R':
      Type(Chance(0.9) ? std::string(1, static_cast<char>('1' + Uniform(0, 4))) : junk(), 0);
      break;
    case 'L':
    case 'P':
      Type(Chance(0.85) ? std::string(1, static_cast<char>('1' + Uniform(0, 5))) : junk(), 0);
      break;
    case 'C': {
      static const char* const kRefused[] = {"0",   "",    "1",   "3",  "102", "-4",
                                             "2.5", "abc", "1,2", "  ", "99",  "1e3"};
      const int pick = Uniform(0, 99);
      std::string count;
      // Of the 100 picks, 55 give an even count from 2 to 20, 10 give 98 or 100, 15 an even count
      // from 2 to 100, and 20 an entry of kRefused.
      if (pick < 55) {
        count = std::to_string(2 * Uniform(1, 10));
      } else if (pick < 65) {
        count = Chance(0.5) ? "100" : "98";
      } else if (pick < 80) {
        count = std::to_string(2 * Uniform(1, 50));
      } else {
        count = kRefused[Uniform(0, 11)];
      }
      if (Chance(0.05)) count += std::string("\0K\b", 3);  // an edit on the way
      Type(count + "\r", 0);
      break;
    }
    case 'K': {
      const int pick = Uniform(0, 99);
      Type(pick < 75 ? " " : pick < 92 ? "\x1b" : junk(), Uniform(0, 3));
      break;
    }
    case 'W':
      // A key that may or may not cut the pause short.
      Type(junk(), Chance(0.5) ? Uniform(0, 5) : Uniform(5, 120));
      break;
    case 'Z':
      Type(junk(), Uniform(0, 15));
      break;
    default:
      Type(junk(), 0);
      break;
  }
}

std::optional<uint8_t> RandomKeyboard::Poll() {
  if (script_.empty() || script_.front().at > clock_.elapsed()) {
    // Counts polls in a row that find no key due. A key handed over or a call to WaitForKey resets
    // the count, so only a program that keeps polling without waiting reaches the limit.
    if (++idle_polls_ > 100000) throw KeyboardHang();
    return std::nullopt;
  }
  idle_polls_ = 0;
  const uint8_t key = script_.front().key;
  script_.pop_front();
  return key;
}

bool RandomKeyboard::WaitForKey(std::optional<double> timeout) {
  idle_polls_ = 0;
  const char screen = Screen();
  // Each screen letter is recorded once, in the order of first appearance.
  if (screens_seen_.find(screen) == std::string::npos) screens_seen_ += screen;
  if (script_.empty()) TypeSomething();
  if (script_.empty()) throw KeysSpent();
  const double until_key = script_.front().at - clock_.elapsed();
  if (until_key <= 0) return true;
  // With a key due in 5 and a timeout of 2, the clock moves by 2 and the key stays in the script,
  // due in 3 at the next wait.
  if (timeout && *timeout < until_key) {
    clock_.Advance(*timeout);
    return false;
  }
  clock_.Advance(until_key);
  return true;
}

}  // namespace vordane::testing
