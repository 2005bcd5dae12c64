#ifndef VORDANE_PLATFORM_PDF_PDF_OUTPUT_FILE_H_
#define VORDANE_PLATFORM_PDF_PDF_OUTPUT_FILE_H_

#include <string>
#include <string_view>

#include "platform/files/file_writer.h"
#include "platform/pdf/pdf_renderer.h"

namespace vordane {

// A PDF file written through the file writer by a PDF writer of either look:
// `Writer::Start(sink, info, error)` begins it, `add(writer)` draws its
// pages (false once the file has failed), and the file is committed only
// when the writer finished. Empty when it worked, else the reason; a
// failure leaves nothing behind.
template <typename Writer, typename Add>
RenderError WritePdfOutputFile(const PdfInfo& info, const std::string& path,
                               const FileWriteOptions& options, const Add& add) {
  FileWriter file;
  if (!file.Open(path, options)) return file.error();
  std::string error;
  auto writer = Writer::Start([&file](std::string_view bytes) { return file.Write(bytes); }, info,
                              error);
  if (writer == nullptr) {
    file.Abort();
    return error;
  }
  bool ok = add(*writer);
  ok = writer->Finish() && ok;
  writer.reset();
  if (!ok) return file.error().empty() ? "cannot write " + path : file.error();
  if (!file.Commit()) return file.error();
  return {};
}

}  // namespace vordane

#endif  // VORDANE_PLATFORM_PDF_PDF_OUTPUT_FILE_H_
