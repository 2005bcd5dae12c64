#include "worksheets/batch.h"

#include <algorithm>
#include <memory>

#include "services/line_printer.h"
#include "services/number_text.h"
#include "services/printer_kit.h"
#include "services/string_printer.h"
#include "worksheets/sheet.h"

namespace vordane {

std::vector<std::string> BatchSheetNumbers(int versions, std::optional<int> first,
                                           RandomSource& random) {
  std::vector<std::string> numbers;
  // Distinct printed fields: 100 and 1000 print alike, so a field already
  // taken is passed over.
  int next = first.value_or(0);
  while (static_cast<int>(numbers.size()) < versions) {
    std::string field;
    if (first) {
      field = SheetNumberField(next);
      next = next >= 999 ? 1 : next + 1;
    } else {
      field = SheetNumberField(RandomInt(random, 1000));
    }
    if (std::find(numbers.begin(), numbers.end(), field) == numbers.end()) {
      numbers.push_back(field);
    }
  }
  return numbers;
}

std::vector<SheetModel> BatchSheetModels(const BatchRequest& request, RandomSource& random) {
  std::vector<SheetModel> models;
  models.reserve(request.sheet_numbers.size());
  for (const std::string& number : request.sheet_numbers) {
    const std::unique_ptr<ProblemSheet> sheet =
        MakeSheet(*request.kind, random, request.options, request.count, number);
    models.push_back(SheetModelFor(*request.kind, request.options, request.count, number,
                                   request.site_heading, *sheet));
  }
  return models;
}

std::string PrintBatch(const BatchRequest& request, RandomSource& random) {
  const Kind& kind = *request.kind;
  const PageLayout& layout = kind.settings().layout;
  struct Made {
    SheetHeading heading;
    std::unique_ptr<ProblemSheet> sheet;
  };
  std::vector<Made> sheets;
  for (const std::string& number : request.sheet_numbers) {
    sheets.push_back(Made{HeadingFor(kind, request.options, number, request.site_heading),
                          MakeSheet(kind, random, request.options, request.count, number)});
  }

  StringPrinter port;
  LinePrinter printer(port);
  const auto worksheet = [&](const Made& made) {
    PrintWorksheet(printer, made.heading, layout, *made.sheet);
  };
  const auto key = [&](const Made& made) {
    PrintAnswerKey(printer, made.heading, layout, *made.sheet);
    EndPrintedJob(printer);
  };
  switch (request.parts) {
    case BatchParts::kWorksheetOnly:
      for (const Made& made : sheets) worksheet(made);
      SelectPica(printer);
      break;
    case BatchParts::kKeyOnly:
      for (const Made& made : sheets) key(made);
      break;
    case BatchParts::kWorksheetAndKey:
      if (request.keys_last) {
        for (const Made& made : sheets) worksheet(made);
        for (const Made& made : sheets) key(made);
      } else {
        for (const Made& made : sheets) {
          worksheet(made);
          key(made);
        }
      }
      break;
  }
  return std::move(port.bytes());
}

}  // namespace vordane
