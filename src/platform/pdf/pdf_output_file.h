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
// when the writer finished. False, with the reason in `error`, when it
// failed; a failure leaves nothing behind.
template <typename Writer, typename Add>
bool WritePdfOutputFile(const PdfInfo& info, const std::string& path,
                        const FileWriteOptions& options, const Add& add, std::string& error) {
  FileWriter file;
  if (!file.Open(path, options)) {
    error = file.error();
    return false;
  }
  auto writer =
      Writer::Start([&file](std::string_view bytes) { return file.Write(bytes); }, info, error);
  if (writer == nullptr) {
    file.Abort();
    return false;
  }
  bool ok = add(*writer);
  ok = writer->Finish() && ok;
  writer.reset();
  if (!ok || !file.Commit()) {
    error = file.error().empty() ? "cannot write " + path : file.error();
    file.Abort();
    return false;
  }
  return true;
}

}  // namespace vordane

#endif  // VORDANE_PLATFORM_PDF_PDF_OUTPUT_FILE_H_
