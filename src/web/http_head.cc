/*
 * Checks the raw bytes of a request head and decodes query strings. RequestHeadLength says where
 * the head ends, and CheckRequestHead needs exactly that many bytes: it takes the request line
 * apart, then each header, and returns at the first refusal. The parts are views into the caller's
 * bytes and are copied only into the HeadCheck, so the bytes must outlive the call but not its
 * result. No state is kept between calls, and the helpers report bad input by their return value.
 */
#include "web/http_head.h"

#include <algorithm>
#include <cctype>

namespace vordane {
namespace {

// The characters of a token (RFC 9110): a method's or a header's name.
bool IsTokenCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// An empty name is no token, so a header line such as ": x" is refused by this test too.
bool IsToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenCharacter);
}

// Gives -1 for anything but a hex digit; callers test for a negative value before they compute
// with it.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether every '%' of `text` starts an escape of two hex digits.
bool EscapesAreWellFormed(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    // Both digits must lie inside the text: in "/a%4" the '%' is at 2 and the size is 4, so 2 + 2
    // >= 4 refuses it, while "/a%41" passes.
    if (i + 2 >= text.size()) return false;
    if (HexValue(text[i + 1]) < 0 || HexValue(text[i + 2]) < 0) return false;
    i += 2;
  }
  return true;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // std::tolower is undefined for negative values, which a plain char above 0x7F may have, hence
  // the cast.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

// The name part of a Host value: "[::1]:8437" is "::1", "localhost:80" is
// "localhost". Nothing when it is not a host and an optional port.
std::optional<std::string> HostName(std::string_view host) {
  std::string_view name = host;
  std::string_view port;
  if (host.starts_with('[')) {
    const size_t close = host.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // For "[::1]:8437" the bracket closes at 4, so the name is the 3 characters from 1 and the
    // rest is ":8437".
    name = host.substr(1, close - 1);
    const std::string_view rest = host.substr(close + 1);
    if (!rest.empty()) {
      if (!rest.starts_with(':')) return std::nullopt;
      port = rest.substr(1);
    }
  } else {
    const size_t colon = host.rfind(':');
    if (colon != std::string_view::npos) {
      name = host.substr(0, colon);
      port = host.substr(colon + 1);
      // A second colon means an IPv6 address without brackets, where the port could not be told
      // from the address: "::1" is refused, "[::1]" is not.
      if (name.find(':') != std::string_view::npos) return std::nullopt;
    }
  }
  // An empty port passes, so "localhost:" is "localhost". The port is checked for its form alone,
  // as its value is dropped.
  if (name.empty() || port.size() > 5) return std::nullopt;
  for (const char c : port) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  for (const char c : name) {
    const bool allowed = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' ||
                         c == '_' || c == ':' || c == '%';
    if (!allowed) return std::nullopt;
  }
  return Lower(name);
}

// Whether a Range value asks for at most one range of bytes, in a form the
// server reads: "bytes=0-99", "bytes=100-", "bytes=-500".
bool IsOneByteRange(std::string_view range) {
  constexpr std::string_view kUnit = "bytes=";
  if (range.size() < kUnit.size() || !EqualIgnoringCase(range.substr(0, kUnit.size()), kUnit)) {
    return false;
  }
  const std::string_view ends = range.substr(kUnit.size());
  // Splitting at the first '-' also refuses lists: "0-99,200-299" leaves "99,200-299" as the last
  // part, which is not all digits.
  const size_t dash = ends.find('-');
  if (dash == std::string_view::npos) return false;
  const std::string_view first = ends.substr(0, dash);
  const std::string_view last = ends.substr(dash + 1);
  const auto digits = [](std::string_view text) {
    // 18 digits always fit an unsigned long long, so std::stoull below cannot overflow and throw.
    return text.size() <= 18 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(first) || !digits(last) || (first.empty() && last.empty())) return false;
  // The empty ends must be ruled out first, since std::stoull throws on an empty string. "99-0" is
  // refused here, "5-5" accepted.
  return first.empty() || last.empty() ||
         std::stoull(std::string(first)) <= std::stoull(std::string(last));
}

// Takes the check as filled so far, so a refusal still carries the method and target that had been
// read by then.
HeadCheck Refuse(HeadCheck check, int status, std::string message) {
  check.status = status;
  check.message = std::move(message);
  return check;
}

}  // namespace

size_t RequestHeadLength(std::string_view bytes) {
  const size_t end = bytes.find("\r\n\r\n");
  const size_t head = end == std::string_view::npos ? bytes.size() : end + 4;
  // The LF scan stops at the end of the head, so bytes after it have no influence. A bare LF
  // before that end wins: "GET / HTTP/1.1" followed by LF alone gives 15, and those 15 bytes then
  // fail the check for the closing blank line.
  for (size_t i = 0; i < head; ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return i + 1;
  }
  return end == std::string_view::npos ? 0 : head;
}

HeadCheck CheckRequestHead(std::string_view head, const ServedNames& served) {
  HeadCheck check;
  if (head.size() > kMostHeadBytes) {
    return Refuse(check, 431, "the request's line and headers are over 8 KB");
  }
  if (!head.ends_with("\r\n\r\n")) {
    return Refuse(check, 400,
                  "the request's lines must end in CR LF, and its head in a blank line");
  }
  head.remove_suffix(2);  // the blank line; each line keeps its CR LF

  // The request line.
  const size_t line_end = head.find("\r\n");
  const std::string_view line = head.substr(0, line_end);
  const size_t first_space = line.find(' ');
  const size_t last_space = line.rfind(' ');
  // One space or none cannot separate three parts. Extra spaces end up inside the target, since it
  // runs from the first space to the last, and the character check below refuses them.
  if (first_space == std::string_view::npos || first_space == last_space) {
    return Refuse(check, 400, "the request line is not METHOD PATH HTTP/1.1");
  }
  const std::string_view method = line.substr(0, first_space);
  const std::string_view target = line.substr(first_space + 1, last_space - first_space - 1);
  const std::string_view version = line.substr(last_space + 1);
  if (!IsToken(method) || target.empty()) {
    return Refuse(check, 400, "the request line is not METHOD PATH HTTP/1.1");
  }
  // Stored before the version is checked, so that refusals from here on can name the method.
  check.method = std::string(method);
  if (version != "HTTP/1.1" && version != "HTTP/1.0") {
    return Refuse(check, version.starts_with("HTTP/") ? 505 : 400,
                  "the request line is not METHOD PATH HTTP/1.1");
  }
  for (const char c : target) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F) {
      return Refuse(check, 400, "the request's path holds a character that must be escaped");
    }
  }
  // Stored only once every character is known to be visible ASCII, so a refusal's target never
  // holds a control character or a space.
  check.target = std::string(target);
  if (!target.starts_with('/')) return Refuse(check, 400, "the request's target is not a path");
  if (!EscapesAreWellFormed(target)) {
    return Refuse(check, 400, "the request's path has a malformed %-escape");
  }

  // The headers.
  int hosts = 0;
  // Kept optional to tell a missing Host, which HTTP/1.0 may leave out, from an empty one, which
  // HostName refuses.
  std::optional<std::string> host;
  std::optional<std::string_view> length;
  int ranges = 0;
  bool one_range = true;
  std::string_view rest = line_end == std::string_view::npos ? "" : head.substr(line_end + 2);
  for (int number = 1; !rest.empty(); ++number) {
    const size_t end = rest.find("\r\n");
    if (end == std::string_view::npos) return Refuse(check, 400, "a header line is not ended");
    const std::string_view header = rest.substr(0, end);
    rest.remove_prefix(end + 2);
    const std::string where = "the header line " + std::to_string(number);
    if (header.starts_with(' ') || header.starts_with('\t')) {
      return Refuse(check, 400, where + " continues the one before it (obs-fold)");
    }
    const size_t colon = header.find(':');
    if (colon == std::string_view::npos) return Refuse(check, 400, where + " has no colon");
    const std::string_view name = header.substr(0, colon);
    if (!IsToken(name)) {
      return Refuse(check, 400, where + "'s name is not a token (a blank before the colon?)");
    }
    std::string_view value = header.substr(colon + 1);
    // Lines are split at CR LF only, so a lone CR or LF would still be inside the value; it is
    // caught here. Bytes above 0x7F pass.
    for (const char c : value) {
      const auto byte = static_cast<unsigned char>(c);
      if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
        return Refuse(check, 400, where + " holds a control character");
      }
    }
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
      value.remove_prefix(1);
    }
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);

    const std::string lower = Lower(name);
    if (lower == "host") {
      ++hosts;
      host = std::string(value);
    } else if (lower == "content-length") {
      if (value.empty() ||
          !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return Refuse(check, 400, "Content-Length is not a number");
      }
      // The comparison is by text: "0" given twice passes, while "0" and "00" count as different.
      if (length && *length != value) return Refuse(check, 400, "two different Content-Lengths");
      length = value;
    } else if (lower == "transfer-encoding") {
      return Refuse(check, 413, "no request body is accepted");
    } else if (lower == "expect") {
      return Refuse(check, 417, "no request body is accepted, so nothing is expected");
    } else if (lower == "range") {
      ++ranges;
      // Only noted here, so that a body or a wrong Host is answered before a bad range is.
      one_range = one_range && IsOneByteRange(value);
    }
  }
  // Looks for a digit other than 0 instead of converting, so a number of any length is handled
  // without overflow; "000" counts as no body.
  if (length && length->find_first_not_of('0') != std::string_view::npos) {
    return Refuse(check, 413, "no request body is accepted");
  }
  if (hosts > 1) return Refuse(check, 400, "Host is given more than once");
  if (hosts == 0 && version == "HTTP/1.1") return Refuse(check, 400, "Host is missing");
  if (host) {
    const std::optional<std::string> name = HostName(*host);
    if (!name) return Refuse(check, 400, "Host is not a host name");
    // HostName returns lower case without brackets, so an IPv6 address among the served names must
    // be written as "::1" to match.
    const bool ours = std::any_of(served.names.begin(), served.names.end(),
                                  [&](const std::string& own) { return Lower(own) == *name; });
    if (!ours) {
      return Refuse(check, 421,
                    "this server does not serve the name " + *name +
                        " (vordane serve --host NAME serves it)");
    }
  }
  if (ranges > 1 || !one_range) return Refuse(check, 416, "at most one byte range is served");
  // Tested last, so a POST with a body gets 413 and one for a foreign name 421. Methods are
  // case-sensitive: "get" is refused.
  if (method != "GET" && method != "HEAD") {
    return Refuse(check, 405, "only GET and HEAD are served");
  }
  return check;
}

// Splits before decoding, so an escaped '&' or '=' stays part of its name or value. Pairs keep
// their order and repeated names are all kept: "a=1&&a" gives ("a", "1") and ("a", "").
std::optional<QueryPairs> ParseQuery(std::string_view query) {
  const auto decode = [](std::string_view text) -> std::optional<std::string> {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '+') {
        decoded += ' ';
      } else if (text[i] == '%') {
        if (i + 2 >= text.size() || HexValue(text[i + 1]) < 0 || HexValue(text[i + 2]) < 0) {
          return std::nullopt;
        }
        // "%3D" is 3 * 16 + 13 = 61, which is '='.
        decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
        i += 2;
      } else {
        decoded += text[i];
      }
    }
    return decoded;
  };
  QueryPairs pairs;
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    // The part and its '&' are taken off before the part is looked at, so skipping an empty part
    // still moves the loop on.
    query.remove_prefix(amp == std::string_view::npos ? query.size() : amp + 1);
    if (part.empty()) continue;
    const size_t equals = part.find('=');
    const std::optional<std::string> name = decode(part.substr(0, equals));
    const std::optional<std::string> value =
        decode(equals == std::string_view::npos ? "" : part.substr(equals + 1));
    if (!name || !value) return std::nullopt;
    pairs.emplace_back(*name, *value);
  }
  return pairs;
}

// Never null. A status added to CheckRequestHead needs its case here, or it is answered as
// "Error".
const char* StatusReason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 413:
      return "Content Too Large";
    case 416:
      return "Range Not Satisfiable";
    case 417:
      return "Expectation Failed";
    case 421:
      return "Misdirected Request";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    case 505:
      return "HTTP Version Not Supported";
    default:
      return "Error";
  }
}

}  // namespace vordane
