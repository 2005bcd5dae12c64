#ifndef VORDANE_SERVICES_TEXT_SCREEN_H_
#define VORDANE_SERVICES_TEXT_SCREEN_H_

#include <array>
#include <cstdint>
#include <string>

namespace vordane {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// One character cell of the text screen.
struct Cell {
  uint8_t code = ' ';      // CP437 character
  uint8_t foreground = 7;  // 0-15, PC colour order
  uint8_t background = 0;  // 0-7
  bool blink = false;

  bool operator==(const Cell&) const = default;
};

// The truth of what is on the 80×25 screen: the cells, the border colour and
// the cursor. The console writes here; a terminal renderer only mirrors it.
// Rows and columns count from 1.
class TextScreen {
 public:
  TextScreen();

  const Cell& at(int row, int column) const { return cells_[Index(row, column)]; }
  void Set(int row, int column, const Cell& cell);

  // Every cell becomes a blank in the given background.
  void Clear(uint8_t foreground, uint8_t background);

  // Rows 2-25 move up one row; row 25 becomes blanks in the given background.
  void ScrollUp(uint8_t foreground, uint8_t background);

  int border() const { return border_; }
  void set_border(int colour);

  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  bool cursor_visible() const { return cursor_visible_; }
  void set_cursor(int row, int column);
  void set_cursor_visible(bool visible);

  // Grows whenever anything above changes, so a renderer can tell that it
  // has something to draw.
  uint64_t generation() const { return generation_; }

  // The CP437 characters of a row from `first` to `last` (inclusive).
  std::string Text(int row, int first = 1, int last = kScreenColumns) const;

  // The whole screen as UTF-8 text, one line per row, for test messages.
  std::string ToString() const;

 private:
  static int Index(int row, int column) { return (row - 1) * kScreenColumns + (column - 1); }

  std::array<Cell, kScreenRows * kScreenColumns> cells_;
  int border_ = 0;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  bool cursor_visible_ = true;
  uint64_t generation_ = 0;
};

}  // namespace vordane

#endif  // VORDANE_SERVICES_TEXT_SCREEN_H_
