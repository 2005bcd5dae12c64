// A PDF file of printed pages, through the file writer; the drawing is the
// PDF writer's (in the PDF module).
#include <string>
#include <vector>

#include "platform/pdf/pdf_output_file.h"
#include "platform/pdf/pdf_renderer.h"

namespace vordane {

bool WritePdfFile(const std::vector<PrintedPage>& pages, const PdfInfo& info,
                  const std::string& path, std::string& error, const FileWriteOptions& options) {
  return WritePdfOutputFile<PdfWriter>(
      info, path, options,
      [&pages](PdfWriter& writer) {
        for (const PrintedPage& page : pages) {
          if (!writer.AddPage(page)) return false;
        }
        return true;
      },
      error);
}

}  // namespace vordane
