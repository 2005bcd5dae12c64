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

std::string WriteTypesetBatch(const std::vector<SheetModel>& sheets, TypesetParts parts,
                              Paper paper, const std::string& path, bool key_steps,
                              const FileWriteOptions& file_options) {
  PdfInfo info = TypesetPdfInfo(sheets, parts);
  info.created = WallClock().Now();
  info.paper = paper;
  info.key_steps = key_steps;
  return WriteTypesetPdfFile(sheets, parts, info, path, file_options);
}

}  // namespace vordane
