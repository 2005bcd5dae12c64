#ifndef VORDANE_SERVICES_CP437_H_
#define VORDANE_SERVICES_CP437_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vordane {

// The code-page-437 characters the program draws by number.
inline constexpr uint8_t kHorizontalLine = 196;
inline constexpr uint8_t kLowerHalfBlock = 220;
inline constexpr uint8_t kUpperHalfBlock = 223;
inline constexpr uint8_t kSuperscriptTwo = 253;

// The Unicode code point of the PC glyph of a CP437 code. Codes 1-31 and 127
// are the PC's pictures (smileys, arrows, the house), not control characters;
// code 0 is a blank.
char32_t Cp437ToUnicode(uint8_t code);

// The CP437 code whose glyph is `code_point`, if there is one. Blank maps to
// 32 (never to 0 or 255).
std::optional<uint8_t> UnicodeToCp437(char32_t code_point);

// A plain ASCII stand-in for a glyph, for terminals that cannot show it.
char Cp437ToAscii(uint8_t code);

// CP437 bytes as UTF-8 text, glyph by glyph.
std::string Cp437ToUtf8(std::string_view cp437);

// Whether `bytes` is well-formed UTF-8 with at least one character beyond
// ASCII: the sign of a text saved by a modern editor (plain ASCII reads the
// same either way).
bool IsUtf8BeyondAscii(std::string_view bytes);

// UTF-8 text as CP437: each character as its CP437 code, "?" where CP437
// has none; a byte that is not part of a UTF-8 character as it stands.
std::string Utf8ToCp437(std::string_view utf8);

// A text that may be UTF-8 (with characters beyond ASCII) or CP437, as CP437.
std::string TextToCp437(std::string_view bytes);
// The same text as UTF-8, every character kept: UTF-8 as it stands, CP437
// glyph by glyph.
std::string TextToUtf8(std::string_view bytes);

// CP437 text from outside the program (a heading) as it may go to paper:
// every control code (0-31 and 127), which a printer would obey rather than
// print, becomes "?". The screen draws such codes as their glyphs instead.
std::string PrintableOnPaper(std::string_view cp437);

// One character of UTF-8 text: its code point and its length in bytes.
struct Utf8Char {
  char32_t code_point;
  size_t length;
};

// The well-formed UTF-8 sequence at the start of `text`, if there is one:
// no overlong forms, no surrogates, nothing beyond U+10FFFF.
std::optional<Utf8Char> DecodeUtf8(std::string_view text);

// Appends the UTF-8 form of one code point.
void AppendUtf8(char32_t code_point, std::string& out);

}  // namespace vordane

#endif  // VORDANE_SERVICES_CP437_H_
