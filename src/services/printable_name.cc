/*
 * Rewrites text for display by decoding it one UTF-8 character at a time, copying ordinary
 * characters unchanged and spelling out the rest as backslash escapes.
 */
#include "services/printable_name.h"

#include <cstdio>
#include <optional>

#include "services/cp437.h"

namespace vordane {
namespace {

// Characters a terminal acts on, or that reorder what follows them on the
// line, rather than showing a glyph.
bool IsActedOn(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x200E || code == 0x200F ||
         (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

std::string PrintableName(std::string_view name) {
  std::string printable;
  printable.reserve(name.size());
  while (!name.empty()) {
    const std::optional<Utf8Char> character = DecodeUtf8(name);
    char escaped[16];
    if (!character) {
      // Without the cast to unsigned char, a negative char would be sign-extended and print as
      // more than two digits. Only this one byte is dropped, so decoding resumes at the next.
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(name[0]));
      printable += escaped;
      name.remove_prefix(1);
      continue;
    }
    const char32_t code = character->code_point;
    if (!IsActedOn(code)) {
      printable += name.substr(0, character->length);
    } else if (code == '\n') {
      printable += "\\n";
    } else if (code == '\r') {
      printable += "\\r";
    } else if (code == '\t') {
      printable += "\\t";
    } else if (code < 0x80) {
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(code));
      printable += escaped;
    } else {
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(code));
      printable += escaped;
    }
    name.remove_prefix(character->length);
  }
  return printable;
}

}  // namespace vordane
