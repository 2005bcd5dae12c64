#include "web/sheet_files.h"

#include <cstdio>
#include <mutex>

#include "app/make_command.h"
#include "app/typeset_make.h"
#include "exports/export_forms.h"
#include "platform/pdf_renderer.h"
#include "platform/typeset_pdf.h"
#include "platform/wall_clock.h"
#include "services/cp437.h"
#include "services/printed_pages.h"
#include "services/random.h"
#include "typeset/paper.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

// The page font is one FreeType face shared by every PDF: one document is
// drawn at a time.
std::mutex pdf_mutex;

std::string PdfBytes(const MarkedStream& stream, const BatchRequest& request, Paper paper,
                     std::string& error) {
  const std::vector<PrintedPage> pages = ReadPrintedPages(stream);
  WallClock clock;
  PdfInfo info;
  info.title = BatchPdfTitle(request);
  info.created = clock.Now();
  info.paper = paper;
  std::string bytes;
  std::lock_guard<std::mutex> lock(pdf_mutex);
  std::unique_ptr<PdfWriter> writer = PdfWriter::Start(
      [&bytes](std::string_view part) {
        bytes += part;
        return true;
      },
      info, error);
  if (!writer) return {};
  for (const PrintedPage& page : pages) writer->AddPage(page);
  if (!writer->Finish()) {
    error = "the PDF could not be written";
    return {};
  }
  return bytes;
}

// The typeset documents `request` asks for, as `vordane make --look typeset`
// writes them.
std::string TypesetBytes(const BatchRequest& request, Paper paper, bool key_steps,
                         std::string& error) {
  Random random;
  const std::vector<SheetModel> sheets = BatchSheetModels(request, random);
  const TypesetParts parts = TypesetPartsFor(request);
  PdfInfo info = TypesetPdfInfo(sheets, parts);
  info.created = WallClock().Now();
  info.paper = paper;
  info.key_steps = key_steps;
  std::string bytes;
  std::lock_guard<std::mutex> lock(pdf_mutex);
  std::unique_ptr<TypesetPdfWriter> writer = TypesetPdfWriter::Start(
      [&bytes](std::string_view part) {
        bytes += part;
        return true;
      },
      info, error);
  if (!writer) return {};
  const bool added = AddTypesetDocuments(*writer, TypesetSheetsOf(sheets), parts);
  if (!writer->Finish() || !added) {
    error = "the PDF could not be written";
    return {};
  }
  return bytes;
}

// The export form a file form writes, by the export's ending.
const ExportForm* ExportFor(SheetFileForm form) {
  const char* ending = nullptr;
  switch (form) {
    case SheetFileForm::kGift:
      ending = ".gift";
      break;
    case SheetFileForm::kMoodleXml:
      ending = ".xml";
      break;
    case SheetFileForm::kQti:
      ending = ".qti.zip";
      break;
    case SheetFileForm::kCsv:
      ending = ".csv";
      break;
    case SheetFileForm::kJson:
      ending = ".json";
      break;
    default:
      return nullptr;
  }
  for (const ExportForm& export_form : ExportForms()) {
    if (export_form.ending == ending) return &export_form;
  }
  return nullptr;
}

}  // namespace

const std::vector<SheetFileRoute>& SheetFileRoutes() {
  static const std::vector<SheetFileRoute> routes = {
      {SheetFileForm::kSheetPdf, "/sheet.pdf", "sheet_pdf"},
      {SheetFileForm::kKeyPdf, "/key.pdf", "key_pdf"},
      {SheetFileForm::kSheetPrn, "/sheet.prn", "sheet_prn"},
      {SheetFileForm::kGift, "/sheet.gift", "gift"},
      {SheetFileForm::kMoodleXml, "/sheet.xml", "moodle_xml"},
      {SheetFileForm::kQti, "/sheet.qti.zip", "qti"},
      {SheetFileForm::kCsv, "/sheet.csv", "csv"},
      {SheetFileForm::kJson, "/sheet.json", "json"},
  };
  return routes;
}

std::string SheetFileName(const WebSheet& sheet, SheetFileForm form) {
  const MakeCommand& make = sheet.choices.make;
  char number[8];
  std::snprintf(number, sizeof number, "%04d", make.sheet.value_or(0) % 10000);
  std::string name = make.kind + "-" + make.roots;
  if (make.places) name += "-P" + std::to_string(*make.places);
  name += "-L" + std::to_string(make.level) + "-sheet" + number;
  if (make.versions > 1) name += "-v" + std::to_string(make.versions);
  // A sheet in another language is another file.
  if (make.language != "en") name += "-" + make.language;
  switch (form) {
    case SheetFileForm::kSheetPdf:
      return name + ".pdf";
    case SheetFileForm::kKeyPdf:
      return name + "-key.pdf";
    case SheetFileForm::kSheetPrn:
      return name + ".prn";
    default:
      break;
  }
  if (const ExportForm* export_form = ExportFor(form))
    return name + std::string(export_form->ending);
  return name;
}

std::optional<ParameterError> RefusalFor(const WebSheet& sheet, SheetFileForm form) {
  if (form != SheetFileForm::kSheetPrn) return std::nullopt;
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

SheetFile MakeSheetFile(const WebSheet& sheet, SheetFileForm form) {
  SheetFile file;
  file.file_name = SheetFileName(sheet, form);
  BatchRequest request = sheet.batch;
  request.parts = form == SheetFileForm::kKeyPdf                  ? BatchParts::kKeyOnly
                  : sheet.choices.key == KeyPlacement::kWithSheet ? BatchParts::kWorksheetAndKey
                                                                  : BatchParts::kWorksheetOnly;
  const Paper paper = sheet.choices.paper;
  if (const ExportForm* export_form = ExportFor(form)) {
    // Every problem with its answer, sheet by sheet, whatever the key's place.
    request.parts = BatchParts::kWorksheetAndKey;
    Random random;
    file.bytes = export_form->write(BatchSheetModels(request, random));
    file.content_type = std::string(export_form->media_type);
    return file;
  }
  if (form != SheetFileForm::kSheetPrn && sheet.choices.look == Look::kTypeset) {
    file.bytes = TypesetBytes(request, paper, sheet.choices.steps, file.error);
    file.content_type = "application/pdf";
    return file;
  }
  // The sheet numbers are settled: the draws below are the problems' own.
  Random random;
  if (form == SheetFileForm::kSheetPrn) {
    file.bytes = PrintBatch(request, random);
    file.content_type = "application/octet-stream";
    return file;
  }
  // The PDF is tagged from the page frame's marks.
  file.bytes = PdfBytes(PrintMarkedBatch(request, random), request, paper, file.error);
  file.content_type = "application/pdf";
  return file;
}

}  // namespace vordane
