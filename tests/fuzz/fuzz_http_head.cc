// The web server's check of a request head and its reading of the query,
// on any bytes: it never fails; what it lets through is a GET or HEAD of a
// path of visible ASCII, within 8 KB, for one of the server's names; and a
// query it reads gives the same parameters again once they are encoded.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "web/http_head.h"
#include "web/sheet_request.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vordane;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t length = RequestHeadLength(bytes);
  Check(length <= bytes.size());
  const std::string_view head = length > 0 ? bytes.substr(0, length) : bytes;
  ServedNames served;
  served.names = {"localhost", "127.0.0.1", "school.example"};
  const HeadCheck check = CheckRequestHead(head, served);
  if (check.status != 0) {
    Check(check.status >= 400 && check.status <= 505 && !check.message.empty());
    return 0;
  }
  Check(head.size() <= kMostHeadBytes && head.ends_with("\r\n\r\n"));
  Check(check.method == "GET" || check.method == "HEAD");
  Check(check.target.starts_with('/'));
  for (const char c : check.target) {
    const auto byte = static_cast<unsigned char>(c);
    Check(byte > 0x20 && byte < 0x7F);
  }
  const size_t question = check.target.find('?');
  if (question == std::string::npos) return 0;
  const std::optional<QueryPairs> pairs =
      ParseQuery(std::string_view(check.target).substr(question + 1));
  if (!pairs) return 0;
  std::string again;
  for (const auto& [name, value] : *pairs) {
    again += (again.empty() ? "" : "&") + PercentEncode(name) + "=" + PercentEncode(value);
  }
  const std::optional<QueryPairs> reread = ParseQuery(again);
  Check(reread.has_value());
  // Empty names of parameters without a value are dropped on the way: the
  // rest comes back the same.
  QueryPairs kept;
  for (const auto& pair : *pairs) {
    if (!pair.first.empty() || !pair.second.empty()) kept.push_back(pair);
  }
  QueryPairs kept_again;
  for (const auto& pair : *reread) {
    if (!pair.first.empty() || !pair.second.empty()) kept_again.push_back(pair);
  }
  Check(kept == kept_again);
  return 0;
}
