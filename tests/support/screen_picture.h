#ifndef VORDANE_TESTS_SUPPORT_SCREEN_PICTURE_H_
#define VORDANE_TESTS_SUPPORT_SCREEN_PICTURE_H_

#include <cstdint>
#include <string>

#include "services/cp437.h"
#include "services/text_screen.h"

namespace vordane::testing {

// The screen's characters as UTF-8, one line per row, blanks at the ends of
// rows left out: a whole screen to compare with a raw string literal.
inline std::string ScreenText(const TextScreen& screen) {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string text = screen.Text(row);
    text.erase(text.find_last_not_of(' ') + 1);
    out += Cp437ToUtf8(text);
    out += '\n';
  }
  return out;
}

// The screen's colours, one letter a cell and one line per row, by colour
// scheme: Y yellow on blue, W bright white on blue, R yellow on red, G blue
// on grey, K black on grey, D dark grey on grey, S red on black (a shadow
// blank), B black on black; a blinking cell in lower case, any other pair ?.
inline std::string ColourMap(const TextScreen& screen) {
  struct Scheme {
    uint8_t foreground;
    uint8_t background;
    char letter;
  };
  static constexpr Scheme kSchemes[] = {
      {14, 1, 'Y'}, {15, 1, 'W'}, {14, 4, 'R'}, {1, 7, 'G'},
      {0, 7, 'K'},  {8, 7, 'D'},  {4, 0, 'S'},  {0, 0, 'B'},
  };
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.at(row, column);
      char letter = '?';
      for (const Scheme& scheme : kSchemes) {
        if (cell.foreground == scheme.foreground && cell.background == scheme.background) {
          letter = cell.blink ? static_cast<char>(scheme.letter - 'A' + 'a') : scheme.letter;
        }
      }
      out += letter;
    }
    out += '\n';
  }
  return out;
}

// A screen picture written in the source as a raw string literal that
// starts with a line break, so that its rows line up there: the text
// without that first break.
inline std::string Picture(const char* text) { return std::string(text).substr(1); }

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_SCREEN_PICTURE_H_
