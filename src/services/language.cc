#include "services/language.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace vordane {
namespace {

constexpr char kContextEnd = '\x04';

// The language's ways with numbers, as its catalogue states them. Each is a
// message whose English is English's own way, so a catalogue is all a new
// language needs.
// TRANSLATORS: the decimal mark of numbers on a sheet ("." or ",").
constexpr Message kDecimalMark = NC_("decimal mark", ".");
// TRANSLATORS: what separates groups of three digits in long numbers on a
// sheet (a narrow no-break space, U+202F, in French), or "none".
constexpr Message kGroupSeparator = NC_("digit group separator", "none");
// TRANSLATORS: the fewest digits a whole or decimal part must have for its
// digits to be grouped: 4 groups 1 234 and 3,141 6; 5 groups only 12 345.
constexpr Message kGroupFrom = NC_("fewest digits grouped", "5");
// TRANSLATORS: between the numbers of a point (2, 3) or an interval
// [2, 3) when the decimal mark is a point.
constexpr Message kListWithPoint = NC_("list separator with a decimal point", ", ");
// TRANSLATORS: between the numbers of a point or an interval when the
// decimal mark is a comma: (2,5; 3).
constexpr Message kListWithComma = NC_("list separator with a decimal comma", "; ");
// TRANSLATORS: the bracket of an interval's open lower end: ( as in (2, 5],
// or ] as in ]2 ; 5].
constexpr Message kOpenLower = NC_("interval open at its lower end", "(");
// TRANSLATORS: the bracket of an interval's open upper end: ) as in [2, 5),
// or [ as in [2 ; 5[.
constexpr Message kOpenUpper = NC_("interval open at its upper end", ")");

// TRANSLATORS: the name of this language, in it ("Español", "Français"):
// the web page offers the language by it.
constexpr Message kLanguageName = NC_("language name", "English");

// The pieces of `pattern` filled from `arguments`.
template <typename Arguments>
std::string Fill(std::string_view pattern, const Arguments& arguments) {
  std::string text;
  text.reserve(pattern.size() + 16);
  for (const MessagePiece& piece : SplitDirectives(pattern)) {
    if (piece.argument >= 0 && static_cast<size_t>(piece.argument) < arguments.size()) {
      text += *(arguments.begin() + piece.argument);
    } else {
      text += piece.text;
    }
  }
  return text;
}

}  // namespace

std::vector<MessagePiece> SplitDirectives(std::string_view pattern) {
  std::vector<MessagePiece> pieces;
  const auto literal = [&](std::string_view text) {
    if (pieces.empty() || pieces.back().argument >= 0) pieces.push_back({"", -1});
    pieces.back().text += text;
  };
  int next = 0;
  size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      literal(pattern.substr(i, 1));
      ++i;
      continue;
    }
    if (pattern[i + 1] == '%') {
      literal("%");
      i += 2;
      continue;
    }
    // %N$s: the N-th argument; %s the one after the last taken.
    size_t at = i + 1;
    int position = 0;
    while (at < pattern.size() && pattern[at] >= '0' && pattern[at] <= '9' && position < 1000) {
      position = position * 10 + (pattern[at] - '0');
      ++at;
    }
    int index = next;
    if (position > 0 && at < pattern.size() && pattern[at] == '$') {
      index = position - 1;
      ++at;
    } else if (at != i + 1) {
      at = pattern.size();  // not a directive of ours
    }
    if (at < pattern.size() && (pattern[at] == 's' || pattern[at] == 'd')) {
      pieces.push_back({std::string(pattern.substr(i, at + 1 - i)), index});
      next = index + 1;
      i = at + 1;
      continue;
    }
    literal("%");
    ++i;
  }
  return pieces;
}

std::string FillDirectives(std::string_view pattern,
                           std::initializer_list<std::string_view> arguments) {
  return Fill(pattern, arguments);
}

std::string FillDirectives(std::string_view pattern, const std::vector<std::string>& arguments) {
  return Fill(pattern, arguments);
}

std::string_view DecimalMarkName(DecimalMark mark) {
  return mark == DecimalMark::kComma ? "comma" : "point";
}

std::optional<DecimalMark> DecimalMarkNamed(std::string_view name) {
  for (const DecimalMark mark : {DecimalMark::kPoint, DecimalMark::kComma}) {
    if (DecimalMarkName(mark) == name) return mark;
  }
  return std::nullopt;
}

std::string MessageKey(Message message) {
  if (message.context == nullptr) return message.msgid;
  return std::string(message.context) + kContextEnd + message.msgid;
}

Language::Language(std::string code, const MessageCatalog* catalog, std::optional<DecimalMark> mark)
    : code_(std::move(code)), catalog_(catalog) {
  const std::string group = Text(kGroupSeparator);
  const std::string from = Text(kGroupFrom);
  std::string own_mark = Text(kDecimalMark);
  if (mark) own_mark = *mark == DecimalMark::kComma ? "," : ".";
  numbers_.decimal_mark = own_mark;
  numbers_.group_separator = group == "none" ? "" : group;
  // A language that groups with the mark asked for instead (a point in
  // German, asked for a decimal point) groups with a narrow space.
  if (numbers_.group_separator == numbers_.decimal_mark) numbers_.group_separator = "\u202f";
  numbers_.group_from = 5;
  if (!from.empty() && from.size() <= 2 &&
      from.find_first_not_of("0123456789") == std::string::npos) {
    numbers_.group_from = std::max(2, std::stoi(from));
  }
  numbers_.list_separator = Text(own_mark == "," ? kListWithComma : kListWithPoint);
  numbers_.open_lower = Text(kOpenLower);
  numbers_.open_upper = Text(kOpenUpper);
}

std::string Language::name() const { return Text(kLanguageName); }

const Language& Language::English() {
  static const Language english;
  return english;
}

std::string Language::Translated(const char* context, const char* msgid) const {
  if (catalog_ != nullptr) {
    const std::string* found =
        catalog_->Find(context == nullptr ? std::string_view() : context, msgid);
    if (found != nullptr) return *found;
  }
  return msgid;
}

std::string Language::Text(Message message) const {
  return Translated(message.context, message.msgid);
}

std::string Language::Text(std::string_view key) const {
  const size_t end = key.find(kContextEnd);
  const std::string_view context = end == std::string_view::npos ? "" : key.substr(0, end);
  const std::string_view msgid = end == std::string_view::npos ? key : key.substr(end + 1);
  if (catalog_ != nullptr) {
    if (const std::string* found = catalog_->Find(context, msgid)) return *found;
  }
  return std::string(msgid);
}

std::string Language::Format(Message message,
                             std::initializer_list<std::string_view> arguments) const {
  return FillDirectives(Text(message), arguments);
}

std::string Language::Plural(Message message, uint64_t n,
                             std::initializer_list<std::string_view> arguments) const {
  const char* english = n == 1 || message.plural == nullptr ? message.msgid : message.plural;
  const std::string* found =
      catalog_ == nullptr ? nullptr
                          : catalog_->FindPlural(message.context == nullptr ? "" : message.context,
                                                 message.msgid, n);
  return FillDirectives(found != nullptr ? std::string_view(*found) : english, arguments);
}

std::string Language::Grouped(std::string_view digits, bool from_the_left) const {
  if (numbers_.group_separator.empty() ||
      digits.size() < static_cast<size_t>(numbers_.group_from)) {
    return std::string(digits);
  }
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    // Whole parts are grouped from the decimal mark leftwards, decimal
    // parts from it rightwards.
    const size_t counted = from_the_left ? i : digits.size() - i;
    if (i > 0 && counted % 3 == 0) text += numbers_.group_separator;
    text += digits[i];
  }
  return text;
}

std::string Language::Digits(uint64_t magnitude) const {
  return Grouped(std::to_string(magnitude), false);
}

std::string Language::Decimal(std::string_view whole, std::string_view decimals) const {
  std::string text = Grouped(whole, false);
  if (!decimals.empty()) text += numbers_.decimal_mark + Grouped(decimals, true);
  return text;
}

}  // namespace vordane
