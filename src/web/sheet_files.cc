/*
 * Turns a checked web sheet into the files a browser downloads: where each is served, what it is
 * called, and its bytes. The server registers a handler for each route; a handler asks RefusalFor
 * first, takes the name and media type, then lets WriteSheetFile stream into its sink. SheetJson
 * reads the same routes for its links, so links and handlers agree.
 */
#include "web/sheet_files.h"

#include <cstdio>
#include <memory>

#include "app/make_command.h"
#include "outputs/file_forms.h"
#include "outputs/write_sheets.h"
#include "platform/files/wall_clock.h"
#include "platform/pdf/pdf_renderer.h"
#include "platform/pdf/typeset_pdf.h"
#include "services/cp437.h"
#include "services/printed_pages.h"
#include "services/random.h"
#include "typeset/paper.h"
#include "worksheets/sheet.h"

namespace vordane {

// Built on the first call and only read afterwards. C++ runs a static's initializer once even when
// threads race for it, and the reference stays good while the program serves.
const std::vector<SheetFileRoute>& SheetFileRoutes() {
  static const std::vector<SheetFileRoute> routes = [] {
    std::vector<SheetFileRoute> all = {
        {{FileForm::kPdf, false}, "/sheet.pdf", "sheet_pdf", "Worksheet PDF"},
        {{FileForm::kPdf, true}, "/key.pdf", "key_pdf", "Key PDF"},
        {{FileForm::kPrn, false}, "/sheet.prn", "sheet_prn", "Printer stream"},
    };
    for (const FileFormInfo& form : FileForms()) {
      // A form with no web key gets no route from this loop.
      if (form.web_key.empty()) continue;
      all.push_back({{form.id, false},
                     "/sheet" + std::string(form.ending),
                     std::string(form.web_key),
                     std::string(form.web_words)});
    }
    return all;
  }();
  return routes;
}

std::string SheetFileName(const WebSheet& sheet, SheetFileForm form) {
  const MakeCommand& make = sheet.choices.make;
  char number[8];
  // The remainder keeps the last four digits, so the number fits the buffer: 314 gives "0314",
  // 12345 gives "2345".
  std::snprintf(number, sizeof number, "%04d", make.sheet.value_or(0) % 10000);
  std::string name = make.kind + "-" + make.roots;
  if (make.places) name += "-P" + std::to_string(*make.places);
  name += "-L" + std::to_string(make.level) + "-sheet" + number;
  if (make.versions > 1) name += "-v" + std::to_string(make.versions);
  // A sheet in another language is another file.
  if (make.language != "en") name += "-" + make.language;
  if (form.keys_only) return name + "-key" + std::string(FileFormOf(form.form).ending);
  return name + std::string(FileFormOf(form.form).ending);
}

// Only the printer stream can be refused here. The sheet has already passed the check as a PDF, so
// it is checked again as if its output were a .prn file, without the look chosen for the typeset
// files.
std::optional<ParameterError> RefusalFor(const WebSheet& sheet, SheetFileForm form) {
  if (form.form != FileForm::kPrn) return std::nullopt;
  MakeCommand make = sheet.choices.make;
  make.output = "web.prn";
  make.look.reset();
  const CheckedMake checked = CheckMakeCommand(make);
  if (checked.request) return std::nullopt;
  std::string message = checked.error;
  constexpr std::string_view kPrefix = "vordane make: ";
  if (message.starts_with(kPrefix)) message.erase(0, kPrefix.size());
  return ParameterError{"kind", message, message};
}

// CheckWebSheet has bounded the product by kMostWebProblems. Five versions of 100 give 500, which
// is not heavy yet: the server asks for more than kHeavyWebProblems.
int SheetFileProblems(const WebSheet& sheet) {
  return sheet.batch.count * static_cast<int>(sheet.batch.sheet_numbers.size());
}

std::string SheetFileType(SheetFileForm form) {
  return std::string(FileFormOf(form.form).media_type);
}

bool WriteSheetFile(const WebSheet& sheet, SheetFileForm form, const SheetFileSink& sink,
                    std::string& error) {
  // A copy, because the parts and choices below depend on the form while the sheet stays as
  // checked.
  BatchRequest request = sheet.batch;
  // A key file ignores the key placement. Otherwise only kWithSheet adds the key; kApart and kNone
  // both give the worksheets alone.
  request.parts = form.keys_only                                  ? BatchParts::kKeyOnly
                  : sheet.choices.key == KeyPlacement::kWithSheet ? BatchParts::kWorksheetAndKey
                                                                  : BatchParts::kWorksheetOnly;
  const FileFormInfo& file_form = FileFormOf(form.form);
  // A quiz file of a kind whose answers cannot be typed is multiple choice.
  request.options.choices = ChoicesOf(sheet.choices.make, *request.kind, file_form);
  WriteSettings settings;
  // The printer stream is the classic page's, whatever the look.
  settings.look = file_form.typeset ? sheet.choices.look : Look::kClassic;
  settings.paper = sheet.choices.paper;
  // Steps belong to the key, so a file without one asks for none.
  settings.key_steps = sheet.choices.steps && request.parts != BatchParts::kWorksheetOnly;
  settings.large_print = sheet.choices.large_print && file_form.typeset;
  settings.parts = TypesetPartsFor(request);
  settings.title = BatchPdfTitle(request);
  settings.created = WallClock().Now();
  settings.count_pages = false;
  const Written written = WriteForm(request, file_form.id, settings, sink);
  if (written.ok) return true;
  error = written.error.empty() ? "the file could not be sent" : written.error;
  return false;
}

}  // namespace vordane
