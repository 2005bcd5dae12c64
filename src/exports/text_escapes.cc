/*
 * Escapes text for markup, JSON and short answers; the JSON and short-answer loops go byte by
 * byte, which keeps UTF-8 whole, since its multi-byte sequences contain no ASCII bytes.
 */
#include "exports/text_escapes.h"

#include <cstdio>

#include "worksheets/math/mathml.h"

namespace vordane {

std::string MarkupEscaped(std::string_view text) { return EscapeMarkup(text, "&apos;"); }

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (c == '\n') {
      json += "\\n";
    } else if (byte < 0x20 || byte == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", byte);
      json += code;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string ShortAnswerEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '*') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace vordane
