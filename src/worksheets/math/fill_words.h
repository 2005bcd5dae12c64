#ifndef VORDANE_WORKSHEETS_MATH_FILL_WORDS_H_
#define VORDANE_WORKSHEETS_MATH_FILL_WORDS_H_

#include <initializer_list>
#include <string>
#include <string_view>

namespace vordane {

// A sentence of a step with its values put in: each "{}" of `pattern` in
// turn is replaced by the next of `values` ("the largest square factor of
// {} is {}" with 72 and 36). The patterns are whole sentences, so that a
// translation can move the values where its language puts them.
inline std::string FillWords(std::string_view pattern,
                             std::initializer_list<std::string_view> values) {
  std::string text;
  auto value = values.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern.compare(i, 2, "{}") == 0 && value != values.end()) {
      text += *value++;
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_FILL_WORDS_H_
