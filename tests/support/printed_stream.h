#ifndef VORDANE_TESTS_SUPPORT_PRINTED_STREAM_H_
#define VORDANE_TESTS_SUPPORT_PRINTED_STREAM_H_

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vordane::testing {

// A printer byte stream cut into its lines (each ended by CR LF in the
// stream; the line texts exclude it).
std::vector<std::string> PrintedLines(std::string_view bytes);

// Whether every line of the stream ends with CR LF (and nothing follows the
// last one).
bool EveryLineEndsWithCrLf(std::string_view bytes);

// The stream's lines cut into pages as paper would show them: a line that
// holds only a form feed ends its page, and its own line end makes the first
// line of the next page an empty one.
std::vector<std::vector<std::string>> PrintedPages(std::string_view bytes);

// The lines joined with '\n', each followed by '\n'.
std::string JoinLines(const std::vector<std::string>& lines);

// The text of a line from `column` (1-based) to the end, or to `last`.
std::string Columns(const std::string& line, int column, int last = 1000);

// `text` without its trailing blanks; without its leading ones too.
std::string TrimRight(std::string text);
std::string Trim(std::string text);

// A printed line as it should read: each text placed at its column
// (1-based), blanks between.
std::string Placed(std::initializer_list<std::pair<int, std::string>> items);

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_PRINTED_STREAM_H_
