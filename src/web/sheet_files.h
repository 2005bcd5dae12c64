#ifndef VORDANE_WEB_SHEET_FILES_H_
#define VORDANE_WEB_SHEET_FILES_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outputs/file_forms.h"
#include "web/sheet_request.h"

namespace vordane {

// The files the server hands out for a sheet: a form of the table of
// forms (outputs/file_forms.h), made by WriteSheetFile from the checked
// settings alone; for the PDF, the worksheets (with their keys when the key
// goes with them) or the keys alone.
struct SheetFileForm {
  FileForm form = FileForm::kPdf;
  bool keys_only = false;
};

// Every file, with the path the server serves it at ("/sheet.gift"), its
// key in the sheet JSON's "files" ("gift") and its words on the page: the
// worksheet PDF, the key PDF, the printer stream, and each quiz and data
// form of the table, so a new form there is a download here.
struct SheetFileRoute {
  SheetFileForm form;
  std::string path;
  std::string key;
  std::string words;
};
const std::vector<SheetFileRoute>& SheetFileRoutes();

// The most problems one web request may ask for, versions times count: 40
// versions of 100 problems, 200 of 20 (a class's worth many times over;
// `vordane make` makes up to 999 versions). The heaviest file so allowed
// (40 typeset versions of 100 systems with worked steps, 17 MB, streamed as
// it is made) takes under a second of one processor.
inline constexpr int kMostWebProblems = 4000;
// A file of more problems than this is heavy work: only a few are made at
// once (see WorkGate).
inline constexpr int kHeavyWebProblems = 500;

// The number of problems the files of `sheet` hold: versions times count.
int SheetFileProblems(const WebSheet& sheet);

// The media type of a form: "application/pdf", "text/plain; charset=utf-8".
std::string SheetFileType(SheetFileForm form);

// Takes the bytes of a file as they are made; false when it takes no more
// (the client has gone), which stops the making.
using SheetFileSink = std::function<bool(std::string_view bytes)>;

// Why `sheet` has no file of form `form` (a kind the classic page does not
// print has no printer stream), in the command line's words; none when it
// has one.
std::optional<ParameterError> RefusalFor(const WebSheet& sheet, SheetFileForm form);

// Makes the file of form `form` for `sheet` into `sink`, sheet by sheet and
// page by page, so that memory does not grow with the file: exactly what
// `vordane make` writes for the same settings and sheet number (the PDF's
// creation time aside). Safe on many threads at once. False, with the
// reason in `error`, when the sink refused or the file could not be made.
bool WriteSheetFile(const WebSheet& sheet, SheetFileForm form, const SheetFileSink& sink,
                    std::string& error);

// The download name of a form: kind, roots, level and the first sheet
// number, e.g. "quadratic-fractional-L3-sheet0314.pdf", "...-key.pdf".
std::string SheetFileName(const WebSheet& sheet, SheetFileForm form);

}  // namespace vordane

#endif  // VORDANE_WEB_SHEET_FILES_H_
