#include "app/typeset_make.h"

#include <memory>

#include "platform/wall_clock.h"
#include "worksheets/sheet.h"

namespace vordane {

std::vector<SheetModel> BatchSheetModels(const BatchRequest& request, RandomSource& random) {
  std::vector<SheetModel> models;
  for (const std::string& number : request.sheet_numbers) {
    const std::unique_ptr<ProblemSheet> sheet =
        MakeSheet(*request.kind, random, request.options, request.count, number);
    models.push_back(SheetModelFor(*request.kind, request.options, request.count, number,
                                   request.site_heading, *sheet));
  }
  return models;
}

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
                              Paper paper, const std::string& path) {
  PdfInfo info = TypesetPdfInfo(sheets, parts);
  info.created = WallClock().Now();
  info.paper = paper;
  return WriteTypesetPdfFile(sheets, parts, info, path);
}

}  // namespace vordane
