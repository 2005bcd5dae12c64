#ifndef VORDANE_OUTPUTS_SHEET_WRITER_H_
#define VORDANE_OUTPUTS_SHEET_WRITER_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/pdf_renderer.h"
#include "platform/pdf/typeset_pdf.h"
#include "typeset/look.h"
#include "typeset/paper.h"
#include "typeset/sheet_pages.h"
#include "worksheets/classic_kind.h"
#include "worksheets/math/math_model.h"
#include "worksheets/page_frame.h"

namespace vordane {

// Receives a file's bytes in order; false when it cannot take them, which
// ends the writing.
using ByteSink = std::function<bool(std::string_view bytes)>;

// How a batch's documents are written.
struct WriteSettings {
  Look look = Look::kClassic;
  Paper paper = Paper::kLetter;
  bool key_steps = false;    // the keys with the worked steps of every problem
  bool large_print = false;  // typeset sheets in large print
  // Count the pages written, for a summary (reading a printer stream's
  // pages costs a little).
  bool count_pages = true;
  // Which documents the file holds, in which order (a typeset PDF says it
  // in its information).
  TypesetParts parts = TypesetParts::kWorksheetAndKey;
  // The PDF's title (the classic look's; the typeset look names its own
  // from the sheets) and its time of making.
  std::string title;
  LocalDateTime created;
};

// One document of one sheet, as a batch hands it to a writer.
struct SheetPart {
  // The sheet, with its problems unless the writer needs none (NeedsProblems).
  const SheetModel& sheet;
  SheetDocument document;
  // The classic page's: the kind, the printed problems and the texts around
  // them, for a writer that prints (SheetWriter::Prints); null otherwise.
  const ClassicKind* classic = nullptr;
  const ProblemSheet* printed = nullptr;
  const SheetHeading* heading = nullptr;
  // A worksheet whose key is the next document (a writer may lay out both
  // at once).
  bool key_follows = false;
};

// A file written document by document as the sheets are made, so that a
// thousand sheets need the memory of one. Every form of every face is one
// of these (outputs/file_forms.h): the printer's stream, the classic and
// the typeset PDF, the text, the quiz and data files.
class SheetWriter {
 public:
  virtual ~SheetWriter() = default;

  // Whether its documents are the classic page's printed ones: the batch
  // then makes each sheet as the classic page prints it.
  virtual bool Prints() const { return false; }
  // Whether it reads the sheets' problems as mathematics (a writer that
  // prints may not).
  virtual bool NeedsProblems() const { return true; }
  // Whether it takes each sheet once, whatever documents the batch asks for
  // (a quiz or data file holds every problem with its answer).
  virtual bool WholeSheets() const { return false; }

  // Before the first document: every sheet of the file without its
  // problems, in order.
  virtual bool Begin(const std::vector<SheetModel>& headers) = 0;
  virtual bool Add(const SheetPart& part) = 0;
  // After the last document. False when the file could not be completed.
  virtual bool Finish() = 0;

  // The pages written, for the forms that have pages.
  virtual std::optional<size_t> pages() const { return std::nullopt; }
  // Why it failed when the sink did not (a font that cannot be loaded);
  // empty otherwise.
  virtual std::string error() const { return {}; }
};

}  // namespace vordane

#endif  // VORDANE_OUTPUTS_SHEET_WRITER_H_
