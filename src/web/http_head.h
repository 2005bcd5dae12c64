#ifndef VORDANE_WEB_HTTP_HEAD_H_
#define VORDANE_WEB_HTTP_HEAD_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vordane {

// The longest request head the server reads: the request line, the
// headers and the blank line after them.
inline constexpr size_t kMostHeadBytes = 8192;

// The length of the request head at the start of `bytes` (through the blank
// line that ends it, CR LF CR LF), or 0 while it has not all come. A line
// ended by LF alone ends it where it stands (CheckRequestHead refuses it),
// rather than leaving the client waiting for a blank line it never sends.
size_t RequestHeadLength(std::string_view bytes);

// The names a request's Host may give (compared without regard to case,
// without its port): the server's own addresses and names.
struct ServedNames {
  std::vector<std::string> names;  // "127.0.0.1", "localhost", "school.example"
};

// A request head read as HTTP/1.1 says, and more strictly than it allows, so
// that what the server answers is what the client meant and nothing slips
// past the checks (request smuggling, header tricks, DNS rebinding):
// - the request line is METHOD SP TARGET SP HTTP/1.1 (or HTTP/1.0), single
//   spaces, the target a path ("/...") of visible ASCII with well-formed
//   %XX escapes;
// - every header is NAME ":" VALUE with a token for the name (no blank
//   before the colon), no control character in the value but tab, no
//   continuation line (obs-fold), CR LF after each line;
// - exactly one Host (HTTP/1.1; at most one for 1.0), naming one of
//   `served` (with any port): else 421;
// - no body: a Content-Length other than 0, a Transfer-Encoding or an
//   Expect is refused (413; 417 for Expect), two different Content-Lengths
//   are malformed;
// - at most one byte range (Range: bytes=A-B, A-, -B), else 416;
// - GET and HEAD only (405 for other methods).
struct HeadCheck {
  int status = 0;       // 0: may be served; else the answer (400, 405, ...)
  std::string message;  // for the answer: "the header line 3 has no colon"
  std::string method;   // as far as it was read
  std::string target;
};
HeadCheck CheckRequestHead(std::string_view head, const ServedNames& served);

// The parameters of a query ("kind=linear&heading=E%3Dmc2"): split at each
// '&' and at the first '=' of each part ("heading=E=mc2" is E=mc2), '+' and
// %XX decoded. An empty part is skipped; a part without '=' has an empty
// value. Nothing when an escape is malformed.
using QueryPairs = std::vector<std::pair<std::string, std::string>>;
std::optional<QueryPairs> ParseQuery(std::string_view query);

// The reason phrase of a status the server answers with ("Bad Request").
const char* StatusReason(int status);

}  // namespace vordane

#endif  // VORDANE_WEB_HTTP_HEAD_H_
