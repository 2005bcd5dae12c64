#ifndef VORDANE_SERVICES_MESSAGE_CATALOG_H_
#define VORDANE_SERVICES_MESSAGE_CATALOG_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/plural_rule.h"

namespace vordane {

// The translations of one language: a compiled GNU gettext catalogue (the
// .mo file msgfmt writes from a .po file), read from its bytes alone. It
// looks nothing up in the locale or the environment, as glibc's gettext
// does: each sheet names its own catalogue, so two sheets in two languages
// can be made at once in two threads. Once read it never changes, and any
// number of threads may look up in it at the same time.
class MessageCatalog {
 public:
  // The catalogue in `bytes` (either byte order, format revision 0 or 1),
  // or nullopt with the reason in `error`: a file that is not a catalogue,
  // offsets or lengths outside it, a malformed Plural-Forms header.
  static std::optional<MessageCatalog> Parse(std::string_view bytes, std::string& error);

  // The translation of `msgid` (in `context`, empty for none), or null
  // when the catalogue has none. The empty msgid is the header, not a
  // message.
  const std::string* Find(std::string_view context, std::string_view msgid) const;

  // The translation of `msgid` whose plural is `msgid_plural` for `n`
  // things: the form the catalogue's plural rule gives; null when the
  // catalogue has none.
  const std::string* FindPlural(std::string_view context, std::string_view msgid, uint64_t n) const;

  // A field of the header ("Language", "Plural-Forms"), empty when absent.
  std::string HeaderField(std::string_view name) const;

  const PluralRule& plural_rule() const { return plural_rule_; }
  // The number of messages (the header not counted).
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string key;  // context, U+0004 and msgid, as the catalogue keys it
    std::vector<std::string> forms;  // the translation and its plural forms
  };
  const Entry* Lookup(std::string_view context, std::string_view msgid) const;

  std::vector<Entry> entries_;  // sorted by key
  std::string header_;
  PluralRule plural_rule_;
};

}  // namespace vordane

#endif  // VORDANE_SERVICES_MESSAGE_CATALOG_H_
