/*
 * Cuts a printer byte stream into lines at CR LF, groups the lines into pages at form feeds, and
 * reads or builds single lines by column. PrintedPages works on what PrintedLines returns, so a
 * lone CR or LF stays inside a line's text there; EveryLineEndsWithCrLf is the separate check for
 * such bytes. The functions share no state.
 */
#include "tests/support/printed_stream.h"

#include <algorithm>
#include <utility>

namespace vordane::testing {

std::vector<std::string> PrintedLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    // Text after the last CR LF still counts as a line; a stream that ends with CR LF gets no
    // empty line added.
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

bool EveryLineEndsWithCrLf(std::string_view bytes) {
  if (bytes.empty()) return true;
  if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n") return false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) return false;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  }
  return true;
}

std::vector<std::vector<std::string>> PrintedPages(std::string_view bytes) {
  std::vector<std::vector<std::string>> pages(1);
  for (const std::string& line : PrintedLines(bytes)) {
    if (line == "\f") {
      pages.emplace_back(1, std::string());
    } else {
      pages.back().push_back(line);
    }
  }
  return pages;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string Columns(const std::string& line, int column, int last) {
  if (static_cast<int>(line.size()) < column) return "";
  return line.substr(static_cast<size_t>(column - 1), static_cast<size_t>(last - column + 1));
}

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Trim(std::string text) {
  text = TrimRight(std::move(text));
  // For a text of blanks only the search gives npos; min turns that into the size, where substr
  // returns an empty text instead of throwing.
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string Placed(std::initializer_list<std::pair<int, std::string>> items) {
  std::string line;
  for (const auto& [column, text] : items) {
    // resize also shortens: items must come in rising column order, and a text that runs past the
    // next item's column loses its tail.
    line.resize(static_cast<size_t>(column - 1), ' ');
    line += text;
  }
  return line;
}

}  // namespace vordane::testing
