#ifndef VORDANE_TESTS_SUPPORT_SCRIPTED_RANDOM_H_
#define VORDANE_TESTS_SUPPORT_SCRIPTED_RANDOM_H_

#include <deque>
#include <vector>

#include "services/random.h"

namespace vordane::testing {

// Gives the scripted values first, then the values of a seeded generator.
// Records how often it was reseeded.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<double> values = {}, uint64_t seed = 1)
      : values_(values.begin(), values.end()), fallback_(seed) {}

  void Script(std::vector<double> values) {
    values_.insert(values_.end(), values.begin(), values.end());
  }

  double Next() override {
    ++draws;
    if (values_.empty()) return fallback_.Next();
    const double value = values_.front();
    values_.pop_front();
    return value;
  }
  void ReseedFromClock(double seconds) override {
    ++clock_reseeds;
    fallback_.ReseedFromClock(seconds);
  }
  void ReseedFromKey(uint64_t key) override {
    ++key_reseeds;
    last_key = key;
    fallback_.ReseedFromKey(key);
  }

  int draws = 0;
  int clock_reseeds = 0;
  int key_reseeds = 0;
  uint64_t last_key = 0;

 private:
  std::deque<double> values_;
  Random fallback_;
};

// A value that RandomInt(n) turns into `value` (1 ≤ value ≤ n).
inline double DrawFor(int value, int n) { return (value - 0.5) / n; }

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_SCRIPTED_RANDOM_H_
