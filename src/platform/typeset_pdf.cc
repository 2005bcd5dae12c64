#include "platform/typeset_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/pdf_document.h"

#ifndef VORDANE_TYPESET_REGULAR_FONT
#define VORDANE_TYPESET_REGULAR_FONT ""
#endif
#ifndef VORDANE_TYPESET_ITALIC_FONT
#define VORDANE_TYPESET_ITALIC_FONT ""
#endif
#ifndef VORDANE_TYPESET_BOLD_FONT
#define VORDANE_TYPESET_BOLD_FONT ""
#endif
#ifndef VORDANE_TYPESET_MATH_FONT
#define VORDANE_TYPESET_MATH_FONT ""
#endif

namespace vordane {
namespace {

constexpr const char* kTextFamily = "TeX Gyre Termes";
constexpr const char* kMathFamily = "TeX Gyre Termes Math";

struct FontFile {
  const char* configured;  // found by fontconfig when the build was configured
  const char* debian;      // where Debian's package puts it
  const char* package;
};

constexpr const char* kTexGyre = "/usr/share/texmf/fonts/opentype/public/tex-gyre/";
constexpr const char* kTexGyreMath = "/usr/share/texmf/fonts/opentype/public/tex-gyre-math/";

const std::array<std::pair<FontFile, const char*>, 4> kFontFiles = {{
    {{VORDANE_TYPESET_REGULAR_FONT, "texgyretermes-regular.otf", "fonts-texgyre"}, kTexGyre},
    {{VORDANE_TYPESET_ITALIC_FONT, "texgyretermes-italic.otf", "fonts-texgyre"}, kTexGyre},
    {{VORDANE_TYPESET_BOLD_FONT, "texgyretermes-bold.otf", "fonts-texgyre"}, kTexGyre},
    {{VORDANE_TYPESET_MATH_FONT, "texgyretermes-math.otf", "fonts-texgyre-math"}, kTexGyreMath},
}};

// A face for characters the text faces lack (a school heading may hold
// any character).
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool Readable(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

// Pango, loaded when the first typeset page is made: the classic program
// and the other commands start without Pango, GLib and HarfBuzz.
struct PangoApi {
  decltype(&::pango_cairo_font_map_new_for_font_type) pango_cairo_font_map_new_for_font_type =
      nullptr;
  decltype(&::pango_fc_font_map_set_config) pango_fc_font_map_set_config = nullptr;
  decltype(&::pango_font_map_create_context) pango_font_map_create_context = nullptr;
  decltype(&::pango_cairo_context_set_resolution) pango_cairo_context_set_resolution = nullptr;
  decltype(&::pango_cairo_context_set_font_options) pango_cairo_context_set_font_options = nullptr;
  decltype(&::pango_context_set_round_glyph_positions) pango_context_set_round_glyph_positions =
      nullptr;
  decltype(&::pango_font_description_from_string) pango_font_description_from_string = nullptr;
  decltype(&::pango_font_map_load_font) pango_font_map_load_font = nullptr;
  decltype(&::pango_font_describe) pango_font_describe = nullptr;
  decltype(&::pango_font_description_get_family) pango_font_description_get_family = nullptr;
  decltype(&::pango_font_description_free) pango_font_description_free = nullptr;
  decltype(&::g_object_unref) g_object_unref = nullptr;
  decltype(&::pango_layout_new) pango_layout_new = nullptr;
  decltype(&::pango_font_description_copy_static) pango_font_description_copy_static = nullptr;
  decltype(&::pango_font_description_set_absolute_size) pango_font_description_set_absolute_size =
      nullptr;
  decltype(&::pango_layout_set_font_description) pango_layout_set_font_description = nullptr;
  decltype(&::pango_layout_set_text) pango_layout_set_text = nullptr;
  decltype(&::pango_layout_get_extents) pango_layout_get_extents = nullptr;
  decltype(&::pango_layout_get_baseline) pango_layout_get_baseline = nullptr;
  decltype(&::pango_layout_get_line_readonly) pango_layout_get_line_readonly = nullptr;
  decltype(&::pango_cairo_font_get_scaled_font) pango_cairo_font_get_scaled_font = nullptr;
};

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// The loaded functions, or null when Pango cannot be loaded. Loaded once.
const PangoApi* LoadPango() {
  static const std::optional<PangoApi> loaded = []() -> std::optional<PangoApi> {
    void* library = dlopen("libpangocairo-1.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return std::nullopt;
    PangoApi api;
    const bool all =
        Resolve(library, "pango_cairo_font_map_new_for_font_type",
                api.pango_cairo_font_map_new_for_font_type) &&
        Resolve(library, "pango_fc_font_map_set_config", api.pango_fc_font_map_set_config) &&
        Resolve(library, "pango_font_map_create_context", api.pango_font_map_create_context) &&
        Resolve(library, "pango_cairo_context_set_resolution",
                api.pango_cairo_context_set_resolution) &&
        Resolve(library, "pango_cairo_context_set_font_options",
                api.pango_cairo_context_set_font_options) &&
        Resolve(library, "pango_context_set_round_glyph_positions",
                api.pango_context_set_round_glyph_positions) &&
        Resolve(library, "pango_font_description_from_string",
                api.pango_font_description_from_string) &&
        Resolve(library, "pango_font_map_load_font", api.pango_font_map_load_font) &&
        Resolve(library, "pango_font_describe", api.pango_font_describe) &&
        Resolve(library, "pango_font_description_get_family",
                api.pango_font_description_get_family) &&
        Resolve(library, "pango_font_description_free", api.pango_font_description_free) &&
        Resolve(library, "g_object_unref", api.g_object_unref) &&
        Resolve(library, "pango_layout_new", api.pango_layout_new) &&
        Resolve(library, "pango_font_description_copy_static",
                api.pango_font_description_copy_static) &&
        Resolve(library, "pango_font_description_set_absolute_size",
                api.pango_font_description_set_absolute_size) &&
        Resolve(library, "pango_layout_set_font_description",
                api.pango_layout_set_font_description) &&
        Resolve(library, "pango_layout_set_text", api.pango_layout_set_text) &&
        Resolve(library, "pango_layout_get_extents", api.pango_layout_get_extents) &&
        Resolve(library, "pango_layout_get_baseline", api.pango_layout_get_baseline) &&
        Resolve(library, "pango_layout_get_line_readonly", api.pango_layout_get_line_readonly) &&
        Resolve(library, "pango_cairo_font_get_scaled_font", api.pango_cairo_font_get_scaled_font);
    if (!all) return std::nullopt;
    return api;
  }();
  return loaded ? &*loaded : nullptr;
}

// The faces and the Pango context every document is measured and drawn
// with, made once for the whole run. Pango finds the faces through a
// fontconfig configuration of our own that holds just these files, so that
// no system configuration is read.
class TypesetFonts : public TextMeasure {
 public:
  static const TypesetFonts* Get(std::string& error) {
    static std::once_flag once;
    static TypesetFonts* fonts = nullptr;
    static std::string load_error;
    std::call_once(once, [] {
      std::string reason;
      const std::vector<std::string> files = FindTypesetFontFiles(reason);
      if (files.empty()) {
        load_error = reason;
        return;
      }
      auto loaded = std::unique_ptr<TypesetFonts>(new TypesetFonts());
      if (!loaded->Load(files, reason)) {
        load_error = reason;
        return;
      }
      fonts = loaded.release();  // kept for the whole run
    });
    if (fonts == nullptr) error = load_error;
    return fonts;
  }

  TextMetrics Measure(TextRole role, double size, std::string_view text) const override {
    const std::lock_guard<std::mutex> lock(mutex_);
    const TextMetrics& at_reference = Shaped(role, text).metrics;
    const double scale = size / kReferenceSize;
    return TextMetrics{at_reference.width * scale, at_reference.ascent * scale,
                       at_reference.descent * scale};
  }

  // Draws `text` with its baseline's left end at (x, baseline).
  void Draw(cairo_t* cr, const PlacedText& text) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const Run& run = Shaped(text.role, text.text);
    const double scale = text.size / kReferenceSize;
    std::vector<cairo_glyph_t>& glyphs = glyph_buffer_;
    for (const Segment& segment : run.segments) {
      glyphs.clear();
      for (const cairo_glyph_t& g : segment.glyphs) {
        glyphs.push_back(cairo_glyph_t{g.index, text.x + g.x * scale, text.baseline + g.y * scale});
      }
      cairo_set_font_face(cr, segment.face);
      cairo_set_font_size(cr, text.size);
      // The segment's text for its glyphs, so that the PDF's text can be
      // selected and searched.
      const cairo_text_cluster_t cluster{static_cast<int>(segment.text.size()),
                                         static_cast<int>(glyphs.size())};
      cairo_show_text_glyphs(cr, segment.text.data(), static_cast<int>(segment.text.size()),
                             glyphs.data(), static_cast<int>(glyphs.size()), &cluster, 1,
                             cairo_text_cluster_flags_t{});
    }
  }

 private:
  // Every run is shaped at one size and scaled to the size it is set in
  // (outlines are not hinted, so they scale exactly): one font per face for
  // Pango to find, however many sizes a page uses.
  static constexpr double kReferenceSize = 10;

  // A run of text shaped once, measured and drawn from then on as it is:
  // a sheet repeats the same few runs ("x", "=", "+", digits) many times.
  // Its glyphs as Pango shaped and placed them, one segment for each face
  // it uses, drawn directly with cairo (positions at the reference size,
  // from the run's left end on its baseline).
  struct Segment {
    cairo_font_face_t* face = nullptr;  // held by the layout's fonts
    std::vector<cairo_glyph_t> glyphs;
    std::string text;
  };
  struct Run {
    PangoLayout* layout = nullptr;
    double baseline = 0;  // from the layout's top
    TextMetrics metrics;
    std::vector<Segment> segments;
  };

  const Run& Shaped(TextRole role, std::string_view text) const {
    auto key = std::make_pair(role, std::string(text));
    const auto found = runs_.find(key);
    if (found != runs_.end()) return found->second;
    Run run;
    run.layout = MakeLayout(role, kReferenceSize, text);
    PangoRectangle logical{};
    pango_->pango_layout_get_extents(run.layout, nullptr, &logical);
    run.baseline = pango_->pango_layout_get_baseline(run.layout) / double{PANGO_SCALE};
    run.metrics.width = logical.width / double{PANGO_SCALE};
    run.metrics.ascent = run.baseline - logical.y / double{PANGO_SCALE};
    run.metrics.descent = (logical.y + logical.height) / double{PANGO_SCALE} - run.baseline;
    PangoLayoutLine* line = pango_->pango_layout_get_line_readonly(run.layout, 0);
    double x = 0;
    for (GSList* item = line != nullptr ? line->runs : nullptr; item != nullptr;
         item = item->next) {
      const auto* glyph_item = static_cast<const PangoGlyphItem*>(item->data);
      cairo_scaled_font_t* scaled = pango_->pango_cairo_font_get_scaled_font(
          reinterpret_cast<PangoCairoFont*>(glyph_item->item->analysis.font));
      Segment segment;
      segment.face = scaled != nullptr ? cairo_scaled_font_get_font_face(scaled) : nullptr;
      segment.text = std::string(text.substr(static_cast<size_t>(glyph_item->item->offset),
                                             static_cast<size_t>(glyph_item->item->length)));
      const PangoGlyphString* glyphs = glyph_item->glyphs;
      for (int i = 0; i < glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& g = glyphs->glyphs[i];
        if ((g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) == 0 && g.glyph != PANGO_GLYPH_EMPTY) {
          segment.glyphs.push_back(cairo_glyph_t{g.glyph, (x + g.geometry.x_offset) / PANGO_SCALE,
                                                 g.geometry.y_offset / double{PANGO_SCALE}});
        }
        x += g.geometry.width;
      }
      if (segment.face != nullptr && !segment.glyphs.empty()) {
        run.segments.push_back(std::move(segment));
      }
    }
    return runs_.emplace(std::move(key), std::move(run)).first->second;
  }

  TypesetFonts() = default;

  bool Load(const std::vector<std::string>& files, std::string& error) {
    pango_ = LoadPango();
    if (pango_ == nullptr) {
      error = "cannot load Pango (Debian: libpangocairo-1.0-0)";
      return false;
    }
    FcConfig* config = FcConfigCreate();
    for (const std::string& file : files) {
      if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()))) {
        FcConfigDestroy(config);
        error = "cannot load the font " + file;
        return false;
      }
    }
    if (Readable(kFallbackFont)) {
      FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(kFallbackFont));
    }
    // Made the process's current configuration before Pango starts, so that
    // the fontconfig initialisation Pango runs finds it there and reads no
    // system configuration (tens of files and the font caches).
    FcConfigSetCurrent(config);
    font_map_ = pango_->pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (font_map_ == nullptr) {
      FcConfigDestroy(config);
      error = "cannot start Pango's font map";
      return false;
    }
    pango_->pango_fc_font_map_set_config(reinterpret_cast<PangoFcFontMap*>(font_map_), config);
    FcConfigDestroy(config);  // the font map holds its own reference
    context_ = pango_->pango_font_map_create_context(font_map_);
    // Points as units, and outlines placed exactly where measured: no
    // hinting, no rounding of positions.
    pango_->pango_cairo_context_set_resolution(context_, 72);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_->pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_->pango_context_set_round_glyph_positions(context_, FALSE);

    const std::array<std::pair<TextRole, const char*>, 5> faces = {{
        {TextRole::kIdentifier, "TeX Gyre Termes Italic"},
        {TextRole::kNumber, "TeX Gyre Termes"},
        {TextRole::kOperator, kMathFamily},
        {TextRole::kText, "TeX Gyre Termes"},
        {TextRole::kBold, "TeX Gyre Termes Bold"},
    }};
    for (const auto& [role, description] : faces) {
      descriptions_[static_cast<size_t>(role)] =
          pango_->pango_font_description_from_string(description);
    }
    // The faces must be the ones asked for, not a stand-in.
    PangoFont* font = pango_->pango_font_map_load_font(
        font_map_, context_, descriptions_[static_cast<size_t>(TextRole::kText)]);
    bool found = false;
    if (font != nullptr) {
      PangoFontDescription* got = pango_->pango_font_describe(font);
      found = std::string_view(pango_->pango_font_description_get_family(got)) == kTextFamily;
      pango_->pango_font_description_free(got);
      pango_->g_object_unref(font);
    }
    if (!found) {
      error = std::string("the font ") + kTextFamily + " cannot be used";
      return false;
    }
    return true;
  }

  PangoLayout* MakeLayout(TextRole role, double size, std::string_view text) const {
    PangoLayout* layout = pango_->pango_layout_new(context_);
    PangoFontDescription* description =
        pango_->pango_font_description_copy_static(descriptions_[static_cast<size_t>(role)]);
    pango_->pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    pango_->pango_layout_set_font_description(layout, description);
    pango_->pango_font_description_free(description);
    pango_->pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    return layout;
  }

  const PangoApi* pango_ = nullptr;
  PangoFontMap* font_map_ = nullptr;
  PangoContext* context_ = nullptr;
  std::array<PangoFontDescription*, 5> descriptions_{};
  mutable std::mutex mutex_;
  // Kept for the whole run, as the fonts are.
  mutable std::map<std::pair<TextRole, std::string>, Run> runs_;
  mutable std::vector<cairo_glyph_t> glyph_buffer_;
};

void DrawShape(cairo_t* cr, const PlacedShape& shape) {
  cairo_save(cr);
  cairo_set_line_width(cr, shape.line);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const double x = shape.x;
  const double y = shape.y;
  const double w = shape.width;
  const double h = shape.height;
  switch (shape.type) {
    case PlacedShape::Type::kLeftBrace: {
      // Two arms from the right ends to a point at the middle of the left.
      const double right = x + w - shape.line / 2;
      const double stem = x + w * 0.55;
      const double tip = x + shape.line / 2;
      const double middle = y + h / 2;
      const double top = y + shape.line / 2;
      const double bottom = y + h - shape.line / 2;
      const double r = std::min(w * 0.8, h / 4);
      cairo_move_to(cr, right, top);
      cairo_curve_to(cr, stem, top, stem, top, stem, top + r);
      cairo_line_to(cr, stem, middle - r);
      cairo_curve_to(cr, stem, middle, stem, middle, tip, middle);
      cairo_curve_to(cr, stem, middle, stem, middle, stem, middle + r);
      cairo_line_to(cr, stem, bottom - r);
      cairo_curve_to(cr, stem, bottom, stem, bottom, right, bottom);
      cairo_stroke(cr);
      break;
    }
    case PlacedShape::Type::kRadicalSign:
      // A short rising stroke, a long fall to the foot, the climb to the bar.
      cairo_move_to(cr, x, y + h * 0.62);
      cairo_line_to(cr, x + w * 0.2, y + h * 0.52);
      cairo_line_to(cr, x + w * 0.5, y + h - shape.line / 2);
      cairo_line_to(cr, x + w, y + shape.line / 2);
      cairo_stroke(cr);
      break;
  }
  cairo_restore(cr);
}

void DrawPlannedPage(cairo_t* cr, const PlannedPage& page, const TypesetFonts& fonts) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const PlacedRule& rule : page.rules) {
    cairo_rectangle(cr, rule.x, rule.y, rule.width, rule.height);
  }
  cairo_fill(cr);
  for (const PlacedShape& shape : page.shapes) DrawShape(cr, shape);
  for (const PlacedText& text : page.texts) fonts.Draw(cr, text);
}

}  // namespace

std::vector<std::string> FindTypesetFontFiles(std::string& error) {
  std::vector<std::string> files;
  for (const auto& [file, folder] : kFontFiles) {
    std::string path = file.configured;
    if (!Readable(path)) path = std::string(folder) + file.debian;
    if (!Readable(path)) {
      error = std::string("the font file ") + file.debian +
              " is not installed (Debian: " + file.package + ")";
      return {};
    }
    files.push_back(path);
  }
  return files;
}

const TextMeasure* TypesetTextMeasure(std::string& error) { return TypesetFonts::Get(error); }

struct TypesetState {
  // Cairo writes a PDF in many small pieces; they go to the sink a page at
  // a time (or every kBufferBytes).
  static constexpr size_t kBufferBytes = 1 << 16;
  PdfSink sink;
  PdfSink buffered;
  std::string buffer;
  bool sink_ok = true;

  bool Flush() {
    if (!buffer.empty() && sink_ok) sink_ok = sink(buffer);
    buffer.clear();
    return sink_ok;
  }

  const TypesetFonts* fonts = nullptr;
  Paper paper = Paper::kLetter;
  bool key_steps = false;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  int pages = 0;
  bool finished = false;

  bool ok() const {
    return sink_ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
           cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  }
};

// The typeset document on a cairo PDF surface.
class CairoTypesetWriter final : public TypesetPdfWriter {
 public:
  explicit CairoTypesetWriter(std::unique_ptr<TypesetState> state) : state_(std::move(state)) {}
  ~CairoTypesetWriter() override;
  bool AddDocument(const SheetModel& sheet, SheetDocument document) override;
  bool AddSheet(const SheetModel& sheet) override;
  bool Finish() override;

 private:
  bool AddPages(const std::vector<PlannedPage>& pages);
  std::unique_ptr<TypesetState> state_;
};

CairoTypesetWriter::~CairoTypesetWriter() {
  if (state_->cr != nullptr) cairo_destroy(state_->cr);
  if (state_->surface != nullptr) {
    // Destroying an unfinished surface would finish it and write the rest.
    if (!state_->finished) state_->buffered = [](std::string_view) { return false; };
    cairo_surface_destroy(state_->surface);
  }
}

std::unique_ptr<TypesetPdfWriter> TypesetPdfWriter::Start(PdfSink sink, const PdfInfo& info,
                                                          std::string& error) {
  const TypesetFonts* fonts = TypesetFonts::Get(error);
  if (fonts == nullptr) return nullptr;
  auto state = std::make_unique<TypesetState>();
  state->sink = std::move(sink);
  TypesetState* const buffering = state.get();
  state->buffered = [buffering](std::string_view bytes) {
    buffering->buffer.append(bytes);
    return buffering->buffer.size() < TypesetState::kBufferBytes ? buffering->sink_ok
                                                                 : buffering->Flush();
  };
  state->fonts = fonts;
  state->paper = info.paper;
  state->key_steps = info.key_steps;
  const PaperSize size = SizeOf(info.paper);
  // The state does not move from here on, so the sink's address stays good.
  state->surface = cairo_pdf_surface_create_for_stream(WriteToPdfSink, &state->buffered, size.width,
                                                       size.height);
  SetPdfMetadata(state->surface, info);
  state->cr = cairo_create(state->surface);
  return std::make_unique<CairoTypesetWriter>(std::move(state));
}

bool CairoTypesetWriter::AddDocument(const SheetModel& sheet, SheetDocument document) {
  return AddPages(
      PlanSheetDocument(sheet, document, state_->paper, *state_->fonts, state_->key_steps));
}

bool CairoTypesetWriter::AddSheet(const SheetModel& sheet) {
  const PlannedSheet planned = PlanSheet(sheet, state_->paper, *state_->fonts, state_->key_steps);
  return AddPages(planned.worksheet) && AddPages(planned.key);
}

bool CairoTypesetWriter::AddPages(const std::vector<PlannedPage>& pages) {
  if (!state_->ok()) return false;
  for (const PlannedPage& page : pages) {
    DrawPlannedPage(state_->cr, page, *state_->fonts);
    cairo_show_page(state_->cr);
    ++state_->pages;
    if (!state_->ok() || !state_->Flush()) return false;
  }
  return state_->ok();
}

bool CairoTypesetWriter::Finish() {
  if (state_->finished) return state_->ok();
  if (state_->pages == 0 && state_->ok()) cairo_show_page(state_->cr);
  cairo_surface_finish(state_->surface);
  state_->finished = true;
  const bool flushed = state_->Flush();
  return cairo_surface_status(state_->surface) == CAIRO_STATUS_SUCCESS && flushed;
}

}  // namespace vordane
