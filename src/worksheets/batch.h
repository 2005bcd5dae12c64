#ifndef VORDANE_WORKSHEETS_BATCH_H_
#define VORDANE_WORKSHEETS_BATCH_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/print_marks.h"
#include "services/random_source.h"
#include "worksheets/kind.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// Which documents of a sheet a batch prints.
enum class BatchParts { kWorksheetAndKey, kWorksheetOnly, kKeyOnly };

// Sheets made without the interactive screens.
struct BatchRequest {
  const Kind* kind = nullptr;
  JobOptions options;
  int count = 20;
  // The printed SheetNumber fields of the sheets, one per version.
  std::vector<std::string> sheet_numbers;
  std::string site_heading;  // CP437, for the printed page
  // The same heading as UTF-8 with every character it was given, for every
  // face but the printed page (the typeset look, the quiz and data files);
  // empty: the CP437 heading's characters.
  std::string heading;
  BatchParts parts = BatchParts::kWorksheetAndKey;
  // All worksheets first, then all keys (in the same order).
  bool keys_last = false;
  // A multiple-choice sheet's bubble grid on a page of its own
  // (SheetModel::answer_grid_page).
  bool answer_grid_page = false;
  // The language of the sheets made from the model (the typeset look, the
  // text made from the model, the quiz and data files); the classic page
  // and its printer stream are English whatever it says.
  Language language = {};
};

// One document of a batch: the worksheet or the key of the sheet whose
// number is sheet_numbers[sheet].
struct BatchDocument {
  size_t sheet = 0;
  bool key = false;
  friend bool operator==(const BatchDocument&, const BatchDocument&) = default;
};

// The documents a batch holds, in the order it prints them: each sheet's
// worksheet then its key, all worksheets then all keys (keys_last), or the
// worksheets or the keys alone.
std::vector<BatchDocument> BatchDocuments(const BatchRequest& request);

// The printer stream of a batch. Each sheet is exactly the sheet the
// interactive job prints with the same settings and sheet number: the same
// worksheet, the same key, each key's last page ended as the job ends it.
// A batch of worksheets alone ends with the pitch code and no blank page.
// Only a kind the classic page prints (ClassicKindOf) has a printer stream:
// for any other the stream is empty.
std::string PrintBatch(const BatchRequest& request, RandomSource& random);

// Receives a batch's printer stream in order, a document at a time; false
// when it cannot take it, which ends the batch.
using BatchSink = std::function<bool(std::string_view bytes)>;

// The same stream as PrintBatch, handed to `sink` document by document as
// each sheet is made, so memory does not grow with the number of sheets.
// False when the sink refused a part, or the kind has no classic page.
bool PrintBatchTo(const BatchRequest& request, RandomSource& random, const BatchSink& sink);

// The same stream with the page frame's marks (PrintMark) made while each
// document was printed, each at its offset within that document's bytes.
using MarkedBatchSink =
    std::function<bool(std::string_view bytes, const std::vector<StreamMark>& marks)>;
bool PrintMarkedBatchTo(const BatchRequest& request, RandomSource& random,
                        const MarkedBatchSink& sink);
MarkedStream PrintMarkedBatch(const BatchRequest& request, RandomSource& random);

// For a request whose options ask for distinct problems: the first sheet
// that cannot give `count` different problems within its bounded redraws,
// as one line naming the setting and what to change; empty when every sheet
// can (or the request does not ask).
std::string DistinctShortfall(const BatchRequest& request);

// The heading of every face but the printed page: `heading`, else the
// printed heading's characters.
std::string HeadingText(const BatchRequest& request);

// The worked solutions of every sheet of the request, as UTF-8 plain text:
// for each sheet a title line, then each problem, its answer and its steps
// (worksheets/math/steps.h), one step a line.
std::string WorkedSolutionsText(const BatchRequest& request);

// The sheets of a batch as the problem model, one per sheet number: the
// very problems PrintBatch prints for the same request.
std::vector<SheetModel> BatchSheetModels(const BatchRequest& request, RandomSource& random);
// The same one sheet at a time, each made when `take` gets it and dropped
// after: false as soon as `take` is.
bool ForEachSheetModel(const BatchRequest& request, RandomSource& random,
                       const std::function<bool(const SheetModel&)>& take);
// Sheet i of the batch as the problem model, made on its own (each sheet's
// draws start from its own key, so it is the sheet the batch makes).
SheetModel BatchSheetModel(const BatchRequest& request, size_t index);
// Each sheet's model without its problems, in the batch's order.
std::vector<SheetModel> BatchSheetHeaders(const BatchRequest& request);

// `versions` different sheet numbers: from `first` on (1-1000, the field of
// 1000 being that of 100), or drawn at random as the job draws them.
std::vector<std::string> BatchSheetNumbers(int versions, std::optional<int> first,
                                           RandomSource& random);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_BATCH_H_
