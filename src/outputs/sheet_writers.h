#ifndef VORDANE_OUTPUTS_SHEET_WRITERS_H_
#define VORDANE_OUTPUTS_SHEET_WRITERS_H_

#include <memory>

#include "exports/export_writer.h"
#include "outputs/sheet_writer.h"

namespace vordane {

// The writers of the forms (outputs/file_forms.h).

// The printer's stream (code page 437, ESC/P): each document as the classic
// page prints it, each key ended as the job ends it, and a file of
// worksheets alone ended with the pitch code.
std::unique_ptr<SheetWriter> StartPrinterStream(const WriteSettings& settings, ByteSink sink);

// A PDF: the classic page's printed pages (tagged from the page frame's
// marks), or the typeset look.
std::unique_ptr<SheetWriter> StartPdf(const WriteSettings& settings, ByteSink sink);

// UTF-8 text: the classic page's printed pages separated by form feeds
// (with --key-steps the worked solutions after them), or, for a kind the
// classic page does not print, the sheet made from its model.
std::unique_ptr<SheetWriter> StartText(const WriteSettings& settings, ByteSink sink);

// A quiz or data file, each sheet written once whatever its documents.
std::unique_ptr<SheetWriter> StartExport(std::unique_ptr<ExportWriter> writer, ByteSink sink);

}  // namespace vordane

#endif  // VORDANE_OUTPUTS_SHEET_WRITERS_H_
