// The printed page as a picture (cairo and FreeType): the part of the
// classic look that needs the drawing libraries, in the PDF module.
#include "platform/pdf/pdf_renderer.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>

#include "platform/pdf/pdf_module.h"
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/load_once.h"
#include "platform/pdf/page_font.h"
#include "services/cp437.h"

namespace vordane {
namespace {

// The page font as cairo draws it: FreeType's face of the font the build
// embedded, made once for the whole run.
class PictureFont {
 public:
  // The font, or null with the reason in `error`.
  static const PictureFont* Get(std::string& error) {
    return LoadOnceForTheRun<PictureFont>(
        [](std::string& reason) {
          std::unique_ptr<PictureFont> font(new PictureFont());
          if (!font->Load(PageFont::Get(), reason)) font.reset();
          return font;
        },
        error);
  }

  ~PictureFont() {
    if (face_ != nullptr) cairo_font_face_destroy(face_);
    if (ft_face_ != nullptr) FT_Done_Face(ft_face_);
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }

  cairo_font_face_t* face() const { return face_; }
  double size() const { return page_font_->size(); }
  unsigned long glyph(unsigned char code) const { return page_font_->glyph(code); }

 private:
  PictureFont() = default;

  bool Load(const PageFont& page_font, std::string& error) {
    page_font_ = &page_font;
    const std::string_view file = page_font.data().font_file;
    if (FT_Init_FreeType(&library_) != 0) {
      error = "cannot start FreeType";
      return false;
    }
    if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(file.data()),
                           static_cast<FT_Long>(file.size()), 0, &ft_face_) != 0) {
      error = "cannot load the page font";
      return false;
    }
    face_ = cairo_ft_font_face_create_for_ft_face(ft_face_, 0);
    if (cairo_font_face_status(face_) != CAIRO_STATUS_SUCCESS) {
      error = "cannot use the page font";
      return false;
    }
    return true;
  }

  const PageFont* page_font_ = nullptr;
  FT_Library library_ = nullptr;
  FT_Face ft_face_ = nullptr;
  cairo_font_face_t* face_ = nullptr;
};

// Draws the page's glyphs, black, each in its cell of the grid (column 0's
// left edge at x = 0, line 0's top at y = 0), one run of glyphs a line.
void DrawPage(cairo_t* cr, const PrintedPage& page, const PictureFont& font) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_font_face(cr, font.face());
  cairo_set_font_size(cr, font.size());
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  std::string text;
  for (int line = 0; line < kPageLines; ++line) {
    glyphs.clear();
    clusters.clear();
    text.clear();
    const std::string& cells = page.lines[static_cast<size_t>(line)];
    for (int column = 0; column < kPageColumns; ++column) {
      const auto code = static_cast<unsigned char>(cells[static_cast<size_t>(column)]);
      if (code == ' ') continue;
      glyphs.push_back(cairo_glyph_t{font.glyph(code), column * kColumnPoints,
                                     line * kLinePoints + kBaselinePoints});
      const size_t before = text.size();
      AppendUtf8(Cp437ToUnicode(code), text);
      clusters.push_back(cairo_text_cluster_t{static_cast<int>(text.size() - before), 1});
    }
    if (glyphs.empty()) continue;
    cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), glyphs.data(),
                           static_cast<int>(glyphs.size()), clusters.data(),
                           static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
  }
}

}  // namespace

bool DrawPagePng(const PrintedPage& page, double pixels_per_point, const std::string& path,
                 std::string& error) {
  const PictureFont* font = PictureFont::Get(error);
  if (font == nullptr) return false;
  const int width = static_cast<int>(kPageWidthPoints * pixels_per_point + 0.5);
  const int height = static_cast<int>(kPageHeightPoints * pixels_per_point + 0.5);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, pixels_per_point, pixels_per_point);
  // Plain grey anti-aliasing without hinting: the same picture everywhere.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_translate(cr, kLeftMarginPoints, 0);
  DrawPage(cr, page, *font);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace vordane
