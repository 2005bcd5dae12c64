/*
 * Turns a BatchRequest into a printer stream, problem models, model headers or worked-solutions
 * text. The stream functions all run through PrintBatchWith, which walks the order given by
 * BatchDocuments and hands bytes to a sink; the full models come from ModelOf. Both paths rest on
 * one rule: the same settings, count and sheet number make the same sheet again, so sheets are
 * remade when needed instead of being stored. The kind is dereferenced wherever a sheet or header
 * is made, so it must be set by then, and sheet_numbers decides which sheets exist and in what
 * order.
 */
#include "worksheets/batch.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "services/cp437.h"
#include "services/line_printer.h"
#include "services/number_text.h"
#include "services/printer_kit.h"
#include "services/random.h"
#include "services/string_printer.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/math/normal_form.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/math/steps.h"
#include "worksheets/sheet.h"

namespace vordane {

std::vector<std::string> BatchSheetNumbers(int versions, std::optional<int> first,
                                           RandomSource& random) {
  std::vector<std::string> numbers;
  // Distinct printed fields: 100 and 1000 print alike, so a field already
  // taken is passed over.
  int next = first.value_or(0);
  // Runs until enough different fields are found, not a fixed number of times, so `versions` must
  // not exceed the number of different fields there are.
  while (static_cast<int>(numbers.size()) < versions) {
    std::string field;
    if (first) {
      field = SheetNumberField(next);
      // Counting goes on from 1 after 999: first = 998 with four versions gives 998, 999, 1, 2. A
      // start of 1000 also goes on to 1, and the later 100 is skipped because its field is taken.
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

// Makes each sheet in turn and counts its different problems, stopping at the first that falls
// short. The cost is therefore that of making the whole batch when every sheet passes.
std::string DistinctShortfall(const BatchRequest& request) {
  if (!request.options.distinct) return {};
  const Kind& kind = *request.kind;
  const KindInfo& info = kind.info();
  for (const std::string& number : request.sheet_numbers) {
    // A sheet is drawn from its own key alone, so this is the very sheet the
    // batch prints.
    Random random;
    const int different = DistinctProblemCount(
        MakeSheetProblems(kind, random, request.options, request.count, number));
    if (different >= request.count) continue;
    // root_type counts from 1 and the table from 0, so it must be at least 1 here.
    const RootType& root = info.root_types[static_cast<size_t>(request.options.root_type - 1)];
    std::string setting = std::string(info.name) + " " + std::string(root.name) + " roots";
    if (request.options.places > 0) {
      setting += " with " + std::to_string(request.options.places) + " decimal place" +
                 (request.options.places == 1 ? "" : "s");
    }
    setting += " at level " + std::to_string(request.options.level);
    // The field may be padded with blanks, which are trimmed for the message; a field of blanks
    // alone is shown as it is.
    const size_t first = number.find_first_not_of(' ');
    const size_t last = number.find_last_not_of(' ');
    const std::string shown =
        first == std::string::npos ? number : number.substr(first, last - first + 1);
    return "--distinct: " + setting + " gave only " + std::to_string(different) +
           " different problems on sheet " + shown + ", not " + std::to_string(request.count) +
           "; choose a higher --level or a lower --count";
  }
  return {};
}

std::string HeadingText(const BatchRequest& request) {
  return request.heading.empty() ? Cp437ToUtf8(request.site_heading) : request.heading;
}

namespace {

// Sheet `number` of the request as the problem model, made from `random`,
// with the request's heading in every character.
SheetModel ModelOf(const BatchRequest& request, RandomSource& random, const std::string& number) {
  SheetModel model = SheetModelFor(
      *request.kind, request.options, request.count, number, request.site_heading,
      MakeSheetProblems(*request.kind, random, request.options, request.count, number),
      request.language);
  // The model was built with the CP437 heading, so this assignment must come after it to put the
  // UTF-8 text in its place.
  model.heading = HeadingText(request);
  model.answer_grid_page = request.answer_grid_page;
  return model;
}

}  // namespace

std::string WorkedSolutionsText(const BatchRequest& request) {
  const Kind& kind = *request.kind;
  std::string text;
  for (const std::string& number : request.sheet_numbers) {
    Random random;
    const SheetModel model = ModelOf(request, random, number);
    // The form feed goes between sheets only: none before the first and none after the last.
    if (!text.empty()) text += "\f";
    text += "WORKED SOLUTIONS \u2014 " + model.title + ", Sheet " +
            std::to_string(model.sheet_number) + " \u00b7 Level " + std::to_string(model.level) +
            "\n";
    for (const MathProblem& problem : model.problems) {
      text += "\n" + std::to_string(problem.number) + ". " + PlainText(problem) + "    " +
              PlainText(problem.answer) + "\n";
      for (const Step& step : kind.Steps(problem)) text += "      " + PlainText(step) + "\n";
    }
  }
  return text;
}

bool ForEachSheetModel(const BatchRequest& request, RandomSource& random,
                       const std::function<bool(const SheetModel&)>& take) {
  for (const std::string& number : request.sheet_numbers) {
    // The model is a temporary that lives only for this call, so `take` must copy whatever it
    // wants to keep.
    if (!take(ModelOf(request, random, number))) {
      return false;
    }
  }
  return true;
}

std::vector<SheetModel> BatchSheetModels(const BatchRequest& request, RandomSource& random) {
  std::vector<SheetModel> models;
  models.reserve(request.sheet_numbers.size());
  ForEachSheetModel(request, random, [&models](const SheetModel& model) {
    models.push_back(model);
    return true;
  });
  return models;
}

SheetModel BatchSheetModel(const BatchRequest& request, size_t index) {
  Random random;
  // at() throws std::out_of_range when `index` is not below the number of sheets.
  return ModelOf(request, random, request.sheet_numbers.at(index));
}

std::vector<SheetModel> BatchSheetHeaders(const BatchRequest& request) {
  std::vector<SheetModel> headers;
  headers.reserve(request.sheet_numbers.size());
  for (const std::string& number : request.sheet_numbers) {
    headers.push_back(SheetModelHeader(*request.kind, request.options, request.count, number,
                                       request.site_heading, request.language));
    // These two fields are set here as ModelOf sets them, since headers do not pass through it; a
    // field added there for the whole sheet is needed here too.
    headers.back().answer_grid_page = request.answer_grid_page;
    headers.back().heading = HeadingText(request);
  }
  return headers;
}

// For two sheets, worksheet and key together give 0 sheet, 0 key, 1 sheet, 1 key; with keys_last
// they give 0 sheet, 1 sheet, 0 key, 1 key. keys_last has no effect on the other two choices.
std::vector<BatchDocument> BatchDocuments(const BatchRequest& request) {
  std::vector<BatchDocument> documents;
  const size_t sheets = request.sheet_numbers.size();
  const auto all = [&](bool key) {
    for (size_t i = 0; i < sheets; ++i) documents.push_back({i, key});
  };
  switch (request.parts) {
    case BatchParts::kWorksheetOnly:
      all(false);
      break;
    case BatchParts::kKeyOnly:
      all(true);
      break;
    case BatchParts::kWorksheetAndKey:
      if (request.keys_last) {
        all(false);
        all(true);
      } else {
        for (size_t i = 0; i < sheets; ++i) {
          documents.push_back({i, false});
          documents.push_back({i, true});
        }
      }
      break;
  }
  return documents;
}

namespace {

bool PrintBatchWith(const BatchRequest& request, RandomSource& random, bool marks,
                    const MarkedBatchSink& sink) {
  const ClassicKind* classic = ClassicKindOf(*request.kind);
  // Returns before the sink has been called at all.
  if (classic == nullptr) return false;
  const ClassicKind& kind = *classic;
  const PageLayout& layout = kind.settings().layout;
  StringPrinter port(marks);
  LinePrinter printer(port);
  const auto flush = [&] {
    // With nothing buffered the sink is not called and the part counts as taken. Clearing
    // afterwards makes the next document's mark offsets start again from 0.
    const bool taken = port.bytes().empty() || sink(port.bytes(), port.marks());
    port.Clear();
    return taken;
  };
  // Each sheet is made when its first document is printed and dropped after
  // its last: the same settings and sheet number make the same sheet again
  // for a key printed later, so the batch needs the memory of one sheet,
  // however many there are. The printer's bytes go out after each document.
  std::optional<size_t> current;
  std::unique_ptr<ProblemSheet> sheet;
  bool keys = false;
  for (const BatchDocument& document : BatchDocuments(request)) {
    const std::string& number = request.sheet_numbers[document.sheet];
    // `current` starts empty, which differs from sheet 0, so the first document always makes its
    // sheet. A key right after its worksheet reuses the sheet; with keys_last and two or more
    // sheets, each is made twice.
    if (current != document.sheet) {
      current = document.sheet;
      sheet = MakeSheet(kind, random, request.options, request.count, number);
    }
    const SheetHeading heading = HeadingFor(kind, request.options, number, request.site_heading);
    if (document.key) {
      PrintAnswerKey(printer, heading, layout, *sheet);
      EndPrintedJob(printer);
      keys = true;
    } else {
      PrintWorksheet(printer, heading, layout, *sheet);
    }
    if (!flush()) return false;
  }
  // Worksheets alone end with the pitch code, as a job's key does.
  if (!keys) SelectPica(printer);
  // After worksheets alone, the pitch code reaches the sink as a last part of its own. After a
  // batch with keys the buffer is already empty, so this returns true without another call.
  return flush();
}

}  // namespace

bool PrintBatchTo(const BatchRequest& request, RandomSource& random, const BatchSink& sink) {
  // Adapts the plain sink to the marked one by dropping the marks, which the printer is told not
  // to make.
  return PrintBatchWith(
      request, random, false,
      [&sink](std::string_view bytes, const std::vector<StreamMark>&) { return sink(bytes); });
}

bool PrintMarkedBatchTo(const BatchRequest& request, RandomSource& random,
                        const MarkedBatchSink& sink) {
  return PrintBatchWith(request, random, true, sink);
}

MarkedStream PrintMarkedBatch(const BatchRequest& request, RandomSource& random) {
  MarkedStream stream;
  PrintMarkedBatchTo(
      request, random, [&stream](std::string_view bytes, const std::vector<StreamMark>& marks) {
        for (const StreamMark& mark : marks) {
          // Offsets arrive relative to their own document and are shifted by the bytes already
          // joined: a mark at 20 after 500 earlier bytes becomes 520. The bytes must therefore be
          // appended after this loop.
          stream.marks.push_back(StreamMark{stream.bytes.size() + mark.offset, mark.mark});
        }
        stream.bytes += bytes;
        return true;
      });
  return stream;
}

std::string PrintBatch(const BatchRequest& request, RandomSource& random) {
  std::string bytes;
  // This sink never refuses, so the result can only be false for a kind with no classic page, and
  // the string is then empty.
  PrintBatchTo(request, random, [&bytes](std::string_view part) {
    bytes += part;
    return true;
  });
  return bytes;
}

}  // namespace vordane
