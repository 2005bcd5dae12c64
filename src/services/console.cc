/*
 * Turns text output into cell writes and cursor moves on a TextScreen, which holds the cursor
 * itself. Printing goes character by character through PutChar, which shares the pending-wrap flag
 * with EndLine, Locate, Cls and NextZone. Colours set here apply to later writes and to the blanks
 * made by clearing and scrolling.
 */
#include "services/console.h"

#include <string>

#include "services/failure.h"

namespace vordane {

Console::Console(TextScreen& screen) : screen_(screen) {}

void Console::Color(int foreground, int background, std::optional<int> border) {
  // Checked before anything is stored, so a refused call leaves the colours and border as they
  // were.
  if (foreground < 0 || foreground > 31 || background < 0 || background > 7 ||
      (border && (*border < 0 || *border > 15))) {
    Fail(kIllegalFunctionCall,
         "COLOR " + std::to_string(foreground) + ", " + std::to_string(background));
  }
  foreground_ = foreground;
  background_ = background;
  if (border) screen_.set_border(*border);
}

void Console::Locate(int row, int column) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) {
    Fail(kIllegalFunctionCall, "LOCATE " + std::to_string(row) + ", " + std::to_string(column));
  }
  wrap_pending_ = false;
  screen_.set_cursor(row, column);
}

void Console::HideCursor() { screen_.set_cursor_visible(false); }
void Console::ShowCursor() { screen_.set_cursor_visible(true); }

void Console::Cls() {
  // The blink range is folded away here: foreground 20 clears with colour 4.
  screen_.Clear(static_cast<uint8_t>(foreground_ & 15), static_cast<uint8_t>(background_));
  wrap_pending_ = false;
  screen_.set_cursor(1, 1);
}

void Console::PutChar(char c) {
  if (wrap_pending_) EndLine();
  const int r = row();
  const int col = column();
  screen_.Set(r, col,
              Cell{static_cast<uint8_t>(c), static_cast<uint8_t>(foreground_ & 15),
                   static_cast<uint8_t>(background_), foreground_ >= 16});
  if (col == kScreenColumns) {
    // The cursor stays on column 80, so column() alone cannot tell a filled cell from one still to
    // be written; this flag does.
    wrap_pending_ = true;
  } else {
    screen_.set_cursor(r, col + 1);
  }
}

void Console::Print(std::string_view text) {
  for (char c : text) PutChar(c);
}

void Console::EndLine() {
  wrap_pending_ = false;
  if (row() == kScreenRows) {
    screen_.ScrollUp(static_cast<uint8_t>(foreground_ & 15), static_cast<uint8_t>(background_));
    screen_.set_cursor(kScreenRows, 1);
  } else {
    screen_.set_cursor(row() + 1, 1);
  }
}

void Console::PrintLine(std::string_view text) {
  Print(text);
  EndLine();
}

void Console::NextZone() {
  if (wrap_pending_) {
    EndLine();
    return;
  }
  // Columns 1 to 14 give 15, and column 15 gives 29, so at least one blank is written.
  const int next_zone = ((column() - 1) / 14 + 1) * 14 + 1;
  // From column 71 the sum gives 85, which is off the row.
  if (next_zone > 71) {
    EndLine();
    return;
  }
  while (column() < next_zone) PutChar(' ');
}

}  // namespace vordane
