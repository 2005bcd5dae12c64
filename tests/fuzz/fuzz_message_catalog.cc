// Feeds arbitrary bytes to the catalogue reader as a compiled catalogue
// (.mo), and, when they read as one, looks its messages up as a sheet does:
// whatever the bytes, the reader must not crash, read outside them or hang,
// and a catalogue it reads must give the same words for every lookup. The
// first byte, when the rest is no catalogue, is instead the start of a
// Plural-Forms header to read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/language.h"
#include "services/message_catalog.h"
#include "services/plural_rule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto catalog = vordane::MessageCatalog::Parse(bytes, error);
  if (!catalog) {
    if (error.empty()) std::abort();
    const auto rule = vordane::PluralRule::Parse(bytes, error);
    if (rule) {
      for (const uint64_t n : {0ull, 1ull, 2ull, 5ull, 11ull, 101ull, ~0ull}) {
        const int form = rule->FormOf(n);
        if (form < 0 || form >= rule->count()) std::abort();
      }
    }
    return 0;
  }
  const vordane::Language language("xx", &*catalog);
  for (const vordane::Message message :
       {N_("Name"), NC_("decimal mark", "."), NP_("%d problem", "%d problems")}) {
    const std::string once = language.Plural(message, 3, {"3"});
    if (once != language.Plural(message, 3, {"3"})) std::abort();
  }
  (void)language.Decimal("1234567", "891011");
  (void)catalog->HeaderField("Plural-Forms");
  return 0;
}
