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
  info.subject =
      what + ": " + std::to_string(first.count) + " problems, level " + std::to_string(first.level);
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
