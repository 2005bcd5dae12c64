#include "platform/typeset_pdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/load_once.h"
#include "services/cp437.h"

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

std::string PdfDate(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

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

// cairo's stream callback: hands the bytes to the PdfSink that is its
// closure.
cairo_status_t WriteToPdfSink(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<PdfSink*>(closure);
  const bool ok = (*sink)(std::string_view(reinterpret_cast<const char*>(data), length));
  return ok ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

constexpr const char* kTextFamily = "TeX Gyre Termes";
constexpr const char* kMathFamily = "TeX Gyre Termes Math";

struct FontFile {
  const char* configured;  // found by fontconfig when the build was configured
  const char* debian;      // where Debian's package puts it
  const char* package;
};

constexpr const char* kTexGyre = "/usr/share/texmf/fonts/opentype/public/tex-gyre/";
constexpr const char* kTexGyreMath = "/usr/share/texmf/fonts/opentype/public/tex-gyre-math/";

// In this order: FindTypesetFontFiles gives the files so, and the faces
// below are numbered so.
const std::array<std::pair<FontFile, const char*>, 4> kFontFiles = {{
    {{VORDANE_TYPESET_REGULAR_FONT, "texgyretermes-regular.otf", "fonts-texgyre"}, kTexGyre},
    {{VORDANE_TYPESET_ITALIC_FONT, "texgyretermes-italic.otf", "fonts-texgyre"}, kTexGyre},
    {{VORDANE_TYPESET_BOLD_FONT, "texgyretermes-bold.otf", "fonts-texgyre"}, kTexGyre},
    {{VORDANE_TYPESET_MATH_FONT, "texgyretermes-math.otf", "fonts-texgyre-math"}, kTexGyreMath},
}};
enum FaceIndex : size_t { kRegularFace, kItalicFace, kBoldFace, kMathFace, kFallbackFace };

// A face for characters the text faces lack (a school heading may hold
// any character).
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool Readable(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

// HarfBuzz, loaded when the first typeset page is made: the classic program
// and the other commands start without it and the GLib it links.
struct HarfBuzzApi {
  decltype(&::hb_blob_create_from_file_or_fail) blob_create_from_file_or_fail = nullptr;
  decltype(&::hb_blob_destroy) blob_destroy = nullptr;
  decltype(&::hb_face_create) face_create = nullptr;
  decltype(&::hb_face_destroy) face_destroy = nullptr;
  decltype(&::hb_face_get_glyph_count) face_get_glyph_count = nullptr;
  decltype(&::hb_font_create) font_create = nullptr;
  decltype(&::hb_font_set_scale) font_set_scale = nullptr;
  decltype(&::hb_font_get_nominal_glyph) font_get_nominal_glyph = nullptr;
  decltype(&::hb_font_get_h_extents) font_get_h_extents = nullptr;
  decltype(&::hb_buffer_create) buffer_create = nullptr;
  decltype(&::hb_buffer_clear_contents) buffer_clear_contents = nullptr;
  decltype(&::hb_buffer_set_direction) buffer_set_direction = nullptr;
  decltype(&::hb_buffer_set_script) buffer_set_script = nullptr;
  decltype(&::hb_buffer_set_language) buffer_set_language = nullptr;
  decltype(&::hb_buffer_set_flags) buffer_set_flags = nullptr;
  decltype(&::hb_buffer_set_cluster_level) buffer_set_cluster_level = nullptr;
  decltype(&::hb_buffer_set_invisible_glyph) buffer_set_invisible_glyph = nullptr;
  decltype(&::hb_buffer_add_utf8) buffer_add_utf8 = nullptr;
  decltype(&::hb_buffer_get_glyph_infos) buffer_get_glyph_infos = nullptr;
  decltype(&::hb_buffer_get_glyph_positions) buffer_get_glyph_positions = nullptr;
  decltype(&::hb_shape) shape = nullptr;
  decltype(&::hb_language_from_string) language_from_string = nullptr;
  decltype(&::hb_unicode_funcs_get_default) unicode_funcs_get_default = nullptr;
  decltype(&::hb_unicode_general_category) unicode_general_category = nullptr;
  decltype(&::hb_unicode_script) unicode_script = nullptr;
};

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// The loaded functions, or null when HarfBuzz cannot be loaded. Loaded once.
const HarfBuzzApi* LoadHarfBuzz() {
  static const std::optional<HarfBuzzApi> loaded = []() -> std::optional<HarfBuzzApi> {
    void* library = dlopen("libharfbuzz.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return std::nullopt;
    HarfBuzzApi api;
    const bool all =
        Resolve(library, "hb_blob_create_from_file_or_fail", api.blob_create_from_file_or_fail) &&
        Resolve(library, "hb_blob_destroy", api.blob_destroy) &&
        Resolve(library, "hb_face_create", api.face_create) &&
        Resolve(library, "hb_face_destroy", api.face_destroy) &&
        Resolve(library, "hb_face_get_glyph_count", api.face_get_glyph_count) &&
        Resolve(library, "hb_font_create", api.font_create) &&
        Resolve(library, "hb_font_set_scale", api.font_set_scale) &&
        Resolve(library, "hb_font_get_nominal_glyph", api.font_get_nominal_glyph) &&
        Resolve(library, "hb_font_get_h_extents", api.font_get_h_extents) &&
        Resolve(library, "hb_buffer_create", api.buffer_create) &&
        Resolve(library, "hb_buffer_clear_contents", api.buffer_clear_contents) &&
        Resolve(library, "hb_buffer_set_direction", api.buffer_set_direction) &&
        Resolve(library, "hb_buffer_set_script", api.buffer_set_script) &&
        Resolve(library, "hb_buffer_set_language", api.buffer_set_language) &&
        Resolve(library, "hb_buffer_set_flags", api.buffer_set_flags) &&
        Resolve(library, "hb_buffer_set_cluster_level", api.buffer_set_cluster_level) &&
        Resolve(library, "hb_buffer_set_invisible_glyph", api.buffer_set_invisible_glyph) &&
        Resolve(library, "hb_buffer_add_utf8", api.buffer_add_utf8) &&
        Resolve(library, "hb_buffer_get_glyph_infos", api.buffer_get_glyph_infos) &&
        Resolve(library, "hb_buffer_get_glyph_positions", api.buffer_get_glyph_positions) &&
        Resolve(library, "hb_shape", api.shape) &&
        Resolve(library, "hb_language_from_string", api.language_from_string) &&
        Resolve(library, "hb_unicode_funcs_get_default", api.unicode_funcs_get_default) &&
        Resolve(library, "hb_unicode_general_category", api.unicode_general_category) &&
        Resolve(library, "hb_unicode_script", api.unicode_script);
    if (!all) return std::nullopt;
    return api;
  }();
  return loaded ? &*loaded : nullptr;
}

// One character of a run: its code point and its bytes in the run's text.
struct Character {
  hb_codepoint_t code = 0;
  uint32_t offset = 0;
  uint32_t length = 0;
};

// The characters of UTF-8 `text`; a byte that starts no character is read
// as U+FFFD, as HarfBuzz reads it.
std::vector<Character> Characters(std::string_view text) {
  std::vector<Character> characters;
  for (size_t i = 0; i < text.size();) {
    const Utf8Char c = DecodeUtf8(text.substr(i)).value_or(Utf8Char{0xFFFD, 1});
    characters.push_back(
        Character{c.code_point, static_cast<uint32_t>(i), static_cast<uint32_t>(c.length)});
    i += c.length;
  }
  return characters;
}

// Brackets and quotes that pair up, opening then closing: a closing one
// belongs to the script of its opening one.
constexpr std::array<hb_codepoint_t, 34> kPairedCharacters = {
    0x0028, 0x0029, 0x003C, 0x003E, 0x005B, 0x005D, 0x007B, 0x007D, 0x00AB, 0x00BB, 0x2018, 0x2019,
    0x201C, 0x201D, 0x2039, 0x203A, 0x3008, 0x3009, 0x300A, 0x300B, 0x300C, 0x300D, 0x300E, 0x300F,
    0x3010, 0x3011, 0x3014, 0x3015, 0x3016, 0x3017, 0x3018, 0x3019, 0x301A, 0x301B};

int PairIndex(hb_codepoint_t code) {
  const auto* found = std::lower_bound(kPairedCharacters.begin(), kPairedCharacters.end(), code);
  return found != kPairedCharacters.end() && *found == code
             ? static_cast<int>(found - kPairedCharacters.begin())
             : -1;
}

bool ScriptIsCommon(hb_script_t script) {
  return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED;
}

// A stretch of characters [begin, end) in one script.
struct ScriptRun {
  size_t begin = 0;
  size_t end = 0;
  hb_script_t script = HB_SCRIPT_COMMON;
};

// The runs of `characters` in one script each, the characters common to
// all scripts (digits, blanks, signs) going with the run they stand in, and
// a closing bracket with its opening one.
std::vector<ScriptRun> ScriptRuns(const HarfBuzzApi& hb, const std::vector<Character>& characters) {
  hb_unicode_funcs_t* unicode = hb.unicode_funcs_get_default();
  struct Open {
    int pair;
    hb_script_t script;
  };
  std::vector<Open> open;
  std::vector<ScriptRun> runs;
  size_t i = 0;
  while (i < characters.size()) {
    ScriptRun run{i, i, HB_SCRIPT_COMMON};
    size_t settled = open.size();  // the open brackets whose script is known
    for (; i < characters.size(); ++i) {
      hb_script_t script = hb.unicode_script(unicode, characters[i].code);
      const int pair = PairIndex(characters[i].code);
      const bool opening = pair >= 0 && pair % 2 == 0;
      const bool closing = pair >= 0 && !opening;
      if (opening) {
        open.push_back(Open{pair, run.script});
      } else if (closing) {
        while (!open.empty() && open.back().pair != pair - 1) open.pop_back();
        settled = std::min(settled, open.size());
        if (!open.empty()) script = open.back().script;
      }
      if (!ScriptIsCommon(run.script) && !ScriptIsCommon(script) && script != run.script) break;
      if (ScriptIsCommon(run.script) && !ScriptIsCommon(script)) {
        run.script = script;
        for (; settled < open.size(); ++settled) open[settled].script = script;
      }
      if (closing && !open.empty()) {
        open.pop_back();
        settled = std::min(settled, open.size());
      }
    }
    run.end = i;
    runs.push_back(run);
  }
  return runs;
}

// The faces and the shaping buffer every document is measured and drawn
// with, made once for the whole run. Each face is read twice from its file:
// by HarfBuzz, which measures and shapes, and by FreeType, through which
// cairo draws and embeds it.
class TypesetFonts : public TextMeasure {
 public:
  static const TypesetFonts* Get(std::string& error) {
    return LoadOnceForTheRun<TypesetFonts>(
        [](std::string& reason) {
          std::unique_ptr<TypesetFonts> fonts;
          const std::vector<std::string> files = FindTypesetFontFiles(reason);
          if (files.empty()) return fonts;
          fonts.reset(new TypesetFonts());
          if (!fonts->Load(files, reason)) fonts.reset();
          return fonts;
        },
        error);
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
  // (outlines are not hinted, so they scale exactly): one HarfBuzz font per
  // face, however many sizes a page uses.
  static constexpr double kReferenceSize = 10;
  // HarfBuzz's positions at the reference size are whole numbers of these
  // units of a point, 1/1024, rounded once for each glyph: widths and
  // places are exact sums of them.
  static constexpr int kUnitsPerPoint = 1024;
  // The glyph HarfBuzz gives characters that show nothing (joiners, soft
  // hyphens): never drawn.
  static constexpr hb_codepoint_t kInvisibleGlyph = 0xFFFFFFFFu;

  struct Face {
    hb_font_t* font = nullptr;          // at the reference size
    cairo_font_face_t* face = nullptr;  // holds its FreeType face
    int ascender = 0;                   // above the baseline, in units
    int descender = 0;                  // below the baseline, in units
  };

  // A run of text shaped once, measured and drawn from then on as it is:
  // a sheet repeats the same few runs ("x", "=", "+", digits) many times.
  // Its glyphs as HarfBuzz shaped them, one segment for each face it uses
  // in turn, drawn directly with cairo (positions at the reference size,
  // from the run's left end on its baseline).
  struct Segment {
    cairo_font_face_t* face = nullptr;  // one of faces_
    std::vector<cairo_glyph_t> glyphs;
    std::string text;
  };
  struct Run {
    TextMetrics metrics;
    std::vector<Segment> segments;
  };

  // The characters of a script run on one face: [begin, end) and the face's
  // place in the role's order of faces.
  struct Item {
    size_t begin = 0;
    size_t end = 0;
    size_t choice = 0;
  };
  static constexpr size_t kNoChoice = SIZE_MAX;

  // Characters that take the face of the text around them: blanks,
  // controls and format characters, variation selectors.
  bool TakesNeighbourFace(hb_codepoint_t code) const {
    switch (hb_->unicode_general_category(unicode_, code)) {
      case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
      case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
      case HB_UNICODE_GENERAL_CATEGORY_SURROGATE:
      case HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR:
      case HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR:
        return true;
      case HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR:
        return code != 0x1680;  // Ogham's space mark is a visible stroke
      default:
        return (code >= 0xFE00 && code <= 0xFE0F) || (code >= 0xE0100 && code <= 0xE01EF);
    }
  }

  // The place in `order` of the first face with a glyph for `code`; the
  // first face when none has one.
  size_t Choose(const std::vector<size_t>& order, hb_codepoint_t code) const {
    for (size_t choice = 0; choice < order.size(); ++choice) {
      hb_codepoint_t glyph = 0;
      if (hb_->font_get_nominal_glyph(faces_[order[choice]].font, code, &glyph)) return choice;
    }
    return 0;
  }

  // The items of one script run. Each character goes to the first face of
  // the role's order that has it; blanks and the like join the item they
  // stand in, except that blanks ending an item of a later face go to the
  // next item when that one's face comes earlier, so that the fallback
  // face holds only what needs it.
  void AddItems(const std::vector<size_t>& order, const std::vector<Character>& characters,
                const ScriptRun& run, std::vector<Item>& items) const {
    const size_t first = items.size();
    size_t blanks = 0;  // the blanks ending the current item
    for (size_t i = run.begin; i < run.end; ++i) {
      const bool blank = TakesNeighbourFace(characters[i].code);
      size_t choice = blank ? kNoChoice : Choose(order, characters[i].code);
      if (items.size() > first) {
        Item& item = items.back();
        if (item.choice == kNoChoice && choice != kNoChoice) {
          item.choice = choice;
        } else if (item.choice != kNoChoice && choice == kNoChoice) {
          choice = item.choice;
        }
        if (item.choice == choice) {
          item.end = i + 1;
          blanks = blank ? blanks + 1 : 0;
          continue;
        }
        size_t begin = i;
        if (blanks > 0 && blanks < item.end - item.begin && choice < item.choice) {
          begin = i - blanks;
          item.end = begin;
        }
        items.push_back(Item{begin, i + 1, choice});
      } else {
        items.push_back(Item{i, i + 1, choice});
      }
      blanks = blank ? 1 : 0;
    }
    // Only blanks: the role's face.
    if (items.size() > first && items.back().choice == kNoChoice) items.back().choice = 0;
  }

  const Run& Shaped(TextRole role, std::string_view text) const {
    auto key = std::make_pair(role, std::string(text));
    const auto found = runs_.find(key);
    if (found != runs_.end()) return found->second;
    // Bounded, so that a file of a thousand sheets (each with numbers of
    // its own) needs no more memory than one: when full it starts again,
    // and the few runs every sheet repeats are shaped anew (the same glyphs).
    if (runs_.size() >= kMostRuns) runs_.clear();
    const std::vector<size_t>& order = orders_[static_cast<size_t>(role)];
    const std::vector<Character> characters = Characters(text);
    std::vector<ScriptRun> script_runs = ScriptRuns(*hb_, characters);
    Run run;
    int width = 0;
    int ascender = 0;
    int descender = 0;
    std::vector<Item> items;
    for (const ScriptRun& script_run : script_runs) {
      items.clear();
      AddItems(order, characters, script_run, items);
      for (const Item& item : items) {
        const Face& face = faces_[order[item.choice]];
        ascender = std::max(ascender, face.ascender);
        descender = std::max(descender, face.descender);
        const uint32_t begin = characters[item.begin].offset;
        const uint32_t end = characters[item.end - 1].offset + characters[item.end - 1].length;
        hb_->buffer_clear_contents(buffer_);
        hb_->buffer_set_direction(buffer_, HB_DIRECTION_LTR);
        hb_->buffer_set_script(buffer_, script_run.script);
        hb_->buffer_set_language(buffer_, language_);
        hb_->buffer_set_flags(
            buffer_, static_cast<hb_buffer_flags_t>(HB_BUFFER_FLAG_BOT | HB_BUFFER_FLAG_EOT));
        hb_->buffer_set_cluster_level(buffer_, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
        hb_->buffer_set_invisible_glyph(buffer_, kInvisibleGlyph);
        // The whole text as context, the item's characters to shape.
        hb_->buffer_add_utf8(buffer_, text.data(), static_cast<int>(text.size()), begin,
                             static_cast<int>(end - begin));
        hb_->shape(face.font, buffer_, nullptr, 0);
        unsigned int count = 0;
        const hb_glyph_info_t* infos = hb_->buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* positions = hb_->buffer_get_glyph_positions(buffer_, &count);
        Segment segment;
        segment.face = face.face;
        segment.text = std::string(text.substr(begin, end - begin));
        for (unsigned int i = 0; i < count; ++i) {
          // No glyph (.notdef) and invisible ones take their room but are
          // not drawn.
          if (infos[i].codepoint != 0 && infos[i].codepoint != kInvisibleGlyph) {
            segment.glyphs.push_back(cairo_glyph_t{
                infos[i].codepoint, (width + positions[i].x_offset) / double{kUnitsPerPoint},
                -positions[i].y_offset / double{kUnitsPerPoint}});
          }
          width += positions[i].x_advance;
        }
        if (!segment.glyphs.empty()) run.segments.push_back(std::move(segment));
      }
    }
    if (characters.empty()) {
      const Face& face = faces_[order[0]];
      ascender = face.ascender;
      descender = face.descender;
    }
    run.metrics.width = width / double{kUnitsPerPoint};
    run.metrics.ascent = ascender / double{kUnitsPerPoint};
    run.metrics.descent = descender / double{kUnitsPerPoint};
    return runs_.emplace(std::move(key), std::move(run)).first->second;
  }

  TypesetFonts() = default;

  // Opens `file` as face `index`, or says why not. `family`: the family the
  // file must hold, if any.
  bool LoadFace(size_t index, const std::string& file, const char* family, std::string& error) {
    hb_blob_t* blob = hb_->blob_create_from_file_or_fail(file.c_str());
    FT_Face ft_face = nullptr;
    if (blob == nullptr || FT_New_Face(library_, file.c_str(), 0, &ft_face) != 0) {
      if (blob != nullptr) hb_->blob_destroy(blob);
      error = "cannot load the font " + file;
      return false;
    }
    hb_face_t* hb_face = hb_->face_create(blob, 0);
    hb_->blob_destroy(blob);  // the face holds it
    if (hb_->face_get_glyph_count(hb_face) == 0 ||
        (family != nullptr &&
         (ft_face->family_name == nullptr || std::string_view(ft_face->family_name) != family))) {
      hb_->face_destroy(hb_face);
      FT_Done_Face(ft_face);
      error = "the font " + file + " cannot be used" +
              (family != nullptr ? std::string(" (it should be ") + family + ")" : "");
      return false;
    }
    Face& face = faces_[index];
    face.font = hb_->font_create(hb_face);
    hb_->face_destroy(hb_face);  // the font holds it
    const int scale = static_cast<int>(kReferenceSize) * kUnitsPerPoint;
    hb_->font_set_scale(face.font, scale, scale);
    hb_font_extents_t extents{};
    hb_->font_get_h_extents(face.font, &extents);
    face.ascender = extents.ascender;
    face.descender = -extents.descender;
    // cairo draws with the FreeType face, which must live as long as
    // cairo's face does: cairo closes it when it lets its face go.
    face.face = cairo_ft_font_face_create_for_ft_face(ft_face, 0);
    static const cairo_user_data_key_t kFreeTypeFace{};
    if (cairo_font_face_set_user_data(face.face, &kFreeTypeFace, ft_face, [](void* closed) {
          FT_Done_Face(static_cast<FT_Face>(closed));
        }) != CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(face.face);
      FT_Done_Face(ft_face);
      face.face = nullptr;
      error = "cannot load the font " + file;
      return false;
    }
    return true;
  }

  bool Load(const std::vector<std::string>& files, std::string& error) {
    hb_ = LoadHarfBuzz();
    if (hb_ == nullptr) {
      error = "cannot load HarfBuzz (Debian: libharfbuzz0b)";
      return false;
    }
    if (FT_Init_FreeType(&library_) != 0) {
      error = "cannot start FreeType";
      return false;
    }
    const std::array<const char*, 4> families = {kTextFamily, kTextFamily, kTextFamily,
                                                 kMathFamily};
    for (size_t i = 0; i < files.size() && i < families.size(); ++i) {
      if (!LoadFace(i, files[i], families[i], error)) return false;
    }
    std::string ignored;
    const bool fallback =
        Readable(kFallbackFont) && LoadFace(kFallbackFace, kFallbackFont, nullptr, ignored);
    // The faces each role looks in, in turn, for a character: its own,
    // then DejaVu Sans, then the math face (for the math role, the regular
    // text face; the three text faces have the same characters, so one
    // stands for all).
    const std::array<std::pair<TextRole, size_t>, 5> roles = {{
        {TextRole::kIdentifier, kItalicFace},
        {TextRole::kNumber, kRegularFace},
        {TextRole::kOperator, kMathFace},
        {TextRole::kText, kRegularFace},
        {TextRole::kBold, kBoldFace},
    }};
    for (const auto& [role, own] : roles) {
      std::vector<size_t>& order = orders_[static_cast<size_t>(role)];
      order.push_back(own);
      if (fallback) order.push_back(kFallbackFace);
      order.push_back(own == kMathFace ? kRegularFace : kMathFace);
    }
    unicode_ = hb_->unicode_funcs_get_default();
    // English whatever the locale: the pages are in English, and the
    // faces' forms for other languages (Turkish, Romanian, ...) are not
    // wanted in them.
    language_ = hb_->language_from_string("en", -1);
    buffer_ = hb_->buffer_create();
    return true;
  }

  const HarfBuzzApi* hb_ = nullptr;
  FT_Library library_ = nullptr;
  std::array<Face, 5> faces_{};
  std::array<std::vector<size_t>, 5> orders_;  // by TextRole: indexes into faces_
  hb_unicode_funcs_t* unicode_ = nullptr;
  hb_language_t language_ = nullptr;
  mutable std::mutex mutex_;
  mutable hb_buffer_t* buffer_ = nullptr;
  // The runs shaped so far, up to kMostRuns of them (see Shaped).
  static constexpr size_t kMostRuns = 2048;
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
    case PlacedShape::Type::kSegment:
    case PlacedShape::Type::kArrow: {
      cairo_set_source_rgb(cr, shape.grey, shape.grey, shape.grey);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      const double length = std::hypot(w, h);
      // An arrowhead as long as three line widths and at least 5 pt, the
      // stroke ending where the head begins.
      const double head = shape.type == PlacedShape::Type::kArrow && length > 0
                              ? std::min(length, std::max(5.0, 3 * shape.line))
                              : 0;
      const double ux = length > 0 ? w / length : 0;
      const double uy = length > 0 ? h / length : 0;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + w - ux * head * 0.9, y + h - uy * head * 0.9);
      cairo_stroke(cr);
      if (head > 0) {
        const double half = head * 0.45;
        cairo_move_to(cr, x + w, y + h);
        cairo_line_to(cr, x + w - ux * head - uy * half, y + h - uy * head + ux * half);
        cairo_line_to(cr, x + w - ux * head + uy * half, y + h - uy * head - ux * half);
        cairo_close_path(cr);
        cairo_fill(cr);
      }
      break;
    }
    case PlacedShape::Type::kDisc:
    case PlacedShape::Type::kRing: {
      const double radius = std::min(w, h) / 2;
      cairo_new_sub_path(cr);
      cairo_arc(cr, x + w / 2, y + h / 2, radius - shape.line / 2, 0, 2 * M_PI);
      if (shape.type == PlacedShape::Type::kDisc) {
        cairo_set_source_rgb(cr, shape.grey, shape.grey, shape.grey);
        cairo_fill_preserve(cr);
      } else {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, shape.grey, shape.grey, shape.grey);
      }
      cairo_stroke(cr);
      break;
    }
    case PlacedShape::Type::kOpenParenthesis:
    case PlacedShape::Type::kCloseParenthesis: {
      // A curve bowed away from the body, its ends near the body's side.
      const bool open = shape.type == PlacedShape::Type::kOpenParenthesis;
      const double outer = open ? x + w * 0.2 : x + w * 0.8;
      const double inner = open ? x + w * 0.85 : x + w * 0.15;
      cairo_move_to(cr, inner, y + shape.line / 2);
      cairo_curve_to(cr, outer, y + h * 0.2, outer, y + h * 0.8, inner, y + h - shape.line / 2);
      cairo_stroke(cr);
      break;
    }
    case PlacedShape::Type::kOpenBracket:
    case PlacedShape::Type::kCloseBracket: {
      const bool open = shape.type == PlacedShape::Type::kOpenBracket;
      const double stem = open ? x + w * 0.3 : x + w * 0.7;
      const double end = open ? x + w * 0.85 : x + w * 0.15;
      cairo_move_to(cr, end, y + shape.line / 2);
      cairo_line_to(cr, stem, y + shape.line / 2);
      cairo_line_to(cr, stem, y + h - shape.line / 2);
      cairo_line_to(cr, end, y + h - shape.line / 2);
      cairo_stroke(cr);
      break;
    }
    case PlacedShape::Type::kBar:
      cairo_move_to(cr, x + w / 2, y);
      cairo_line_to(cr, x + w / 2, y + h);
      cairo_stroke(cr);
      break;
  }
  cairo_restore(cr);
}

void DrawPlannedPage(cairo_t* cr, const PlannedPage& page, const TypesetFonts& fonts) {
  // The page's white first. It looks the same as the bare page, but cairo's
  // PDF surface keeps the area every drawing covers as a region of
  // rectangles, and adding to one costs as much as it holds: begun with the
  // whole page it stays one rectangle, instead of growing with every run of
  // text (for a 100-problem sheet and its key, 11 M of 139 M instructions).
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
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
  size_t pages() const override { return static_cast<size_t>(state_->pages); }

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
