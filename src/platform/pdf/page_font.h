#ifndef VORDANE_PLATFORM_PDF_PAGE_FONT_H_
#define VORDANE_PLATFORM_PDF_PAGE_FONT_H_

#include <array>
#include <cstdint>

#include "platform/pdf/page_font_data.h"

namespace vordane {

// DejaVu Sans Mono as the printed pages use it, from the font the build
// embedded (EmbeddedPageFont), with the advance of every CP437 code in the
// unit a PDF counts: the classic PDF embeds it, the page pictures draw with
// it.
class PageFont {
 public:
  static const PageFont& Get();

  const PageFontData& data() const { return data_; }
  // The size at which a glyph's advance is one column (7.2 pt).
  double size() const { return size_; }
  uint16_t glyph(unsigned char code) const { return data_.glyphs[code]; }
  // A code's advance in thousandths of the font size, as the PDF counts.
  double advance(unsigned char code) const { return advances_[code]; }
  // One column, in the same unit.
  double column() const { return column_; }
  // Whether a code prints nothing (blank cells are left out of the page).
  bool blank(unsigned char code) const { return blanks_[code]; }

 private:
  PageFont();

  const PageFontData& data_;
  double size_ = 12;
  double column_ = 600;
  std::array<double, 256> advances_{};
  std::array<bool, 256> blanks_{};
};

}  // namespace vordane

#endif  // VORDANE_PLATFORM_PDF_PAGE_FONT_H_
