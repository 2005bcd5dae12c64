#ifndef VORDANE_SERVICES_LINE_PRINTER_H_
#define VORDANE_SERVICES_LINE_PRINTER_H_

#include <string>
#include <string_view>

#include "services/printer_port.h"

namespace vordane {

inline constexpr int kPrinterWidth = 80;

// A line printer over a byte stream: text items on 80-column lines, each
// line ended by carriage return and line feed.
//
// Before an item is written, if it does not fit in the rest of the line and
// the line is not empty, a line end is written first; an item longer than a
// line is wrapped at column 80. A line that fills all 80 columns gets only
// its own line end. Control characters pass through as they are.
class LinePrinter {
 public:
  explicit LinePrinter(PrinterPort& port);

  // Writes one text item.
  void Print(std::string_view item);
  // Ends the line: CR LF.
  void EndLine();
  // Print followed by EndLine.
  void PrintLine(std::string_view item);
  // The comma step: on to the next 14-column zone (columns 1, 15, 29, 43,
  // 57, 71), writing at least one blank; when the blanks up to that zone
  // plus 14 further columns would pass column 80, a line end instead.
  void NextZone();
  // Moves to `column` by writing blanks (a target of 1 or less is column 1;
  // a column already passed starts a new line first).
  void Tab(int column);

  // The column the next character goes to (1-80).
  int column() const { return column_; }

  // Whether the port keeps the pages' structure, and a mark for it where
  // the head stands (PrinterPort::Mark).
  bool WantsMarks() const { return port_.WantsMarks(); }
  void Mark(const PrintMark& mark) { port_.Mark(mark); }

 private:
  void Put(std::string_view bytes);

  PrinterPort& port_;
  int column_ = 1;
  // Printed characters that reached column 80: the next one starts a line.
  bool line_full_ = false;
};

}  // namespace vordane

#endif  // VORDANE_SERVICES_LINE_PRINTER_H_
