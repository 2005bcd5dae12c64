#ifndef VORDANE_WORKSHEETS_ROW_LINE_H_
#define VORDANE_WORKSHEETS_ROW_LINE_H_

#include <string>

#include "services/line_printer.h"

namespace vordane {

// One printed line of a worksheet or answer row, put together in memory
// from texts placed at columns and handed to the printer whole. Placing
// follows the printer's tab rule: blanks up to the column, and a column
// already passed (or past the line) goes to the printer itself, which ends
// the line first. A row's texts end well before the next item's column, so
// in practice each line reaches the printer in one piece.
class RowLine {
 public:
  explicit RowLine(LinePrinter& printer);
  RowLine(const RowLine&) = delete;
  RowLine& operator=(const RowLine&) = delete;

  // Moves to `column` and gives the line's text, for a text to be appended.
  std::string& At(int column);
  // The line's text, for a text to be appended where the last one ended.
  std::string& text() { return text_; }
  // The problem number k and "." at `column`: where item k of the row
  // begins (a PrintMark of kItem for a port that wants marks).
  void Number(int column, int k);
  // Writes the line and ends it.
  void End();

 private:
  void Flush();

  LinePrinter& printer_;
  int start_;  // the printer's column where text_ begins
  std::string text_;
};

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_ROW_LINE_H_
