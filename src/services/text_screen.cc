/*
 * Keeps the screen as one flat array of cells, row after row, together with the border and cursor,
 * and counts changes in a generation number. The setters for a cell, the border and the cursor
 * compare first and leave the count alone when nothing differs; clearing and scrolling raise it
 * without comparing.
 */
#include "services/text_screen.h"

#include <algorithm>

#include "services/cp437.h"

namespace vordane {

TextScreen::TextScreen() { cells_.fill(Cell{}); }

void TextScreen::Set(int row, int column, const Cell& cell) {
  Cell& target = cells_[Index(row, column)];
  if (target == cell) return;
  target = cell;
  ++generation_;
}

void TextScreen::Clear(uint8_t foreground, uint8_t background) {
  cells_.fill(Cell{' ', foreground, background, false});
  ++generation_;
}

void TextScreen::ScrollUp(uint8_t foreground, uint8_t background) {
  // The ranges overlap, but a forward copy works because each destination lies 80 cells before its
  // source. Row 1 is overwritten and lost.
  std::copy(cells_.begin() + kScreenColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kScreenColumns, cells_.end(), Cell{' ', foreground, background, false});
  ++generation_;
}

void TextScreen::set_border(int colour) {
  if (border_ == colour) return;
  border_ = colour;
  ++generation_;
}

void TextScreen::set_cursor(int row, int column) {
  if (cursor_row_ == row && cursor_column_ == column) return;
  cursor_row_ = row;
  cursor_column_ = column;
  ++generation_;
}

void TextScreen::set_cursor_visible(bool visible) {
  if (cursor_visible_ == visible) return;
  cursor_visible_ = visible;
  ++generation_;
}

std::string TextScreen::Text(int row, int first, int last) const {
  std::string text;
  for (int column = first; column <= last; ++column) {
    text += static_cast<char>(at(row, column).code);
  }
  return text;
}

std::string TextScreen::ToString() const {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    out += Cp437ToUtf8(Text(row));
    out += '\n';
  }
  return out;
}

}  // namespace vordane
