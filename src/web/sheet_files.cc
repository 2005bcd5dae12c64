#include "web/sheet_files.h"

#include <cstdio>
#include <mutex>

#include "platform/pdf_renderer.h"
#include "platform/wall_clock.h"
#include "services/cp437.h"
#include "services/printed_pages.h"
#include "services/random.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

// The page font is one FreeType face shared by every PDF: one document is
// drawn at a time.
std::mutex pdf_mutex;

// The PDF's title, as `vordane make` gives it.
std::string PdfTitle(const BatchRequest& request) {
  std::string title = HeadingFor(*request.kind, request.options, "", "").sheet_title;
  if (request.sheet_numbers.size() == 1) title += ", SHEET #" + request.sheet_numbers[0];
  return Cp437ToUtf8(title);
}

std::string PdfBytes(const std::string& stream, const BatchRequest& request, std::string& error) {
  const std::vector<PrintedPage> pages = ReadPrintedPages(stream);
  WallClock clock;
  PdfInfo info;
  info.title = PdfTitle(request);
  info.created = clock.Now();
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

}  // namespace

std::string SheetFileName(const WebSheet& sheet, SheetFileForm form) {
  const MakeCommand& make = sheet.choices.make;
  char number[8];
  std::snprintf(number, sizeof number, "%04d", make.sheet.value_or(0) % 10000);
  std::string name = make.kind + "-" + make.roots;
  if (make.places) name += "-P" + std::to_string(*make.places);
  name += "-L" + std::to_string(make.level) + "-sheet" + number;
  if (make.versions > 1) name += "-v" + std::to_string(make.versions);
  switch (form) {
    case SheetFileForm::kSheetPdf:
      return name + ".pdf";
    case SheetFileForm::kKeyPdf:
      return name + "-key.pdf";
    case SheetFileForm::kSheetPrn:
      return name + ".prn";
  }
  return name;
}

SheetFile MakeSheetFile(const WebSheet& sheet, SheetFileForm form) {
  SheetFile file;
  file.file_name = SheetFileName(sheet, form);
  BatchRequest request = sheet.batch;
  request.parts = form == SheetFileForm::kKeyPdf                  ? BatchParts::kKeyOnly
                  : sheet.choices.key == KeyPlacement::kWithSheet ? BatchParts::kWorksheetAndKey
                                                                  : BatchParts::kWorksheetOnly;
  // The sheet numbers are settled: the draws below are the problems' own.
  Random random;
  const std::string stream = PrintBatch(request, random);
  if (form == SheetFileForm::kSheetPrn) {
    file.bytes = stream;
    file.content_type = "application/octet-stream";
    return file;
  }
  file.bytes = PdfBytes(stream, request, file.error);
  file.content_type = "application/pdf";
  return file;
}

}  // namespace vordane
