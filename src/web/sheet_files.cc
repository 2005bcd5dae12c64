#include "web/sheet_files.h"

#include <cstdio>
#include <memory>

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

int SheetFileProblems(const WebSheet& sheet) {
  return sheet.batch.count * static_cast<int>(sheet.batch.sheet_numbers.size());
}

std::string SheetFileType(SheetFileForm form) {
  if (const ExportForm* export_form = ExportFor(form)) return std::string(export_form->media_type);
  return form == SheetFileForm::kSheetPrn ? "application/octet-stream" : "application/pdf";
}

std::string WriteSheetFile(const WebSheet& sheet, SheetFileForm form, const SheetFileSink& sink) {
  BatchRequest request = sheet.batch;
  request.parts = form == SheetFileForm::kKeyPdf                  ? BatchParts::kKeyOnly
                  : sheet.choices.key == KeyPlacement::kWithSheet ? BatchParts::kWorksheetAndKey
                                                                  : BatchParts::kWorksheetOnly;
  const Paper paper = sheet.choices.paper;
  const std::string refused = "the file could not be sent";
  // The sheet numbers are settled: the draws below are the problems' own.
  Random random;
  if (const ExportForm* export_form = ExportFor(form)) {
    // Every problem with its answer, sheet by sheet, whatever the key's place.
    request.parts = BatchParts::kWorksheetAndKey;
    const std::unique_ptr<ExportWriter> writer = export_form->start();
    const bool sent =
        sink(writer->Begin(BatchSheetHeaders(request))) &&
        ForEachSheetModel(request, random,
                          [&](const SheetModel& model) { return sink(writer->Sheet(model)); }) &&
        sink(writer->End());
    return sent ? std::string() : refused;
  }
  if (form == SheetFileForm::kSheetPrn) {
    return PrintBatchTo(request, random, sink) ? std::string() : refused;
  }
  std::string error;
  if (sheet.choices.look == Look::kTypeset) {
    // As `vordane make --look typeset` writes it: each sheet made when its
    // pages are drawn.
    const TypesetParts parts = TypesetPartsFor(request);
    TypesetSheets sheets;
    sheets.headers = BatchSheetHeaders(request);
    sheets.sheet = [&request](size_t i) { return BatchSheetModel(request, i); };
    PdfInfo info = TypesetPdfInfo(sheets.headers, parts);
    info.created = WallClock().Now();
    info.paper = paper;
    info.key_steps = sheet.choices.steps;
    std::unique_ptr<TypesetPdfWriter> writer = TypesetPdfWriter::Start(sink, info, error);
    if (!writer) return error;
    const bool added = AddTypesetDocuments(*writer, sheets, parts);
    return writer->Finish() && added ? std::string() : refused;
  }
  PdfInfo info;
  info.title = BatchPdfTitle(request);
  info.created = WallClock().Now();
  info.paper = paper;
  std::unique_ptr<PdfWriter> writer = PdfWriter::Start(sink, info, error);
  if (!writer) return error;
  // The PDF is tagged from the page frame's marks.
  PageReader reader;
  bool taken = true;
  const auto take = [&](const PrintedPage& page) { taken = taken && writer->AddPage(page); };
  const bool printed = PrintMarkedBatchTo(
      request, random, [&](std::string_view bytes, const std::vector<StreamMark>& marks) {
        FeedPageByPage(reader, bytes, marks, take);
        return taken;
      });
  for (const PrintedPage& page : reader.Finish()) take(page);
  return printed && taken && writer->Finish() ? std::string() : refused;
}

}  // namespace vordane
