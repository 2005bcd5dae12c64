#ifndef VORDANE_PLATFORM_TRUETYPE_FONT_H_
#define VORDANE_PLATFORM_TRUETYPE_FONT_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vordane {

// A TrueType font file (glyf outlines) read for embedding in a PDF: its
// character map, advances and box, and subsets of its glyphs as font files
// of their own.
class TrueTypeFont {
 public:
  // Reads the font at `path`. Null, with the reason in `error`, when it
  // cannot be read or is not a TrueType font with glyf outlines.
  static std::unique_ptr<TrueTypeFont> Load(const std::string& path, std::string& error);

  // The font from a file's bytes; null, with the reason, when they are not
  // such a font. `name` names the file in the reason.
  static std::unique_ptr<TrueTypeFont> FromBytes(std::string bytes, const std::string& name,
                                                 std::string& error);

  ~TrueTypeFont();
  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

  // The glyph of a character, 0 (the missing glyph) when the font has none.
  uint16_t GlyphFor(char32_t code_point) const;
  // A glyph's advance, in font units.
  int Advance(uint16_t glyph) const;

  int units_per_em() const { return units_per_em_; }
  int glyph_count() const { return glyph_count_; }
  // The box around every glyph, and the ascent, descent and capital height,
  // in font units.
  int x_min() const { return x_min_; }
  int y_min() const { return y_min_; }
  int x_max() const { return x_max_; }
  int y_max() const { return y_max_; }
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  int cap_height() const { return cap_height_; }
  // The PostScript name ("DejaVuSansMono").
  const std::string& postscript_name() const { return postscript_name_; }

  // A font file with the glyphs `glyphs` (which must start with 0) numbered
  // 0, 1, 2 … in that order, followed by the glyphs they are built from,
  // which are appended to `glyphs`. Each character of `characters` (a code
  // point and its glyph in the subset's numbering) is put in the subset's
  // character map.
  struct MappedCharacter {
    char32_t code_point;
    uint16_t glyph;
  };
  std::string Subset(std::vector<uint16_t>& glyphs,
                     const std::vector<MappedCharacter>& characters) const;

 private:
  TrueTypeFont() = default;
  bool Parse(const std::string& name, std::string& error);
  std::string_view Table(std::string_view tag) const;
  std::string_view GlyphData(uint16_t glyph) const;

  std::string owned_;        // the bytes, when given as bytes
  void* mapped_ = nullptr;   // or the file, mapped
  std::string_view data_;    // either
  struct TableEntry {
    char tag[4];
    uint32_t offset;
    uint32_t length;
  };
  std::vector<TableEntry> tables_;
  std::string_view cmap_;  // the chosen Unicode subtable
  int cmap_format_ = 0;
  int units_per_em_ = 0;
  int glyph_count_ = 0;
  int horizontal_metrics_ = 0;
  bool long_offsets_ = false;
  int x_min_ = 0, y_min_ = 0, x_max_ = 0, y_max_ = 0;
  int ascent_ = 0, descent_ = 0, cap_height_ = 0;
  std::string postscript_name_;
};

}  // namespace vordane

#endif  // VORDANE_PLATFORM_TRUETYPE_FONT_H_
