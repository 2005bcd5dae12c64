// The site file reader on arbitrary bytes: it must never crash, and what it
// gives must keep the entry rules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/site_file.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

bool IsAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string site_line = vordane::SiteLineFromBytes(bytes);
  const std::string site_heading = vordane::SiteHeadingOf(site_line);

  // A character is never more than one byte of the file.
  Check(site_line.size() <= size);
  Check(site_heading == (site_line.size() > 8 ? site_line.substr(8) : std::string()));

  // Everything from code 26 on is not read.
  const size_t end = bytes.find(vordane::kEndOfFileMarker);
  if (end != std::string_view::npos) {
    Check(vordane::SiteLineFromBytes(bytes.substr(0, end)) == site_line);
  }

  // In plain ASCII without quotes the last entry is one unquoted entry: no
  // line feed, no delimiter, no blank or tab at its start, no blank at its end.
  const std::string_view read = bytes.substr(0, end);
  if (IsAscii(read) && read.find('"') == std::string_view::npos) {
    Check(site_line.find_first_of(",\r\n") == std::string::npos);
    Check(site_line.find(vordane::kEndOfFileMarker) == std::string::npos);
    if (!site_line.empty()) {
      Check(site_line.front() != ' ' && site_line.front() != '\t');
      Check(site_line.back() != ' ');
    }
    // Blanks and tabs alone after the last comma or line end are no entry.
    if (read.ends_with(',') || (read.ends_with('\r') && !read.ends_with("\n\r"))) {
      Check(vordane::SiteLineFromBytes(std::string(read) + " \t ") == site_line);
    }
    // A line appended after a line end is the new last entry (unless a line
    // feed comes first: LF CR is dropped whole).
    if (read.ends_with('\n')) return 0;
    const std::string longer = std::string(read) + "\r\nHCMS0417Hill";
    Check(vordane::SiteLineFromBytes(longer) == "HCMS0417Hill");
  }
  return 0;
}
