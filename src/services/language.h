#ifndef VORDANE_SERVICES_LANGUAGE_H_
#define VORDANE_SERVICES_LANGUAGE_H_

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/message_catalog.h"

namespace vordane {

// The language a sheet is written in: its words, looked up in the
// language's catalogue (po/LANG.po, compiled), and how it writes numbers.
// The words of a sheet are written in English in the sources, each one a
// message of the catalogues (its msgid) marked by one of the markers
// below, which xgettext finds (po/vordane.pot is made from them). The
// problems of a sheet never depend on its language: only its words and
// the look of its numbers do.

// A message of the catalogues: its English text (the msgid), the context
// that tells it from the same words in another use, and its plural for
// the messages that count something. Write them with the markers.
struct Message {
  const char* context = nullptr;  // null: none
  const char* msgid = "";         // "": no words
  const char* plural = nullptr;   // null: the message has no plural

  bool empty() const { return *msgid == '\0'; }
};

// The markers: N_("no solution"), NC_("interval", "(") for a message with
// a context, NP_("%d problem", "%d problems") for one that counts. xgettext
// is run with --keyword=N_ --keyword=NC_:1c,2 --keyword=NP_:1,2.
#define N_(msgid) (::vordane::Message{nullptr, msgid, nullptr})
#define NC_(context, msgid) (::vordane::Message{context, msgid, nullptr})
#define NP_(msgid, plural) (::vordane::Message{nullptr, msgid, plural})

// The decimal mark a sheet is asked for (--decimal-mark), in place of its
// language's own.
enum class DecimalMark { kPoint, kComma };

// "point" and "comma", as --decimal-mark names them.
std::string_view DecimalMarkName(DecimalMark mark);
std::optional<DecimalMark> DecimalMarkNamed(std::string_view name);

// How a language writes the numbers of a sheet.
struct NumberStyle {
  std::string decimal_mark = ".";
  // Between groups of three digits, counted from the decimal mark, in a
  // part (whole or decimal) of at least `group_from` digits; empty: never.
  std::string group_separator;
  int group_from = 5;
  // Between the numbers of a point, a pair or an interval: ", ", or "; "
  // where the decimal mark is a comma.
  std::string list_separator = ", ";
  // The brackets of an interval's open ends: "(" and ")" in English,
  // "]" and "[" in French.
  std::string open_lower = "(";
  std::string open_upper = ")";

  bool operator==(const NumberStyle&) const = default;
};

class Language {
 public:
  // English, the language of the sources.
  Language() = default;
  // The language `code` ("es", a BCP 47 tag) with the words of `catalog`,
  // which must outlive it (null: English); `mark`, when given, in place of
  // the language's own decimal mark.
  Language(std::string code, const MessageCatalog* catalog,
           std::optional<DecimalMark> mark = std::nullopt);

  static const Language& English();

  // "en", "es", "fr": the PDF's /Lang and the web page's lang.
  const std::string& code() const { return code_; }
  // Its name in itself: "English", "Español", "Français".
  std::string name() const;
  // Whether its words are the sources' own (no catalogue).
  bool english() const { return catalog_ == nullptr; }
  // Whether it writes as the classic page does: English words, numbers
  // with a decimal point.
  bool classic() const { return english() && numbers_.decimal_mark == "."; }

  // The message in this language: its translation, else its English.
  std::string Text(Message message) const;
  // A message held as its msgid (and context, joined by U+0004), as the
  // problem model keeps words.
  std::string Text(std::string_view key) const;
  // The message with its directives (%s, %d and %N$s, %N$d for the N-th
  // argument, %% for %) replaced by `arguments`, which the caller has
  // written out (numbers included), in the order the translation puts them.
  std::string Format(Message message, std::initializer_list<std::string_view> arguments) const;
  // The same for a message that counts `n` things: the plural form `n`
  // takes in this language.
  std::string Plural(Message message, uint64_t n,
                     std::initializer_list<std::string_view> arguments) const;

  const NumberStyle& numbers() const { return numbers_; }
  // A whole number's digits as the language groups them: "12345" in
  // English, "12 345" in French (a narrow no-break space).
  std::string Digits(uint64_t magnitude) const;
  // A decimal's digits: the whole part and the decimal part, each grouped,
  // about the decimal mark: "0.25", "3,141 6".
  std::string Decimal(std::string_view whole, std::string_view decimals) const;

 private:
  std::string Translated(const char* context, const char* msgid) const;
  std::string Grouped(std::string_view digits, bool from_the_left) const;

  std::string code_ = "en";
  const MessageCatalog* catalog_ = nullptr;
  NumberStyle numbers_;
};

// A piece of a message: text as it stands (`argument` −1), or a directive
// standing for argument `argument` (from 0), `text` being the directive.
struct MessagePiece {
  std::string text;
  int argument = -1;
};
// The pieces of `pattern` in order: literal text (%% read as %) and its
// directives (%s, %d, %N$s, %N$d); anything else is text.
std::vector<MessagePiece> SplitDirectives(std::string_view pattern);

// `pattern` with its directives replaced by `arguments`, as
// Language::Format: %s and %d take the next argument, %N$s and %N$d the
// N-th (from 1), %% is %. A directive with no argument is written as it
// stands.
std::string FillDirectives(std::string_view pattern,
                           std::initializer_list<std::string_view> arguments);
std::string FillDirectives(std::string_view pattern, const std::vector<std::string>& arguments);

// The key of a message in the problem model: its msgid, after its context
// and U+0004 when it has one.
std::string MessageKey(Message message);

}  // namespace vordane

#endif  // VORDANE_SERVICES_LANGUAGE_H_
