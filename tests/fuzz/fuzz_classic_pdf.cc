// The classic PDF writer on any pages with any marks: the marks the page
// frame makes are well nested, but the writer must not trust that. The
// input's first bytes are marks (four bytes each, up to a zero byte), the
// rest a printer stream; whatever they are, the writer finishes a whole
// file that begins with the PDF header and ends with its end-of-file line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/pdf_renderer.h"
#include "services/printed_pages.h"

namespace {

vordane::PageMark MarkFrom(const uint8_t* bytes) {
  using vordane::PrintMark;
  vordane::PageMark mark;
  mark.line = bytes[1] % vordane::kPageLines;
  mark.column = bytes[2] % (vordane::kPageColumns + 1);
  mark.mark.type = static_cast<PrintMark::Type>(bytes[0] % 6);
  mark.mark.role = static_cast<vordane::TagRole>((bytes[0] / 6) % 13);
  mark.mark.artifact = (bytes[0] / 78) % 4 - 2;  // -2 to 1: 1 is no kind of decoration
  mark.mark.number = bytes[3] % 8;
  mark.mark.column = 1 + bytes[2] % vordane::kPageColumns;
  mark.mark.width = bytes[3] % 5;
  for (int k = 0; k < bytes[3] % 4; ++k) mark.mark.spoken.emplace_back(k, 'x');
  return mark;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vordane;
  std::vector<PageMark> marks;
  size_t at = 0;
  while (at + 4 <= size && data[at] != 0) {
    marks.push_back(MarkFrom(data + at));
    at += 4;
  }
  if (at < size) ++at;
  const std::string_view stream(reinterpret_cast<const char*>(data) + at, size - at);
  std::vector<PrintedPage> pages = ReadPrintedPages(stream);
  // The marks go to the pages in turn, a page's share ending where a mark's
  // line goes back up.
  size_t page = 0;
  for (size_t k = 0; k < marks.size() && !pages.empty(); ++k) {
    if (k > 0 && marks[k].line < marks[k - 1].line) page = (page + 1) % pages.size();
    pages[page].marks.push_back(marks[k]);
  }

  std::string file;
  std::string error;
  PdfInfo info;
  info.title = "Fuzzed";
  std::unique_ptr<PdfWriter> writer = PdfWriter::Start(
      [&](std::string_view bytes) {
        file.append(bytes);
        return true;
      },
      info, error);
  if (writer == nullptr) std::abort();
  for (const PrintedPage& printed : pages) {
    if (!writer->AddPage(printed)) std::abort();
  }
  if (!writer->Finish()) std::abort();
  if (!file.starts_with("%PDF-1.7\n") || !file.ends_with("%%EOF\n")) std::abort();
  return 0;
}
