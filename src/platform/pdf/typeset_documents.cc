// The information of a typeset PDF, made from its sheets (the writer itself
// is in the PDF module).
#include <string>
#include <vector>

#include "platform/pdf/typeset_pdf.h"

namespace vordane {

PdfInfo TypesetPdfInfo(const std::vector<SheetModel>& sheets, TypesetParts parts) {
  PdfInfo info;
  if (sheets.empty()) return info;
  const SheetModel& first = sheets.front();
  const Language& language = first.language;
  const bool keys = parts == TypesetParts::kKeysOnly;
  // The title a reader's window shows, and the file's subject, in the
  // sheets' language.
  info.title = (keys ? language.Text(N_("Answer Key")) + " \u2014 " : "") + first.title;
  if (sheets.size() == 1) {
    info.title +=
        " \u2014 " + language.Format(N_("Sheet %d"), {std::to_string(first.sheet_number)});
  }
  info.author = first.heading;
  // The document's language (its /Lang), for screen readers: English is
  // kPdfLanguage's.
  if (!language.english()) info.language = language.code();
  std::string what = language.Text(parts == TypesetParts::kWorksheetsOnly ? N_("Worksheet")
                                   : keys                                 ? N_("Answer key")
                                          : N_("Worksheet and answer key"));
  if (sheets.size() > 1) {
    const Message many = parts == TypesetParts::kWorksheetsOnly
                             ? NP_("Worksheets of %d sheet", "Worksheets of %d sheets")
                         : keys ? NP_("Answer keys of %d sheet", "Answer keys of %d sheets")
                                : NP_("Worksheets and answer keys of %d sheet",
                                      "Worksheets and answer keys of %d sheets");
    what = language.Plural(many, sheets.size(), {std::to_string(sheets.size())});
  }
  // TRANSLATORS: the subject of a typeset PDF: what it holds, then its
  // problems and level: "Worksheet and answer key: 20 problems, level 3".
  info.subject = language.Format(
      N_("%1$s: %2$s, %3$s"),
      {what,
       language.Plural(NP_("%d problem", "%d problems"), static_cast<uint64_t>(first.count),
                       {std::to_string(first.count)}),
       language.Format(N_("level %d"), {std::to_string(first.level)})});
  return info;
}

}  // namespace vordane
