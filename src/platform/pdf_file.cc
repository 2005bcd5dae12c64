// A PDF file of printed pages, through the file writer; the drawing is the
// PDF writer's (in the PDF module).
#include <string>
#include <vector>

#include "platform/file_writer.h"
#include "platform/pdf_renderer.h"

namespace vordane {

RenderError WritePdfFile(const std::vector<PrintedPage>& pages, const PdfInfo& info,
                         const std::string& path, const FileWriteOptions& options) {
  FileWriter file;
  if (!file.Open(path, options)) return file.error();
  std::string error;
  auto writer =
      PdfWriter::Start([&file](std::string_view bytes) { return file.Write(bytes); }, info, error);
  if (writer == nullptr) {
    file.Abort();
    return error;
  }
  bool ok = true;
  for (const PrintedPage& page : pages) {
    ok = writer->AddPage(page);
    if (!ok) break;
  }
  ok = writer->Finish() && ok;
  writer.reset();
  if (!ok) return file.error().empty() ? "cannot write " + path : file.error();
  if (!file.Commit()) return file.error();
  return {};
}

}  // namespace vordane
