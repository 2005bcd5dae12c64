// What `vordane render` reads, on any bytes, in pieces of any size: the
// check refuses or takes it the same way however it is cut, a refusal is
// one line, and a stream it takes becomes a whole PDF.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/render_command.h"
#include "platform/pdf/pdf_renderer.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// Reads `stream` in pieces of `piece` bytes; the pages taken.
std::string Read(std::string_view stream, size_t piece, std::vector<vordane::PrintedPage>& pages) {
  size_t at = 0;
  std::string error;
  vordane::ReadPrinterStream(
      [&](char* buffer, size_t size) -> ssize_t {
        const size_t n = std::min({size, piece, stream.size() - at});
        std::memcpy(buffer, stream.data() + at, n);
        at += n;
        return static_cast<ssize_t>(n);
      },
      "input.prn", [&](const vordane::PrintedPage& page) { pages.push_back(page); }, error);
  return error;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vordane;
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  std::vector<PrintedPage> whole;
  const std::string verdict = Read(stream, 65536, whole);
  std::vector<PrintedPage> pieces;
  const size_t piece = size == 0 ? 1 : 1 + data[0] % 7;
  Check(Read(stream, piece, pieces) == verdict);
  if (!verdict.empty()) {
    Check(verdict.find('\n') == std::string::npos);
    return 0;
  }
  Check(pieces == whole);
  std::string pdf;
  std::string error;
  PdfInfo info;
  info.title = "input.prn";
  std::unique_ptr<PdfWriter> writer = PdfWriter::Start(
      [&pdf](std::string_view bytes) {
        pdf += bytes;
        return true;
      },
      info, error);
  if (writer == nullptr) return 0;  // no page font on this machine
  for (const PrintedPage& page : whole) Check(writer->AddPage(page));
  Check(writer->Finish());
  Check(pdf.starts_with("%PDF-") && pdf.ends_with("%%EOF\n"));
  return 0;
}
