/*
 * Feeds a batch, one document at a time, to a writer chosen by form. The writer sees Begin with
 * every sheet's heading model, then Add for each document, then Finish; the first failure ends the
 * run without Finish. WriteForm builds the writer, runs that loop and reads the outcome back from
 * the writer.
 */
#include "outputs/write_sheets.h"

#include <utility>

#include "services/random.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/sheet.h"

namespace vordane {

bool WriteSheets(const BatchRequest& request, SheetWriter& writer) {
  const std::vector<SheetModel> headers = BatchSheetHeaders(request);
  if (!writer.Begin(headers)) return false;
  // Stays null for a writer that does not print; the null later selects the other way to build the
  // model.
  const ClassicKind* classic = nullptr;
  if (writer.Prints()) {
    classic = ClassicKindOf(*request.kind);
    if (classic == nullptr) return false;
  }
  std::vector<BatchDocument> documents;
  if (writer.WholeSheets()) {
    for (size_t i = 0; i < request.sheet_numbers.size(); ++i) documents.push_back({i, false});
  } else {
    documents = BatchDocuments(request);
  }
  // The sheet of the document being written, kept for the next document
  // when it is of the same sheet.
  std::optional<size_t> current;
  std::unique_ptr<ProblemSheet> printed;
  SheetModel model;
  SheetHeading heading;
  for (size_t d = 0; d < documents.size(); ++d) {
    const BatchDocument& document = documents[d];
    // An empty `current` equals no index, so sheet 0 is made too. Documents (0, worksheet), (0,
    // key), (1, worksheet) make sheets at the first and third only.
    if (current != document.sheet) {
      current = document.sheet;
      const std::string& number = request.sheet_numbers[document.sheet];
      // Each sheet's draws start from its own key: the same sheet, made
      // now or again later.
      Random random;
      if (classic != nullptr) {
        printed = MakeSheet(*classic, random, request.options, request.count, number);
        heading = HeadingFor(*classic, request.options, number, request.site_heading);
      }
      if (!writer.NeedsProblems()) {
        model = headers[document.sheet];
      } else if (printed != nullptr) {
        // Built from the printed sheet, so the model and the printed page hold the same problems.
        model = SheetModelFor(*classic, request.options, request.count, number,
                              request.site_heading, *printed);
        model.heading = HeadingText(request);
      } else {
        model = BatchSheetModel(request, document.sheet);
      }
    }
    // In the order worksheet 0, worksheet 1, key 0, key 1 this is false throughout.
    const bool key_follows = !document.key && d + 1 < documents.size() &&
                             documents[d + 1] == BatchDocument{document.sheet, true};
    // The pointers lead to locals that the next sheet overwrites.
    const SheetPart part{model,
                         document.key ? SheetDocument::kKey : SheetDocument::kWorksheet,
                         classic,
                         printed.get(),
                         classic != nullptr ? &heading : nullptr,
                         key_follows};
    if (!writer.Add(part)) return false;
  }
  return writer.Finish();
}

Written WriteForm(const BatchRequest& request, FileForm form, const WriteSettings& settings,
                  ByteSink sink) {
  const std::unique_ptr<SheetWriter> writer = FileFormOf(form).start(settings, std::move(sink));
  Written written;
  written.ok = WriteSheets(request, *writer);
  written.error = written.ok ? std::string() : writer->error();
  // Read after WriteSheets has returned, and on failure as well.
  written.pages = writer->pages();
  return written;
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
  // `keys_last` matters only when both parts are wanted.
  return request.keys_last ? TypesetParts::kKeysLast : TypesetParts::kWorksheetAndKey;
}

}  // namespace vordane
