#ifndef VORDANE_SERVICES_PRINTER_KIT_H_
#define VORDANE_SERVICES_PRINTER_KIT_H_

#include <string_view>

#include "services/line_printer.h"
#include "services/machine.h"

namespace vordane {

// `n` empty lines; nothing when n is below 1.
void PrintBlankLines(LinePrinter& printer, int n);

// The form-feed character (12), then a line end.
void PrintFormFeed(LinePrinter& printer);

// ESC "P" (10 characters per inch), then a line end.
void SelectPica(LinePrinter& printer);

// The 12 header lines of a worksheet page after the first: the title and,
// from the next print zone, "SHEET # " and the sheet number; an empty line;
// the second line; nine empty lines.
void PrintSheetHeader(LinePrinter& printer, std::string_view title, std::string_view second_line,
                      std::string_view sheet_number);

// The 3 header lines of an answer-key page after the first: the title and,
// from the next print zone, "SHEET # " and the sheet number; two empty lines.
void PrintKeyHeader(LinePrinter& printer, std::string_view title, std::string_view sheet_number);

// Draws the box that asks for a ready printer and shows the seconds elapsed
// since `start_time` (whole seconds since midnight). Returns at once; the
// caller waits for SPACE or ESC. Leaves BlackOnGrey selected.
void ShowPrinterPrompt(Machine& machine, long start_time);

// The seconds from `start_time` to `now` (seconds since midnight), rounded
// to the nearest whole number, halves to even. A clock that has passed
// midnight since the start counts on into the next day, so the time shown
// is never negative.
long ElapsedSeconds(long start_time, double now);

}  // namespace vordane

#endif  // VORDANE_SERVICES_PRINTER_KIT_H_
