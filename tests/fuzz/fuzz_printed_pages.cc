// The page reader on any byte stream: it never fails, every page is a full
// sheet, feeding the stream in two pieces or page by page gives the same
// pages as feeding it whole, and the last page always has something printed on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/printed_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vordane;
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  const std::vector<PrintedPage> whole = ReadPrintedPages(stream);

  PageReader reader;
  const size_t cut = size == 0 ? 0 : data[0] % (size + 1);
  reader.Feed(stream.substr(0, cut));
  std::vector<PrintedPage> pieces = reader.TakeFinishedPages();
  reader.Feed(stream.substr(cut));
  for (PrintedPage& page : reader.TakeFinishedPages()) pieces.push_back(std::move(page));
  for (PrintedPage& page : reader.Finish()) pieces.push_back(std::move(page));

  if (pieces != whole) std::abort();

  // Page by page, as render reads a long stream, gives the same pages.
  PageReader paged;
  std::vector<PrintedPage> taken;
  FeedPageByPage(paged, stream, [&](const PrintedPage& page) { taken.push_back(page); });
  for (PrintedPage& page : paged.Finish()) taken.push_back(std::move(page));
  if (taken != whole) std::abort();
  if (!whole.empty() && whole.back().IsBlank()) std::abort();
  for (const PrintedPage& page : whole) {
    if (page.lines.size() != static_cast<size_t>(kPageLines)) std::abort();
    for (const std::string& line : page.lines) {
      if (line.size() != static_cast<size_t>(kPageColumns)) std::abort();
      for (char c : line) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127) std::abort();
      }
    }
  }
  PagesToText(whole);
  return 0;
}
