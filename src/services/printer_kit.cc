/*
 * Sends small fixed pieces of a printout to a LinePrinter and draws the prompt on the console.
 * Both page headers start with the same title line and differ only in what follows it. The prompt
 * gets its time from ElapsedSeconds, which can also be used alone.
 */
#include "services/printer_kit.h"

#include "services/number_text.h"
#include "services/screen_kit.h"

namespace vordane {
namespace {

constexpr long kSecondsPerDay = 86400;

void PrintSheetLine(LinePrinter& printer, std::string_view title, std::string_view sheet_number) {
  printer.Print(title);
  printer.NextZone();
  printer.Print("SHEET # ");
  printer.Print(sheet_number);
  printer.EndLine();
}

}  // namespace

void PrintBlankLines(LinePrinter& printer, int n) {
  for (int i = 0; i < n; ++i) printer.EndLine();
}

void PrintFormFeed(LinePrinter& printer) {
  printer.Print("\f");
  printer.EndLine();
}

void SelectPica(LinePrinter& printer) {
  printer.Print("\x1bP");
  printer.EndLine();
}

void PrintSheetHeader(LinePrinter& printer, std::string_view title, std::string_view second_line,
                      std::string_view sheet_number) {
  PrintSheetLine(printer, title, sheet_number);
  printer.EndLine();
  printer.PrintLine(second_line);
  PrintBlankLines(printer, 9);
}

void PrintKeyHeader(LinePrinter& printer, std::string_view title, std::string_view sheet_number) {
  PrintSheetLine(printer, title, sheet_number);
  PrintBlankLines(printer, 2);
}

long ElapsedSeconds(long start_time, double now) {
  // Rounding comes before the sign test, so a reading just short of the start, 99.6 against 100,
  // becomes 0 and is not mistaken for a passed midnight.
  long elapsed = RoundHalfEven(now - static_cast<double>(start_time));
  // One day is added at most: start 86390 and now 10 give -86380, then 20.
  if (elapsed < 0) elapsed += kSecondsPerDay;
  return elapsed;
}

void ShowPrinterPrompt(Machine& machine, long start_time) {
  Console& console = machine.console;
  YellowOnRed(console);
  console.Locate(18, 20);
  console.PrintLine(std::string(39, ' '));
  console.Locate(19, 23);
  console.PrintLine(" Make sure your printer is on... ");
  console.Locate(20, 28);
  console.PrintLine(" then press SPACE BAR ");
  console.Locate(21, 28);
  console.PrintLine("  or <ESC> to abort   ");
  // The clock is read once, so the number stays as drawn until the prompt is drawn again.
  const long elapsed = ElapsedSeconds(start_time, machine.clock.SecondsSinceMidnight());
  BlackOnGrey(console);
  console.Locate(22, 29);
  console.Print(" Time: ");
  console.Print(NumberItem(static_cast<float>(elapsed)));
  console.PrintLine(" seconds ");
}

}  // namespace vordane
