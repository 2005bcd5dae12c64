#ifndef VORDANE_PLATFORM_PDF_PAGE_FONT_DATA_H_
#define VORDANE_PLATFORM_PDF_PAGE_FONT_DATA_H_

#include <array>
#include <cstdint>
#include <string_view>

namespace vordane {

// The page font as the build made it (src/tools/make_page_font.cc): the
// CP437 glyphs of DejaVu Sans Mono, subset by HarfBuzz's hb-subset, with
// everything the classic PDF and the page pictures need of it, so that no
// font file is read at run time.
struct PageFontData {
  std::string_view postscript_name;  // "DejaVuSansMono"
  std::string_view subset_tag;       // six capitals, for the PDF's font name
  std::string_view font_file;        // the subset, a TrueType file
  std::string_view font_file_deflated;
  // A PDF's streams for codes written as two bytes (Identity-H), zlib
  // deflated: each code's glyph (CIDToGIDMap), each code's character
  // (ToUnicode).
  std::string_view cid_to_gid_deflated;
  std::string_view to_unicode_deflated;
  int units_per_em = 0;
  int column = 0;            // the advance of every glyph that fills one cell, in font units
  std::array<int, 4> box{};  // the glyphs' box: x_min, y_min, x_max, y_max
  int ascent = 0;
  int descent = 0;  // negative: below the baseline
  int cap_height = 0;
  // Each CP437 code's glyph ("?" where the font has none) and its advance,
  // in font units.
  std::array<uint16_t, 256> glyphs{};
  std::array<uint16_t, 256> advances{};
};

const PageFontData& EmbeddedPageFont();

}  // namespace vordane

#endif  // VORDANE_PLATFORM_PDF_PAGE_FONT_DATA_H_
