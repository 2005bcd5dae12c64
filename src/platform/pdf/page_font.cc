/*
 * Converts the embedded font's integer units into page measures once, on first use, so that later
 * lookups just read stored values.
 */
#include "platform/pdf/page_font.h"

#include "platform/pdf/pdf_renderer.h"
#include "services/cp437.h"

namespace vordane {

const PageFont& PageFont::Get() {
  static const PageFont font;
  return font;
}

PageFont::PageFont() : data_(EmbeddedPageFont()) {
  const double per_em = data_.units_per_em;
  // A column advance of 0.6 em gives 7.2 / 0.6 = 12 points here and 600 thousandths below.
  size_ = kColumnPoints * per_em / data_.column;
  column_ = 1000.0 * data_.column / per_em;
  for (int code = 0; code < 256; ++code) {
    advances_[static_cast<size_t>(code)] =
        1000.0 * data_.advances[static_cast<size_t>(code)] / per_em;
    blanks_[static_cast<size_t>(code)] = Cp437ToUnicode(static_cast<unsigned char>(code)) == U' ';
  }
}

}  // namespace vordane
