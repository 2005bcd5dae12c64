// The typeset documents of a batch and their PDF file, built on the typeset
// writer's interface (the writer itself is in the PDF module).
#include <string>
#include <vector>

#include "platform/pdf_output_file.h"
#include "platform/typeset_pdf.h"

namespace vordane {

TypesetSheets TypesetSheetsOf(const std::vector<SheetModel>& sheets) {
  TypesetSheets of;
  of.headers = SheetHeaders(sheets);
  of.sheet = [&sheets](size_t i) { return sheets[i]; };
  return of;
}

bool AddTypesetDocuments(TypesetPdfWriter& writer, const TypesetSheets& sheets,
                         TypesetParts parts) {
  bool ok = true;
  const size_t count = sheets.headers.size();
  const auto all = [&](SheetDocument document) {
    for (size_t i = 0; ok && i < count; ++i) ok = writer.AddDocument(sheets.sheet(i), document);
  };
  switch (parts) {
    case TypesetParts::kWorksheetAndKey:
      for (size_t i = 0; ok && i < count; ++i) ok = writer.AddSheet(sheets.sheet(i));
      break;
    case TypesetParts::kKeysLast:
      all(SheetDocument::kWorksheet);
      all(SheetDocument::kKey);
      break;
    case TypesetParts::kWorksheetsOnly:
      all(SheetDocument::kWorksheet);
      break;
    case TypesetParts::kKeysOnly:
      all(SheetDocument::kKey);
      break;
  }
  return ok;
}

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

RenderError WriteTypesetPdfFile(const TypesetSheets& sheets, TypesetParts parts,
                                const PdfInfo& info, const std::string& path,
                                const FileWriteOptions& options, size_t* pages) {
  return WritePdfOutputFile<TypesetPdfWriter>(info, path, options, [&](TypesetPdfWriter& writer) {
    const bool added = AddTypesetDocuments(writer, sheets, parts);
    if (pages != nullptr) *pages = writer.pages();
    return added;
  });
}

}  // namespace vordane
