#ifndef VORDANE_EXPORTS_TEXT_ESCAPES_H_
#define VORDANE_EXPORTS_TEXT_ESCAPES_H_

#include <string>
#include <string_view>

namespace vordane {

// `text` safe inside HTML or XML text and attribute values: & < > " and '
// as character references.
std::string MarkupEscaped(std::string_view text);

// `text` as a JSON string literal with its quotes; UTF-8 is kept as it is,
// control characters are written as \u00XX.
std::string JsonString(std::string_view text);

// An accepted answer of a Moodle short-answer question: its * (which
// Moodle reads as "any text") as \*, a literal asterisk.
std::string ShortAnswerEscaped(const std::string& text);

}  // namespace vordane

#endif  // VORDANE_EXPORTS_TEXT_ESCAPES_H_
