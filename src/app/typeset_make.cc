#include "app/typeset_make.h"

#include <memory>

#include "platform/wall_clock.h"
#include "worksheets/sheet.h"

namespace vordane {

TypesetParts TypesetPartsFor(const BatchRequest& request) {
  switch (request.parts) {
    case BatchParts::kWorksheetOnly:
      return TypesetParts::kWorksheetsOnly;
    case BatchParts::kKeyOnly:
      return TypesetParts::kKeysOnly;
    case BatchParts::kWorksheetAndKey:
      break;
  }
  return request.keys_last ? TypesetParts::kKeysLast : TypesetParts::kWorksheetAndKey;
}

std::string WriteTypesetBatch(const BatchRequest& request, TypesetParts parts, Paper paper,
                              const std::string& path, bool key_steps,
                              const FileWriteOptions& file_options, size_t* pages) {
  // Each sheet's draws start from its own key: sheet i is the same made
  // now or again later (the keys after all the worksheets).
  TypesetSheets sheets;
  sheets.headers = BatchSheetHeaders(request);
  sheets.sheet = [&request](size_t i) { return BatchSheetModel(request, i); };
  PdfInfo info = TypesetPdfInfo(sheets.headers, parts);
  info.created = WallClock().Now();
  info.paper = paper;
  info.key_steps = key_steps;
  return WriteTypesetPdfFile(sheets, parts, info, path, file_options, pages);
}

}  // namespace vordane
