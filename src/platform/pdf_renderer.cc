#include "platform/pdf_renderer.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_writer.h"
#include "platform/pdf_document.h"
#include "services/cp437.h"

#ifndef VORDANE_FONT_FILE
#define VORDANE_FONT_FILE ""
#endif

namespace vordane {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans Mono";
constexpr const char* kDebianFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The baseline within a 12 pt line: the capitals fill its upper part and the
// descenders reach its foot, as on a 9-pin printer's 1/6-inch line.
constexpr double kBaselinePoints = 9.0;

// The font's box around every glyph, in ems above and below the baseline
// (DejaVu Sans Mono: 0.928 and 0.236), with a little to spare.
constexpr double kGlyphAscentEm = 0.93;
constexpr double kGlyphDescentEm = 0.24;
// The font size that makes the advance one column (see PageFont::Load).
constexpr double kNominalFontSize = 11.959;

bool Readable(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

std::string FontFileFromFontconfig() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return {};
  std::string file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFontFamily));
  FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>("Book"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  if (match != nullptr) {
    FcChar8* family = nullptr;
    FcChar8* path = nullptr;
    // fontconfig always offers some font; only the family itself will do.
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string_view(reinterpret_cast<const char*>(family)) == kFontFamily &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      file = reinterpret_cast<const char*>(path);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return file;
}

// DejaVu Sans Mono, loaded once for the whole run, with the glyph of every
// CP437 code looked up in advance.
class PageFont {
 public:
  // The font, or null with the reason in `error`.
  static const PageFont* Get(std::string& error) {
    static std::once_flag once;
    static PageFont* font = nullptr;
    static std::string load_error;
    std::call_once(once, [] {
      std::string reason;
      const std::string file = FindPageFontFile(reason);
      if (file.empty()) {
        load_error = reason;
        return;
      }
      auto loaded = std::unique_ptr<PageFont>(new PageFont());
      if (!loaded->Load(file, reason)) {
        load_error = reason;
        return;
      }
      font = loaded.release();  // kept for the whole run
    });
    if (font == nullptr) error = load_error;
    return font;
  }

  ~PageFont() {
    if (face_ != nullptr) cairo_font_face_destroy(face_);
    if (ft_face_ != nullptr) FT_Done_Face(ft_face_);
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }

  cairo_font_face_t* face() const { return face_; }
  double size() const { return size_; }
  unsigned long glyph(unsigned char code) const { return glyphs_[code]; }

 private:
  PageFont() = default;

  bool Load(const std::string& file, std::string& error) {
    if (FT_Init_FreeType(&library_) != 0) {
      error = "cannot start FreeType";
      return false;
    }
    if (FT_New_Face(library_, file.c_str(), 0, &ft_face_) != 0) {
      error = "cannot load the font " + file;
      return false;
    }
    const FT_UInt zero = FT_Get_Char_Index(ft_face_, '0');
    FT_Fixed advance = 0;
    if (zero == 0 || FT_Get_Advance(ft_face_, zero, FT_LOAD_NO_SCALE, &advance) != 0 ||
        advance <= 0) {
      error = "the font " + file + " has no digit zero";
      return false;
    }
    // One column per advance: 7.2 pt / (advance / em).
    size_ = kColumnPoints * ft_face_->units_per_EM / static_cast<double>(advance);
    const FT_UInt question = FT_Get_Char_Index(ft_face_, '?');
    for (int code = 0; code < 256; ++code) {
      const FT_UInt index =
          FT_Get_Char_Index(ft_face_, Cp437ToUnicode(static_cast<unsigned char>(code)));
      glyphs_[static_cast<size_t>(code)] = index != 0 ? index : question;
    }
    face_ = cairo_ft_font_face_create_for_ft_face(ft_face_, 0);
    if (cairo_font_face_status(face_) != CAIRO_STATUS_SUCCESS) {
      error = "cannot use the font " + file;
      return false;
    }
    return true;
  }

  FT_Library library_ = nullptr;
  FT_Face ft_face_ = nullptr;
  cairo_font_face_t* face_ = nullptr;
  double size_ = 12;
  std::array<unsigned long, 256> glyphs_{};
};

// Draws the page's glyphs, black, each in its cell of the grid (column 0's
// left edge at x = 0, line 0's top at y = 0). Every line is
// one run of glyphs with its text, one character a glyph, so that copying
// from the PDF gives the printed characters.
void DrawPage(cairo_t* cr, const PrintedPage& page, const PageFont& font) {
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

std::string PdfDate(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

}  // namespace

// Collects cairo's many small writes (often a few bytes each) into large
// ones, so a document costs a handful of system calls, not hundreds.
class SinkBuffer {
 public:
  explicit SinkBuffer(PdfSink sink) : sink_(std::move(sink)) { pending_.reserve(kSize); }

  bool Write(std::string_view bytes) {
    if (failed_) return false;
    pending_.append(bytes);
    return pending_.size() < kSize || Flush();
  }

  // Hands what is pending to the sink. False once the sink has failed.
  bool Flush() {
    if (!failed_ && !pending_.empty()) {
      failed_ = !sink_(pending_);
      pending_.clear();
    }
    return !failed_;
  }

 private:
  static constexpr size_t kSize = 64 * 1024;
  PdfSink sink_;
  std::string pending_;
  bool failed_ = false;
};

void SetPdfMetadata(cairo_surface_t* surface, const PdfInfo& info) {
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
  if (!info.author.empty()) {
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, info.author.c_str());
  }
  if (!info.subject.empty()) {
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, info.subject.c_str());
  }
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE,
                                 PdfDate(info.created).c_str());
}

cairo_status_t WriteToPdfSink(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<PdfSink*>(closure);
  const bool ok = (*sink)(std::string_view(reinterpret_cast<const char*>(data), length));
  return ok ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

ClassicGrid ClassicGridFor(Paper paper) {
  const PaperSize size = SizeOf(paper);
  const double marks_top = kBaselinePoints - kGlyphAscentEm * kNominalFontSize;
  const double marks_bottom =
      (kPageLines - 1) * kLinePoints + kBaselinePoints + kGlyphDescentEm * kNominalFontSize;
  const double marks_width = kPageColumns * kColumnPoints;
  const double marks_height = marks_bottom - marks_top;
  // Half a point to spare on each side against rounding in the readers.
  const double room = 2 * kClassicMarginPoints + 1;
  ClassicGrid grid;
  grid.scale =
      std::min({1.0, (size.width - room) / marks_width, (size.height - room) / marks_height});
  grid.left = (size.width - marks_width * grid.scale) / 2;
  grid.top = (size.height - marks_height * grid.scale) / 2 - marks_top * grid.scale;
  return grid;
}

struct PdfState {
  std::shared_ptr<SinkBuffer> buffer;
  PdfSink sink;
  const PageFont* font = nullptr;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  ClassicGrid grid;
  int pages = 0;
  bool finished = false;

  bool ok() const {
    return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
           cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  }
};

// The document on a cairo PDF surface.
class CairoPdfWriter final : public PdfWriter {
 public:
  explicit CairoPdfWriter(std::unique_ptr<PdfState> state) : state_(std::move(state)) {}
  ~CairoPdfWriter() override;
  bool AddPage(const PrintedPage& page) override;
  bool Finish() override;

 private:
  std::unique_ptr<PdfState> state_;
};

CairoPdfWriter::~CairoPdfWriter() {
  if (state_->cr != nullptr) cairo_destroy(state_->cr);
  if (state_->surface != nullptr) {
    // Destroying an unfinished surface would finish it and write the rest.
    if (!state_->finished) state_->sink = [](std::string_view) { return false; };
    cairo_surface_destroy(state_->surface);
  }
}

std::unique_ptr<PdfWriter> PdfWriter::Start(PdfSink sink, const PdfInfo& info, std::string& error) {
  const PageFont* font = PageFont::Get(error);
  if (font == nullptr) return nullptr;
  auto state = std::make_unique<PdfState>();
  state->buffer = std::make_shared<SinkBuffer>(std::move(sink));
  state->sink = [buffer = state->buffer](std::string_view bytes) { return buffer->Write(bytes); };
  state->font = font;
  // The state does not move from here on, so the sink's address stays good.
  const PaperSize size = SizeOf(info.paper);
  state->grid = ClassicGridFor(info.paper);
  state->surface =
      cairo_pdf_surface_create_for_stream(WriteToPdfSink, &state->sink, size.width, size.height);
  SetPdfMetadata(state->surface, info);
  state->cr = cairo_create(state->surface);
  return std::make_unique<CairoPdfWriter>(std::move(state));
}

bool CairoPdfWriter::AddPage(const PrintedPage& page) {
  if (!state_->ok()) return false;
  cairo_save(state_->cr);
  cairo_translate(state_->cr, state_->grid.left, state_->grid.top);
  cairo_scale(state_->cr, state_->grid.scale, state_->grid.scale);
  DrawPage(state_->cr, page, *state_->font);
  cairo_restore(state_->cr);
  cairo_show_page(state_->cr);
  ++state_->pages;
  return state_->ok();
}

bool CairoPdfWriter::Finish() {
  if (state_->finished) return state_->ok();
  if (state_->pages == 0 && state_->ok()) cairo_show_page(state_->cr);
  cairo_surface_finish(state_->surface);
  state_->finished = true;
  const bool flushed = state_->buffer->Flush();
  return cairo_surface_status(state_->surface) == CAIRO_STATUS_SUCCESS && flushed;
}

std::string FindPageFontFile(std::string& error) {
  const std::string configured = VORDANE_FONT_FILE;
  if (Readable(configured)) return configured;
  std::string file = FontFileFromFontconfig();
  if (Readable(file)) return file;
  if (Readable(kDebianFontFile)) return kDebianFontFile;
  error = std::string("the font ") + kFontFamily + " is not installed (Debian: fonts-dejavu-core)";
  return {};
}


RenderError WritePagePng(const PrintedPage& page, double pixels_per_point,
                         const std::string& path) {
  std::string error;
  const PageFont* font = PageFont::Get(error);
  if (font == nullptr) return error;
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
    return "cannot write " + path + ": " + cairo_status_to_string(status);
  }
  return {};
}

}  // namespace vordane
