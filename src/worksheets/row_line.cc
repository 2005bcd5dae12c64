/*
 * Gathers a printed line in a buffer whose start column plus length gives the current column, so
 * each byte must take one column. The text reaches the printer at End, or when blanks cannot lead
 * to the wanted column.
 */
#include "worksheets/row_line.h"

#include "services/number_text.h"

namespace vordane {

RowLine::RowLine(LinePrinter& printer) : printer_(printer), start_(printer.column()) {
  text_.reserve(kPrinterWidth);
}

std::string& RowLine::At(int column) {
  const int at = start_ + static_cast<int>(text_.size());
  if (at <= column && column <= kPrinterWidth) {
    text_.append(static_cast<size_t>(column - at), ' ');
    return text_;
  }
  // The buffered text goes out first so the tab counts from its end.
  Flush();
  printer_.Tab(column);
  start_ = printer_.column();
  return text_;
}

void RowLine::Number(int column, int k) {
  std::string& text = At(column);
  const size_t before = text.size();
  AppendDigits(text, k);
  text += '.';
  // A port that keeps the pages' structure learns where item k begins.
  if (printer_.WantsMarks()) {
    PrintMark mark;
    mark.type = PrintMark::Type::kItem;
    mark.number = k;
    mark.column = start_ + static_cast<int>(before);
    mark.width = static_cast<int>(text.size() - before);
    printer_.Mark(mark);
  }
}

void RowLine::End() {
  Flush();
  printer_.EndLine();
}

void RowLine::Flush() {
  printer_.Print(text_);
  text_.clear();
}

}  // namespace vordane
