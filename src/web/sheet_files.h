#ifndef VORDANE_WEB_SHEET_FILES_H_
#define VORDANE_WEB_SHEET_FILES_H_

#include <optional>
#include <string>
#include <vector>

#include "web/sheet_request.h"

namespace vordane {

// The files the server hands out for a sheet. Every form is made by
// MakeSheetFile from the checked settings alone, so a new form (a typeset
// PDF, a quiz file) is one more case here.
enum class SheetFileForm {
  kSheetPdf,  // the worksheets (with their keys when the key goes with them)
  kKeyPdf,    // the answer keys alone
  kSheetPrn,  // the raw printer stream of what kSheetPdf holds
  // The quiz and data files of the sheets (every problem with its answer).
  kGift,
  kMoodleXml,
  kQti,
  kCsv,
  kJson,
};

// Every form, with the path the server serves it at ("/sheet.gift") and
// its key in the sheet JSON's "files" ("gift").
struct SheetFileRoute {
  SheetFileForm form;
  const char* path;
  const char* key;
};
const std::vector<SheetFileRoute>& SheetFileRoutes();

struct SheetFile {
  std::string bytes;
  std::string content_type;
  std::string file_name;  // quadratic-fractional-L3-sheet0314.pdf
  std::string error;      // empty when it worked
};

// Why `sheet` has no file of form `form` (a kind the classic page does not
// print has no printer stream), in the command line's words; none when it
// has one.
std::optional<ParameterError> RefusalFor(const WebSheet& sheet, SheetFileForm form);

// The file of form `form` for `sheet`: exactly what `vordane make` writes
// for the same settings and sheet number (the PDF's creation time aside).
SheetFile MakeSheetFile(const WebSheet& sheet, SheetFileForm form);

// The download name of a form: kind, roots, level and the first sheet
// number, e.g. "quadratic-fractional-L3-sheet0314.pdf", "...-key.pdf".
std::string SheetFileName(const WebSheet& sheet, SheetFileForm form);

}  // namespace vordane

#endif  // VORDANE_WEB_SHEET_FILES_H_
