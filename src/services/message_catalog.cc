/*
 * Turns the bytes of a compiled catalogue into a sorted table of keys and translated forms, then
 * answers lookups from it. Parse checks the header, reads the originals and translations in pairs
 * through a bounds-checked Reader, and copies them, so the catalogue keeps no view of the input.
 * The sort has to come before any lookup, and the plural rule after the loop, since its text comes
 * from the header entry met there. Find and FindPlural both go through Lookup and return pointers
 * into the catalogue's own entries.
 */
#include "services/message_catalog.h"

#include <algorithm>

namespace vordane {
namespace {

// The file's first word, in the byte order it was written in.
constexpr uint32_t kMagic = 0x950412de;
// What Word gives for the magic number of a big-endian file while `swapped` is still false.
constexpr uint32_t kSwappedMagic = 0xde120495;
// The offsets of the header's words.
constexpr size_t kRevisionAt = 4;
constexpr size_t kCountAt = 8;
constexpr size_t kOriginalsAt = 12;
constexpr size_t kTranslationsAt = 16;
constexpr size_t kHeaderSize = 28;
// Between a context and its msgid in a key, and between the plural forms.
constexpr char kContextEnd = '\x04';

// Holds only a view, so the bytes must outlive it. Reads outside them give nullopt.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool swapped = false;

  std::optional<uint32_t> Word(size_t at) const {
    // Compares by subtraction, which the first test keeps from wrapping: in 28 bytes, `at` 24
    // leaves 4 and passes, 25 leaves 3 and fails.
    if (at > bytes_.size() || bytes_.size() - at < 4) return std::nullopt;
    // Through uint8_t first: where char is signed, a byte such as 0xde would otherwise widen with
    // its high bits set and spoil the OR.
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at + i])); };
    // The catalogue's own byte order, read as written: little-endian
    // unless the magic number came out swapped.
    return swapped ? byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3)
                   : byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
  }

  // String `index` of the table at `table`: its length and offset words.
  std::optional<std::string_view> String(size_t table, size_t index) const {
    const size_t at = table + index * 8;
    const std::optional<uint32_t> length = Word(at);
    const std::optional<uint32_t> offset = Word(at + 4);
    if (!length || !offset || *offset > bytes_.size() || bytes_.size() - *offset < *length) {
      return std::nullopt;
    }
    return bytes_.substr(*offset, *length);
  }

 private:
  std::string_view bytes_;
};

// Gives at least one part, even for empty text, which is why Find may call front() on an entry's
// forms unchecked.
std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> parts;
  for (;;) {
    const size_t end = text.find('\0');
    parts.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

std::string Key(std::string_view context, std::string_view msgid) {
  if (context.empty()) return std::string(msgid);
  std::string key(context);
  key += kContextEnd;
  key += msgid;
  return key;
}

}  // namespace

std::optional<MessageCatalog> MessageCatalog::Parse(std::string_view bytes, std::string& error) {
  Reader reader(bytes);
  const std::optional<uint32_t> magic = reader.Word(0);
  if (bytes.size() < kHeaderSize || !magic || (*magic != kMagic && *magic != kSwappedMagic)) {
    error = "not a compiled message catalogue (.mo)";
    return std::nullopt;
  }
  // Has to be set before any other word is read. The size test above also covers the header words
  // dereferenced below without a check.
  reader.swapped = *magic == kSwappedMagic;
  // Revisions 0 and 1 share the tables read here; revision 1 only adds
  // strings that depend on the system, which msgfmt writes for C format
  // macros that no message of ours uses.
  const uint32_t major = *reader.Word(kRevisionAt) >> 16;
  if (major > 1) {
    error = "a message catalogue of revision " + std::to_string(major) + ", newer than 1";
    return std::nullopt;
  }
  const size_t count = *reader.Word(kCountAt);
  const size_t originals = *reader.Word(kOriginalsAt);
  const size_t translations = *reader.Word(kTranslationsAt);
  // Each string takes at least its 8-byte table entry in each table.
  if (count > bytes.size() / 16) {
    error = "the message catalogue is cut short";
    return std::nullopt;
  }
  MessageCatalog catalog;
  // The count check bounds this reservation: a 160-byte file can ask for 10 entries at most.
  catalog.entries_.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const std::optional<std::string_view> original = reader.String(originals, i);
    const std::optional<std::string_view> translation = reader.String(translations, i);
    if (!original || !translation) {
      error = "message " + std::to_string(i) + " lies outside the message catalogue";
      return std::nullopt;
    }
    if (original->empty()) {
      catalog.header_ = std::string(*translation);
      continue;
    }
    // A plural message's key is its singular msgid alone.
    Entry entry;
    // "%d problem", NUL, "%d problems" is stored under "%d problem". A context stays in front,
    // matching what Key builds.
    entry.key = std::string(original->substr(0, original->find('\0')));
    entry.forms = Split(*translation);
    catalog.entries_.push_back(std::move(entry));
  }
  // Must order keys as the binary search in Lookup does.
  std::sort(catalog.entries_.begin(), catalog.entries_.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });
  if (const std::string forms = catalog.HeaderField("Plural-Forms"); !forms.empty()) {
    std::string why;
    std::optional<PluralRule> rule = PluralRule::Parse(forms, why);
    if (!rule) {
      error = "the message catalogue's Plural-Forms: " + why;
      return std::nullopt;
    }
    catalog.plural_rule_ = std::move(*rule);
  }
  return catalog;
}

const MessageCatalog::Entry* MessageCatalog::Lookup(std::string_view context,
                                                    std::string_view msgid) const {
  if (msgid.empty()) return nullptr;
  const std::string key = Key(context, msgid);
  const auto found = std::lower_bound(entries_.begin(), entries_.end(), key,
                                      [](const Entry& e, const std::string& k) { return e.key < k; });
  // lower_bound gives the first key not less than the one sought, so equality still has to be
  // tested.
  return found != entries_.end() && found->key == key ? &*found : nullptr;
}

const std::string* MessageCatalog::Find(std::string_view context, std::string_view msgid) const {
  const Entry* entry = Lookup(context, msgid);
  // An empty translation counts as none.
  return entry != nullptr && !entry->forms.front().empty() ? &entry->forms.front() : nullptr;
}

const std::string* MessageCatalog::FindPlural(std::string_view context, std::string_view msgid,
                                              uint64_t n) const {
  const Entry* entry = Lookup(context, msgid);
  if (entry == nullptr) return nullptr;
  const size_t form = static_cast<size_t>(plural_rule_.FormOf(n));
  // A rule that asks for form 2 of an entry holding two forms gives null, not a read past the end.
  if (form >= entry->forms.size() || entry->forms[form].empty()) return nullptr;
  return &entry->forms[form];
}

std::string MessageCatalog::HeaderField(std::string_view name) const {
  std::string_view header = header_;
  while (!header.empty()) {
    const size_t end = header.find('\n');
    const std::string_view line = header.substr(0, end);
    // The colon must follow the name directly, so "Language" does not match a "Language-Team"
    // line.
    if (line.size() > name.size() && line.substr(0, name.size()) == name &&
        line[name.size()] == ':') {
      std::string_view value = line.substr(name.size() + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.remove_suffix(1);
      return std::string(value);
    }
    // Without this exit, npos + 1 would wrap to 0 and the last line would be read forever.
    if (end == std::string_view::npos) break;
    header.remove_prefix(end + 1);
  }
  return {};
}

}  // namespace vordane
