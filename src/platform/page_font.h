#ifndef VORDANE_PLATFORM_PAGE_FONT_H_
#define VORDANE_PLATFORM_PAGE_FONT_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/truetype_font.h"

namespace vordane {

// DejaVu Sans Mono as the printed pages use it, read once for the whole
// run (the file FindPageFontFile names), with the glyph and advance of every
// CP437 code looked up in advance: the classic PDF embeds it, the page
// pictures draw with it.
class PageFont {
 public:
  // The font, or null with the reason in `error`.
  static const PageFont* Get(std::string& error);

  const TrueTypeFont& font() const { return *font_; }
  const std::string& file() const { return file_; }
  // The size at which a glyph's advance is one column (7.2 pt).
  double size() const { return size_; }
  uint16_t glyph(unsigned char code) const { return glyphs_[code]; }
  // A code's advance in thousandths of the font size, as the PDF counts.
  double advance(unsigned char code) const { return advances_[code]; }
  // One column, in the same unit.
  double column() const { return column_; }
  // Whether a code prints nothing (blank cells are left out of the page).
  bool blank(unsigned char code) const { return blanks_[code]; }

 private:
  PageFont() = default;
  bool Load(const std::string& file, std::string& error);

  std::unique_ptr<TrueTypeFont> font_;
  std::string file_;
  double size_ = 12;
  double column_ = 600;
  std::array<uint16_t, 256> glyphs_{};
  std::array<double, 256> advances_{};
  std::array<bool, 256> blanks_{};
};

// The font file the pages are drawn with: the build's VORDANE_FONT_FILE when
// set, else what fontconfig gives for "DejaVu Sans Mono", else Debian's
// path. Empty, with the reason in `error`, when none is found.
std::string FindPageFontFile(std::string& error);

// What fontconfig gives for "DejaVu Sans Mono" (in the program, through the
// PDF module); empty when it gives another family or cannot be asked.
std::string PageFontFileFromFontconfig();

}  // namespace vordane

#endif  // VORDANE_PLATFORM_PAGE_FONT_H_
