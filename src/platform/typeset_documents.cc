// The information of a typeset PDF, made from its sheets (the writer itself
// is in the PDF module).
#include <string>
#include <vector>

#include "platform/typeset_pdf.h"

namespace vordane {

// Fills only the title, author and subject; the other fields keep their defaults. The first sheet
// stands for the whole document, and without sheets the info stays as constructed.
PdfInfo TypesetPdfInfo(const std::vector<SheetModel>& sheets, TypesetParts parts) {
  PdfInfo info;
  if (sheets.empty()) return info;
  const SheetModel& first = sheets.front();
  const bool keys = parts == TypesetParts::kKeysOnly;
  info.title = (keys ? "Answer Key \u2014 " : "") + first.title;
  if (sheets.size() == 1) info.title += " \u2014 Sheet " + std::to_string(first.sheet_number);
  info.author = first.heading;
  std::string what = parts == TypesetParts::kWorksheetsOnly ? "Worksheet"
                     : keys                                 ? "Answer key"
                                                            : "Worksheet and answer key";
  if (sheets.size() > 1) {
    what = (parts == TypesetParts::kWorksheetsOnly ? "Worksheets"
            : keys                                 ? "Answer keys"
                                                   : "Worksheets and answer keys") +
           std::string(" of ") + std::to_string(sheets.size()) + " sheets";
  }
  // Two sheets with keys, the first with 20 problems at level 3, give "Worksheets and answer keys
  // of 2 sheets: 20 problems, level 3"; count and level come from the first sheet alone.
  info.subject =
      what + ": " + std::to_string(first.count) + " problems, level " + std::to_string(first.level);
  return info;
}

}  // namespace vordane
