/*
 * Reads a TrueType font from a mapped file or from bytes in memory and builds smaller fonts from
 * chosen glyphs. Load and FromBytes both set the byte view and then run Parse, which records the
 * table directory, checks sizes that later reads depend on and picks one character map. Lookups go
 * back to the font's bytes through views, so those bytes must stay in place while the object
 * lives. Subset gathers and renumbers glyphs, rewrites the tables that depend on the numbering and
 * joins everything under new checksums. Numbers are big-endian throughout.
 */
#include "platform/truetype_font.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace vordane {
namespace {

// A read past the end gives 0 instead of failing, so callers can probe short or missing tables and
// treat the field as absent.
uint16_t U16(std::string_view bytes, size_t at) {
  if (at + 2 > bytes.size()) return 0;
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 |
                               static_cast<unsigned char>(bytes[at + 1]));
}

int16_t S16(std::string_view bytes, size_t at) { return static_cast<int16_t>(U16(bytes, at)); }

// Each half is checked on its own: when only the first two bytes exist, they still fill the high
// half and the low half is 0.
uint32_t U32(std::string_view bytes, size_t at) {
  return static_cast<uint32_t>(U16(bytes, at)) << 16 | U16(bytes, at + 2);
}

void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value >> 8 & 0xFF);
  out += static_cast<char>(value & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, value >> 16);
  Put16(out, value & 0xFFFF);
}

// Overwrites two bytes in place without a bounds check: the caller must know that at + 1 lies
// inside `out`.
void Set16(std::string& out, size_t at, uint32_t value) {
  out[at] = static_cast<char>(value >> 8 & 0xFF);
  out[at + 1] = static_cast<char>(value & 0xFF);
}

void Set32(std::string& out, size_t at, uint32_t value) {
  Set16(out, at, value >> 16);
  Set16(out, at + 2, value & 0xFFFF);
}

void PadTo4(std::string& out) {
  while (out.size() % 4 != 0) out += '\0';
}

// The sum of a table's big-endian 32-bit words, the last one padded.
uint32_t Checksum(std::string_view bytes) {
  uint32_t sum = 0;
  // Bytes beyond the end count as 0, so a table has the same sum before and after PadTo4. The sum
  // wraps at 32 bits, as the format expects.
  for (size_t at = 0; at < bytes.size(); at += 4) {
    uint32_t word = 0;
    for (size_t k = 0; k < 4; ++k) {
      word = word << 8 | (at + k < bytes.size() ? static_cast<unsigned char>(bytes[at + k]) : 0);
    }
    sum += word;
  }
  return sum;
}

// The composite glyph flags that say how long each component's record is.
constexpr uint16_t kArgsAreWords = 0x0001;
constexpr uint16_t kHasScale = 0x0008;
constexpr uint16_t kMoreComponents = 0x0020;
constexpr uint16_t kHasXYScale = 0x0040;
constexpr uint16_t kHasTwoByTwo = 0x0080;

// Calls `each(offset_of_glyph_index)` for every component of a composite
// glyph's data; false when the data ends inside a record.
template <typename Each>
bool ForEachComponent(std::string_view glyph, const Each& each) {
  size_t at = 10;  // after the glyph header
  for (;;) {
    if (at + 4 > glyph.size()) return false;
    const uint16_t flags = U16(glyph, at);
    // Passes the place of the glyph index, not its value, so that Subset can read it in one walk
    // and overwrite it in another.
    each(at + 2);
    // Four bytes of flags and index, then two arguments of one or two bytes each. With flags
    // 0x0021 (word arguments, more to come) the first record is 8 bytes long and the next starts
    // at 18.
    at += 4 + ((flags & kArgsAreWords) != 0 ? 4 : 2);
    if ((flags & kHasScale) != 0) at += 2;
    else if ((flags & kHasXYScale) != 0) at += 4;
    else if ((flags & kHasTwoByTwo) != 0) at += 8;
    if ((flags & kMoreComponents) == 0) return at <= glyph.size();
  }
}

// The binary-search fields that go with `count` entries: the largest power
// of two not above it, and that power's exponent.
struct SearchFields {
  uint32_t power = 1;
  uint32_t exponent = 0;
};
// For 9 entries the power goes 1, 2, 4, 8 and stops, as 16 is above 9: power 8, exponent 3. A
// count of 0 gives 1 and 0.
SearchFields SearchFieldsFor(uint32_t count) {
  SearchFields fields;
  while (fields.power * 2 <= count) {
    fields.power *= 2;
    ++fields.exponent;
  }
  return fields;
}

// A table as it goes into a font file.
struct OutTable {
  const char* tag;
  std::string bytes;
};

// A character map of one format-4 subtable (Windows, Unicode BMP): each
// character a segment of its own, as a subset holds only a few hundred.
std::string CharacterMap(std::vector<TrueTypeFont::MappedCharacter> characters) {
  std::sort(characters.begin(), characters.end(),
            [](const auto& a, const auto& b) { return a.code_point < b.code_point; });
  // Format 4 holds 16-bit codes only, and 0xFFFF is kept free for the closing segment written
  // below.
  characters.erase(std::remove_if(characters.begin(), characters.end(),
                                  [](const auto& c) { return c.code_point >= 0xFFFF; }),
                   characters.end());
  // Segments must not overlap, so a character given twice keeps one entry. The sort has put equal
  // codes side by side, which std::unique needs, but does not settle which of them comes first.
  characters.erase(std::unique(characters.begin(), characters.end(),
                               [](const auto& a, const auto& b) {
                                 return a.code_point == b.code_point;
                               }),
                   characters.end());
  // One more for the closing segment at 0xFFFF, which the format requires even when there are no
  // characters.
  const uint32_t segments = static_cast<uint32_t>(characters.size()) + 1;
  const auto [power, selector] = SearchFieldsFor(segments);
  std::string sub;
  Put16(sub, 4);
  // 14 bytes of header, 2 reserved and four 2-byte arrays. Two characters make 3 segments and a
  // length of 16 + 24 = 40. The field is 16 bits wide, which leaves room for 8189 segments.
  Put16(sub, 16 + segments * 8);  // length
  Put16(sub, 0);                  // language
  Put16(sub, segments * 2);
  Put16(sub, power * 2);
  Put16(sub, selector);
  Put16(sub, segments * 2 - power * 2);
  for (const auto& c : characters) Put16(sub, c.code_point);  // ends
  Put16(sub, 0xFFFF);
  Put16(sub, 0);  // reserved
  for (const auto& c : characters) Put16(sub, c.code_point);  // starts
  Put16(sub, 0xFFFF);
  // The delta is added to the code modulo 65536. For glyph 3 at code 0x41 it is 0xFFC2, and 0x41 +
  // 0xFFC2 wraps to 3.
  for (const auto& c : characters) Put16(sub, (c.glyph - c.code_point) & 0xFFFF);  // deltas
  // The closing segment's delta: 0xFFFF + 1 wraps to 0, the missing glyph.
  Put16(sub, 1);
  for (uint32_t k = 0; k < segments; ++k) Put16(sub, 0);  // range offsets
  std::string table;
  Put16(table, 0);  // version
  Put16(table, 1);  // one subtable
  Put16(table, 3);  // Windows
  Put16(table, 1);  // Unicode BMP
  // The subtable's place in the table: 4 bytes of header plus one 8-byte record.
  Put32(table, 12);
  return table + sub;
}

// A name table with the family and the PostScript name, in Windows
// Unicode, which is all a font embedded in a PDF is asked for.
std::string NameTable(const std::string& postscript_name) {
  std::string utf16;
  // Widening each byte to a UTF-16 unit is right for ASCII, which Parse guarantees for the name it
  // stores.
  for (char c : postscript_name) Put16(utf16, static_cast<unsigned char>(c));
  const uint16_t ids[] = {1, 6};
  std::string table;
  Put16(table, 0);
  Put16(table, 2);
  Put16(table, 6 + 2 * 12);  // strings' offset
  for (uint16_t id : ids) {
    Put16(table, 3);  // Windows
    Put16(table, 1);  // Unicode BMP
    Put16(table, 0x409);
    Put16(table, id);
    Put16(table, static_cast<uint32_t>(utf16.size()));
    Put16(table, 0);  // both records share the one string
  }
  return table + utf16;
}

}  // namespace

std::unique_ptr<TrueTypeFont> TrueTypeFont::Load(const std::string& path, std::string& error) {
  // Mapped, not read: a document touches only the tables and glyphs it
  // uses, a few pages of the file.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  // An empty file is refused here because mmap() cannot map a length of 0.
  if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
    if (fd >= 0) close(fd);
    error = "cannot load the font " + path;
    return nullptr;
  }
  void* mapped = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  // The mapping stays valid after its descriptor is closed.
  close(fd);
  if (mapped == MAP_FAILED) {
    error = "cannot load the font " + path;
    return nullptr;
  }
  auto font = std::unique_ptr<TrueTypeFont>(new TrueTypeFont());
  // Set before Parse, so that when parsing fails the destructor still unmaps the file.
  font->mapped_ = mapped;
  font->data_ = std::string_view(static_cast<const char*>(mapped), static_cast<size_t>(info.st_size));
  if (!font->Parse(path, error)) return nullptr;
  return font;
}

TrueTypeFont::~TrueTypeFont() {
  // The view's size doubles as the length of the mapping, so data_ must go on covering the whole
  // file. A font made from bytes has no mapping and skips this.
  if (mapped_ != nullptr) munmap(mapped_, data_.size());
}

std::unique_ptr<TrueTypeFont> TrueTypeFont::FromBytes(std::string bytes, const std::string& name,
                                                      std::string& error) {
  auto font = std::unique_ptr<TrueTypeFont>(new TrueTypeFont());
  font->owned_ = std::move(bytes);
  // Viewed only after the move, as the bytes may change address with it. The object lives on the
  // heap and cannot be copied, so the view into its own member stays valid.
  font->data_ = font->owned_;
  if (!font->Parse(name, error)) return nullptr;
  return font;
}

// Tags are compared over all four characters, blanks included ("cvt "). A missing table and an
// empty one look alike to the caller. The substr() stays in range because Parse records only
// entries that fit the data.
std::string_view TrueTypeFont::Table(std::string_view tag) const {
  for (const TableEntry& entry : tables_) {
    if (std::string_view(entry.tag, 4) == tag) {
      return data_.substr(entry.offset, entry.length);
    }
  }
  return {};
}

bool TrueTypeFont::Parse(const std::string& name, std::string& error) {
  const std::string_view data = data_;
  const uint32_t version = U32(data, 0);
  if (data.size() < 12 || (version != 0x00010000 && version != 0x74727565)) {
    error = "the font " + name + " is not a TrueType font";
    return false;
  }
  const uint16_t count = U16(data, 4);
  for (uint16_t k = 0; k < count; ++k) {
    const size_t record = 12 + 16 * static_cast<size_t>(k);
    if (record + 16 > data.size()) break;
    TableEntry entry{};
    std::memcpy(entry.tag, data.data() + record, 4);
    entry.offset = U32(data, record + 8);
    entry.length = U32(data, record + 12);
    // The length is compared with what remains after the offset, since adding two 32-bit values
    // could wrap: 0xFFFFFFF0 + 0x20 is 0x10. An entry that does not fit is left out and counts as
    // a missing table.
    if (entry.offset > data.size() || entry.length > data.size() - entry.offset) continue;
    tables_.push_back(entry);
  }
  const std::string_view head = Table("head");
  const std::string_view hhea = Table("hhea");
  const std::string_view maxp = Table("maxp");
  const std::string_view cmap = Table("cmap");
  // The least sizes cover the last field used in each table: head's offset format at 50, the
  // metrics count at 34 in hhea and the glyph count at 4 in maxp. Subset relies on them too when
  // it overwrites fields in its copies.
  if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || Table("loca").empty() ||
      Table("glyf").empty() || Table("hmtx").empty() || cmap.size() < 4) {
    error = "the font " + name + " has no TrueType outlines";
    return false;
  }
  units_per_em_ = U16(head, 18);
  x_min_ = S16(head, 36);
  y_min_ = S16(head, 38);
  x_max_ = S16(head, 40);
  y_max_ = S16(head, 42);
  long_offsets_ = S16(head, 50) != 0;
  ascent_ = S16(hhea, 4);
  descent_ = S16(hhea, 6);
  horizontal_metrics_ = U16(hhea, 34);
  glyph_count_ = U16(maxp, 4);
  const std::string_view os2 = Table("OS/2");
  // The capital height came with version 2 of this table, at byte 88. Older or shorter tables fall
  // back to the ascent.
  cap_height_ = os2.size() >= 90 && U16(os2, 0) >= 2 ? S16(os2, 88) : ascent_;
  // Advance subtracts 1 from the metrics count, so it must not be 0. loca holds one entry more
  // than there are glyphs, as each glyph ends where the next begins: 3 glyphs with short offsets
  // need 8 bytes.
  if (units_per_em_ == 0 || glyph_count_ == 0 || horizontal_metrics_ == 0 ||
      Table("hmtx").size() < 4u * static_cast<size_t>(horizontal_metrics_) ||
      Table("loca").size() < (long_offsets_ ? 4u : 2u) * (static_cast<size_t>(glyph_count_) + 1)) {
    error = "the font " + name + " has broken tables";
    return false;
  }

  // The Unicode map: the full one (format 12) where there is one, else the
  // BMP's (format 4).
  const uint16_t subtables = U16(cmap, 2);
  for (uint16_t k = 0; k < subtables; ++k) {
    const size_t record = 4 + 8 * static_cast<size_t>(k);
    const uint16_t platform = U16(cmap, record);
    const uint16_t encoding = U16(cmap, record + 2);
    const uint32_t offset = U32(cmap, record + 4);
    if (offset >= cmap.size()) continue;
    const std::string_view sub = cmap.substr(offset);
    const uint16_t format = U16(sub, 0);
    const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
    if (!unicode) continue;
    if (format == 12 && sub.size() >= 16) {
      const uint32_t length = U32(sub, 4);
      cmap_ = sub.substr(0, std::min<size_t>(length, sub.size()));
      cmap_format_ = 12;
      // Format 12 ends the search and replaces a format 4 map found earlier, whereas the first
      // format 4 map only holds the place until then.
      break;
    }
    if (format == 4 && cmap_format_ == 0 && sub.size() >= 14) {
      cmap_ = sub.substr(0, std::min<size_t>(U16(sub, 2), sub.size()));
      cmap_format_ = 4;
    }
  }
  if (cmap_format_ == 0) {
    error = "the font " + name + " has no Unicode character map";
    return false;
  }

  // The PostScript name, from the name table (Windows or Macintosh).
  const std::string_view names = Table("name");
  const uint16_t records = U16(names, 2);
  const uint16_t strings = U16(names, 4);
  for (uint16_t k = 0; k < records && postscript_name_.empty(); ++k) {
    const size_t record = 6 + 12 * static_cast<size_t>(k);
    if (U16(names, record + 6) != 6) continue;
    const uint16_t platform = U16(names, record);
    const size_t length = U16(names, record + 8);
    const size_t at = static_cast<size_t>(strings) + U16(names, record + 10);
    if (at + length > names.size()) continue;
    const std::string_view text = names.substr(at, length);
    std::string found;
    if (platform == 3 || platform == 0) {
      // The text is big-endian UTF-16, and the low byte of each unit is taken: 00 44 00 65 becomes
      // "De".
      for (size_t i = 0; i + 1 < text.size(); i += 2) found += static_cast<char>(text[i + 1]);
    } else if (platform == 1) {
      found = text;
    }
    // Only what a PDF name may hold without escapes.
    if (!found.empty() && std::all_of(found.begin(), found.end(), [](char c) {
          return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                 c == '-' || c == '_' || c == '.';
        })) {
      postscript_name_ = found;
    }
  }
  if (postscript_name_.empty()) postscript_name_ = "Font";
  return true;
}

uint16_t TrueTypeFont::GlyphFor(char32_t code_point) const {
  const std::string_view sub = cmap_;
  if (cmap_format_ == 12) {
    const uint32_t groups = U32(sub, 12);
    // The groups are in order: a binary search.
    uint32_t low = 0;
    // Trusts the header's count no further than the bytes reach: a 40-byte subtable has room for
    // (40 - 16) / 12 = 2 groups.
    uint32_t high = std::min<uint32_t>(groups, static_cast<uint32_t>((sub.size() - 16) / 12));
    while (low < high) {
      const uint32_t middle = (low + high) / 2;
      const size_t at = 16 + 12 * static_cast<size_t>(middle);
      const uint32_t start = U32(sub, at);
      const uint32_t end = U32(sub, at + 4);
      if (code_point < start) {
        high = middle;
      } else if (code_point > end) {
        low = middle + 1;
      } else {
        // A group maps consecutive codes to consecutive glyphs. If 0x41 to 0x5A start at glyph 36,
        // then 0x43 gives 36 + 2 = 38.
        const uint32_t glyph = U32(sub, at + 8) + (code_point - start);
        return glyph < static_cast<uint32_t>(glyph_count_) ? static_cast<uint16_t>(glyph) : 0;
      }
    }
    return 0;
  }
  if (code_point > 0xFFFF) return 0;
  const size_t segments = U16(sub, 6) / 2;
  const size_t ends = 14;
  // The 2 skips the reserved field after the end codes. With 3 segments the starts are at 22, the
  // deltas at 28 and the range offsets at 34.
  const size_t starts = ends + 2 * segments + 2;
  const size_t deltas = starts + 2 * segments;
  const size_t ranges = deltas + 2 * segments;
  for (size_t k = 0; k < segments; ++k) {
    if (code_point > U16(sub, ends + 2 * k)) continue;
    const uint16_t start = U16(sub, starts + 2 * k);
    // End codes ascend, so the first segment that ends at or after the character is the only one
    // that can hold it. A start beyond it means the character is missing.
    if (code_point < start) return 0;
    const uint16_t delta = U16(sub, deltas + 2 * k);
    const uint16_t range = U16(sub, ranges + 2 * k);
    uint32_t glyph = 0;
    if (range == 0) {
      glyph = (code_point + delta) & 0xFFFF;
    } else {
      // A range offset counts from its own position in the table. An entry at byte 34 holding 6,
      // for the third character of its segment, leads to 34 + 6 + 4 = 44.
      const size_t at = ranges + 2 * k + range + 2 * (code_point - start);
      glyph = U16(sub, at);
      // A 0 in the glyph array means no glyph, so the delta must not turn it into one.
      if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
    }
    return glyph < static_cast<uint32_t>(glyph_count_) ? static_cast<uint16_t>(glyph) : 0;
  }
  return 0;
}

int TrueTypeFont::Advance(uint16_t glyph) const {
  const std::string_view hmtx = Table("hmtx");
  // Glyphs past the last full metric share its advance, so a fixed-width font may store just one.
  const size_t metric = std::min<size_t>(glyph, static_cast<size_t>(horizontal_metrics_) - 1);
  return U16(hmtx, 4 * metric);
}

std::string_view TrueTypeFont::GlyphData(uint16_t glyph) const {
  if (glyph >= glyph_count_) return {};
  const std::string_view loca = Table("loca");
  const std::string_view glyf = Table("glyf");
  // Short offsets are stored halved: 50 stands for byte 100.
  const size_t start = long_offsets_ ? U32(loca, 4 * glyph) : 2u * U16(loca, 2 * glyph);
  const size_t end = long_offsets_ ? U32(loca, 4 * (glyph + 1)) : 2u * U16(loca, 2 * (glyph + 1));
  // Equal offsets are normal and mean a glyph without an outline, such as a space. Reversed
  // offsets or an end past the table read as empty too.
  if (end <= start || end > glyf.size()) return {};
  return glyf.substr(start, end - start);
}

std::string TrueTypeFont::Subset(std::vector<uint16_t>& glyphs,
                                 const std::vector<MappedCharacter>& characters) const {
  // The glyphs renumbered in order, the parts of composite glyphs added as
  // they are found.
  std::vector<int> renumbered(static_cast<size_t>(glyph_count_), -1);
  std::vector<uint16_t> kept;
  const auto keep = [&](uint16_t glyph) {
    // Skipping glyphs already numbered also ends the walk when composites refer to each other in a
    // circle. A duplicate or unknown glyph in the request is dropped and moves later numbers down,
    // so the numbers in `characters` fit only a request without them.
    if (glyph >= glyph_count_ || renumbered[glyph] >= 0) return;
    renumbered[glyph] = static_cast<int>(kept.size());
    kept.push_back(glyph);
  };
  for (uint16_t glyph : glyphs) keep(glyph);
  // The list grows while it is walked, hence the index and the size read anew each time. Parts
  // that are composites get their turn as well: {0, 50}, with 50 built from 36 and 120, ends as
  // {0, 50, 36, 120}.
  for (size_t k = 0; k < kept.size(); ++k) {
    const std::string_view data = GlyphData(kept[k]);
    // A negative contour count marks a composite glyph, and 10 bytes is the glyph header that
    // ForEachComponent skips.
    if (data.size() >= 10 && S16(data, 0) < 0) {
      ForEachComponent(data, [&](size_t at) { keep(U16(data, at)); });
    }
  }
  glyphs = kept;

  std::string glyf;
  std::string loca;
  std::string hmtx;
  const std::string_view original_hmtx = Table("hmtx");
  for (uint16_t glyph : kept) {
    Put32(loca, static_cast<uint32_t>(glyf.size()));
    const std::string_view data = GlyphData(glyph);
    const size_t at = glyf.size();
    glyf.append(data);
    if (data.size() >= 10 && S16(data, 0) < 0) {
      ForEachComponent(data, [&](size_t component) {
        const uint16_t part = U16(data, component);
        const int number = part < glyph_count_ ? renumbered[part] : -1;
        // Patches the copy in the new table, since the font's own bytes are read-only. A part that
        // the font does not have becomes glyph 0.
        Set16(glyf, at + component, number >= 0 ? static_cast<uint32_t>(number) : 0);
      });
    }
    PadTo4(glyf);
    Put16(hmtx, static_cast<uint32_t>(Advance(glyph)));
    // After the full 4-byte metrics come side bearings alone, 2 bytes each. With 3 metrics, glyph
    // 1 has its bearing at 6 and glyph 5 at 12 + 2 * 2 = 16.
    const size_t side = glyph < horizontal_metrics_
                            ? 4u * glyph + 2
                            : 4u * static_cast<size_t>(horizontal_metrics_) +
                                  2u * (glyph - static_cast<size_t>(horizontal_metrics_));
    Put16(hmtx, U16(original_hmtx, side));
  }
  // The closing entry, which gives the last glyph its end.
  Put32(loca, static_cast<uint32_t>(glyf.size()));

  std::string head(Table("head"));
  // Must be 0 while both head's own checksum and that of the whole file are taken.
  Set32(head, 8, 0);   // checksum adjustment, set below
  Set16(head, 50, 1);  // long offsets
  std::string hhea(Table("hhea"));
  // Each kept glyph was given a full metric above, so the metrics count equals the glyph count.
  Set16(hhea, 34, static_cast<uint32_t>(kept.size()));
  std::string maxp(Table("maxp"));
  Set16(maxp, 4, static_cast<uint32_t>(kept.size()));
  // The post table's header only (format 3: no glyph names).
  std::string post(Table("post").substr(0, 32));
  // Fills up a short or missing table with zeros, so that the header is complete before its
  // version is set.
  post.resize(32, '\0');
  Set32(post, 0, 0x00030000);

  // In the order of their tags, as the directory must be.
  std::vector<OutTable> tables;
  if (const std::string_view os2 = Table("OS/2"); !os2.empty()) tables.push_back({"OS/2", std::string(os2)});
  tables.push_back({"cmap", CharacterMap(characters)});
  if (const std::string_view cvt = Table("cvt "); !cvt.empty()) tables.push_back({"cvt ", std::string(cvt)});
  if (const std::string_view fpgm = Table("fpgm"); !fpgm.empty()) tables.push_back({"fpgm", std::string(fpgm)});
  tables.push_back({"glyf", std::move(glyf)});
  tables.push_back({"head", std::move(head)});
  tables.push_back({"hhea", std::move(hhea)});
  tables.push_back({"hmtx", std::move(hmtx)});
  tables.push_back({"loca", std::move(loca)});
  tables.push_back({"maxp", std::move(maxp)});
  tables.push_back({"name", NameTable(postscript_name_)});
  tables.push_back({"post", std::move(post)});
  if (const std::string_view prep = Table("prep"); !prep.empty()) tables.push_back({"prep", std::string(prep)});

  const uint32_t count = static_cast<uint32_t>(tables.size());
  const auto [power, selector] = SearchFieldsFor(count);
  std::string file;
  Put32(file, 0x00010000);
  Put16(file, count);
  Put16(file, power * 16);
  Put16(file, selector);
  Put16(file, count * 16 - power * 16);
  // Table data begins after the directory: 9 tables put the first at 12 + 144 = 156.
  size_t offset = 12 + 16 * static_cast<size_t>(count);
  for (const OutTable& table : tables) {
    file.append(table.tag, 4);
    Put32(file, Checksum(table.bytes));
    Put32(file, static_cast<uint32_t>(offset));
    Put32(file, static_cast<uint32_t>(table.bytes.size()));
    // Rounds up just as PadTo4 does in the loop below, and the two must agree or the offsets miss
    // their tables. A 54-byte head takes 56 bytes.
    offset += (table.bytes.size() + 3) / 4 * 4;
  }
  size_t head_at = 0;
  for (const OutTable& table : tables) {
    if (std::strcmp(table.tag, "head") == 0) head_at = file.size();
    file += table.bytes;
    PadTo4(file);
  }
  // Last of all, as it needs the sum of the finished file. The subtraction wraps at 32 bits, and
  // the value goes into the field that was left 0.
  Set32(file, head_at + 8, 0xB1B0AFBAu - Checksum(file));
  return file;
}

}  // namespace vordane
