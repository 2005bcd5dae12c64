// The web API's query check on arbitrary parameters: it must never crash,
// it refuses or makes a sheet, and the JSON of a sheet it makes carries no
// raw markup or control character (every text in it escaped).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/support/query_parameters.h"
#include "web/sheet_json.h"
#include "web/sheet_request.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vordane::QueryParameters parameters = vordane::testing::SplitQuery(
      std::string_view(reinterpret_cast<const char*>(data), size), 20);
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
