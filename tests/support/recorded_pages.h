#ifndef VORDANE_TESTS_SUPPORT_RECORDED_PAGES_H_
#define VORDANE_TESTS_SUPPORT_RECORDED_PAGES_H_

// Printed streams and files recorded by digest also keep a digest of each
// page (a form feed ends a page), so that a test whose digest fails can
// show the first page that differs as text, not only two digests.

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "services/cp437.h"
#include "tests/support/sha256.h"

namespace vordane::testing {

// The pages of `bytes`, each with the form feed that ends it; the bytes
// after the last form feed are a last page of their own.
inline std::vector<std::string> SplitPages(std::string_view bytes) {
  std::vector<std::string> pages;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\f') {
      pages.emplace_back(bytes.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  if (start < bytes.size()) pages.emplace_back(bytes.substr(start));
  return pages;
}

// The first 16 hex digits of each page's SHA-256, separated by spaces.
inline std::string PageDigests(std::string_view bytes) {
  std::string digests;
  for (const std::string& page : SplitPages(bytes)) {
    if (!digests.empty()) digests += ' ';
    digests += Sha256Hex(page).substr(0, 16);
  }
  return digests;
}

// A page as a reader sees it: CP437 as UTF-8 (`cp437`), control codes but
// line ends written out ("\x1b").
inline std::string PageText(std::string_view page, bool cp437) {
  std::string text;
  for (const char c : page) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\n' && c != '\r') {
      static constexpr char kHex[] = "0123456789abcdef";
      text += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
    } else if (c != '\r') {
      text += cp437 && byte >= 0x80 ? Cp437ToUtf8(std::string_view(&c, 1)) : std::string(1, c);
    }
  }
  return text;
}

// What differs between `bytes` and the page digests recorded for them: the
// first page that differs, as text, or a page too many or too few.
inline std::string FirstDifferingPage(std::string_view bytes, const std::string& recorded,
                                      bool cp437) {
  std::istringstream digests(recorded);
  std::vector<std::string> expected;
  for (std::string digest; digests >> digest;) expected.push_back(digest);
  const std::vector<std::string> pages = SplitPages(bytes);
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i < expected.size() && Sha256Hex(pages[i]).substr(0, 16) == expected[i]) continue;
    const std::string which = "page " + std::to_string(i + 1) + " of " +
                              std::to_string(pages.size()) + " (" +
                              std::to_string(expected.size()) + " recorded)";
    return (i < expected.size() ? which + " differs from the recorded one; it now reads:\n"
                                : which + " is one more than recorded; it reads:\n") +
           PageText(pages[i], cp437);
  }
  if (pages.size() < expected.size()) {
    return "page " + std::to_string(pages.size() + 1) + " and after are missing (" +
           std::to_string(expected.size()) + " recorded)";
  }
  return "every page is the recorded one";
}

// A file of page digests: one line per record, "NAME DIGEST DIGEST ...".
inline std::map<std::string, std::string> ReadPageDigests(const std::string& path) {
  std::map<std::string, std::string> records;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    const size_t space = line.find(' ');
    if (line.empty() || line.starts_with('#')) continue;
    records[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
  }
  return records;
}

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_RECORDED_PAGES_H_
