#ifndef VORDANE_SERVICES_CONSOLE_H_
#define VORDANE_SERVICES_CONSOLE_H_

#include <optional>
#include <string_view>

#include "services/text_screen.h"

namespace vordane {

// The text console the screens are written on: colours, cursor addressing,
// clearing, text and line ends, print zones. Positions count from 1; a
// position off the 80×25 screen, or a colour out of range, is the failure
// "Illegal function call".
//
// A text that reaches column 80 leaves the cursor waiting there; the next
// character (or a line end) moves to the start of the next row, so a text of
// exactly 80 characters followed by a line end advances one row, not two. A
// line end on row 25 scrolls the screen up one row.
class Console {
 public:
  explicit Console(TextScreen& screen);

  // Foreground 0-15 (16-31: the same colour, blinking), background 0-7 and
  // optionally the border colour 0-15, for all later writing.
  void Color(int foreground, int background, std::optional<int> border = std::nullopt);

  void Locate(int row, int column);
  void HideCursor();
  void ShowCursor();

  // Blanks in the current background everywhere; cursor to row 1, column 1.
  void Cls();

  // Writes CP437 text at the cursor in the current colours, no line end.
  void Print(std::string_view text);
  // Cursor to column 1 of the next row.
  void EndLine();
  // Print followed by EndLine.
  void PrintLine(std::string_view text);
  // Moves on to the next 14-column print zone (columns 1, 15, 29, 43, 57,
  // 71), writing at least one blank; past column 71, to the next row.
  void NextZone();

  int row() const { return screen_.cursor_row(); }
  int column() const { return screen_.cursor_column(); }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  TextScreen& screen() { return screen_; }

 private:
  void PutChar(char c);

  TextScreen& screen_;
  int foreground_ = 7;
  int background_ = 0;
  bool wrap_pending_ = false;
};

}  // namespace vordane

#endif  // VORDANE_SERVICES_CONSOLE_H_
