/*
 * Passes text to the port while tracking the print column. The methods share column_ and
 * line_full_: after column 80 the line end is held back until more output or EndLine asks for it,
 * so a full line gets just one.
 */
#include "services/line_printer.h"

#include <algorithm>

namespace vordane {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

LinePrinter::LinePrinter(PrinterPort& port) : port_(port) {}

void LinePrinter::Put(std::string_view bytes) { port_.Write(bytes); }

void LinePrinter::Print(std::string_view item) {
  if (item.empty()) return;
  // On a full line column_ stays at 80, which would otherwise count as room for one character.
  const int room = line_full_ ? 0 : kPrinterWidth - column_ + 1;
  if (static_cast<int>(item.size()) > room && (column_ > 1 || line_full_)) EndLine();
  while (!item.empty()) {
    if (line_full_) EndLine();
    const size_t take = std::min(item.size(), static_cast<size_t>(kPrinterWidth - column_ + 1));
    Put(item.substr(0, take));
    column_ += static_cast<int>(take);
    item.remove_prefix(take);
    if (column_ > kPrinterWidth) {
      column_ = kPrinterWidth;
      line_full_ = true;
    }
  }
}

void LinePrinter::EndLine() {
  Put(kLineEnd);
  column_ = 1;
  line_full_ = false;
}

void LinePrinter::PrintLine(std::string_view item) {
  Print(item);
  EndLine();
}

void LinePrinter::NextZone() {
  if (line_full_) {
    EndLine();
    return;
  }
  // Column 20 gives 29; column 60 gives 71, whose zone would reach column 84, so the line ends
  // instead.
  const int next_zone = ((column_ - 1) / 14 + 1) * 14 + 1;
  if (next_zone + 14 - 1 > kPrinterWidth) {
    EndLine();
    return;
  }
  Put(std::string(static_cast<size_t>(next_zone - column_), ' '));
  column_ = next_zone;
}

void LinePrinter::Tab(int column) {
  column = std::clamp(column, 1, kPrinterWidth);
  if (line_full_ || column < column_) EndLine();
  if (column > column_) {
    Put(std::string(static_cast<size_t>(column - column_), ' '));
    column_ = column;
  }
}

}  // namespace vordane
