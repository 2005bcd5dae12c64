#ifndef VORDANE_SERVICES_ASCII_CASE_H_
#define VORDANE_SERVICES_ASCII_CASE_H_

#include <string_view>

namespace vordane {

// Names typed by people (options' values, file endings) are compared
// without regard to the case of ASCII letters; other bytes must be equal.

// The letter in lower case; any other byte as it is.
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

constexpr bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() &&
         EqualIgnoringAsciiCase(text.substr(text.size() - ending.size()), ending);
}

}  // namespace vordane

#endif  // VORDANE_SERVICES_ASCII_CASE_H_
