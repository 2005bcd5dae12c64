// The web API's query check on arbitrary parameters: it must never crash,
// it refuses or makes a sheet, and the JSON of a sheet it makes carries no
// raw markup or control character (every text in it escaped).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "web/sheet_json.h"
#include "web/sheet_request.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view query(reinterpret_cast<const char*>(data), size);
  vordane::QueryParameters parameters;
  while (!query.empty() && parameters.size() < 20) {
    const size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    const size_t equals = part.find('=');
    parameters.emplace_back(
        std::string(part.substr(0, equals)),
        equals == std::string_view::npos ? "" : std::string(part.substr(equals + 1)));
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  const vordane::CheckedWebSheet checked = vordane::CheckWebSheet(parameters, "Site");
  if (!checked.sheet) {
    Check(!checked.error.message.empty());
    return 0;
  }
  const std::string json = vordane::SheetJson(*checked.sheet);
  for (const char c : json) {
    const auto byte = static_cast<unsigned char>(c);
    Check(c != '<' && c != '>' && c != '&' && byte >= 0x20);
  }
  Check(!vordane::CanonicalQuery(*checked.sheet).empty());
  return 0;
}
