#ifndef VORDANE_OUTPUTS_WRITE_SHEETS_H_
#define VORDANE_OUTPUTS_WRITE_SHEETS_H_

#include <memory>
#include <optional>
#include <string>

#include "outputs/file_forms.h"
#include "outputs/sheet_writer.h"
#include "worksheets/batch.h"

namespace vordane {

// Hands the documents `request` asks for to `writer` in the batch's order
// (BatchDocuments): each sheet made when its first document is written and
// dropped after its last, so memory does not grow with the number of
// sheets; a writer that prints gets each sheet as the classic page prints
// it. False when the writer or its sink failed.
bool WriteSheets(const BatchRequest& request, SheetWriter& writer);

// What writing a batch in a form came to.
struct Written {
  bool ok = false;
  // When not ok: the writer's own reason (a font that cannot be loaded), or
  // empty when the sink failed, whose owner knows why.
  std::string error;
  std::optional<size_t> pages;  // for the forms that have pages
};

// Writes `request` in `form` into `sink`: the form's writer, and
// WriteSheets.
Written WriteForm(const BatchRequest& request, FileForm form, const WriteSettings& settings,
                  ByteSink sink);

// The settings' parts for a batch's request (TypesetParts).
TypesetParts TypesetPartsFor(const BatchRequest& request);

}  // namespace vordane

#endif  // VORDANE_OUTPUTS_WRITE_SHEETS_H_
