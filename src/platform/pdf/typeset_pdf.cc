#include "platform/pdf/typeset_pdf.h"

#include <dlfcn.h>
#include <hb-ot.h>
#include <hb-subset.h>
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
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/pdf/load_once.h"
#include "platform/pdf/pdf_module.h"
#include "platform/pdf/pdf_tags.h"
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
enum FaceIndex : size_t { kRegularFace, kItalicFace, kBoldFace, kMathFace, kFirstFallbackFace };

// Faces for characters the text faces lack (a school heading may hold any
// character), asked in this order: DejaVu Sans, then faces of symbols and
// emoji without colour, each where Debian's package puts it when it is
// installed. Nothing is fetched: a missing face is passed over.
constexpr std::array<const char*, 4> kFallbackFonts = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",              // fonts-dejavu-core
    "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",   // fonts-symbola
    "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",  // fonts-noto-core
    "/usr/share/fonts/truetype/noto/NotoSansSymbols-Regular.ttf",   // fonts-noto-core
};
constexpr size_t kMostFaces = kFirstFallbackFace + kFallbackFonts.size();

// The character drawn for one that no face has.
constexpr hb_codepoint_t kReplacementCharacter = 0xFFFD;

bool Readable(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

// HarfBuzz, loaded when the first typeset page is made: the classic program
// and the other commands start without it and the GLib it links.
struct HarfBuzzApi {
  decltype(&::hb_blob_create_from_file_or_fail) blob_create_from_file_or_fail = nullptr;
  decltype(&::hb_blob_destroy) blob_destroy = nullptr;
  decltype(&::hb_blob_get_data) blob_get_data = nullptr;
  decltype(&::hb_face_create) face_create = nullptr;
  decltype(&::hb_face_destroy) face_destroy = nullptr;
  decltype(&::hb_face_get_glyph_count) face_get_glyph_count = nullptr;
  decltype(&::hb_face_get_upem) face_get_upem = nullptr;
  decltype(&::hb_face_reference_blob) face_reference_blob = nullptr;
  decltype(&::hb_face_reference_table) face_reference_table = nullptr;
  decltype(&::hb_font_create) font_create = nullptr;
  decltype(&::hb_font_set_scale) font_set_scale = nullptr;
  decltype(&::hb_font_get_nominal_glyph) font_get_nominal_glyph = nullptr;
  decltype(&::hb_font_get_h_extents) font_get_h_extents = nullptr;
  decltype(&::hb_font_get_glyph_h_advance) font_get_glyph_h_advance = nullptr;
  decltype(&::hb_font_get_glyph_extents) font_get_glyph_extents = nullptr;
  decltype(&::hb_font_get_glyph_name) font_get_glyph_name = nullptr;
  decltype(&::hb_buffer_create) buffer_create = nullptr;
  decltype(&::hb_buffer_destroy) buffer_destroy = nullptr;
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
  decltype(&::hb_ot_name_get_utf8) ot_name_get_utf8 = nullptr;
  decltype(&::hb_ot_metrics_get_position) ot_metrics_get_position = nullptr;
  decltype(&::hb_style_get_value) style_get_value = nullptr;
  decltype(&::hb_set_add) set_add = nullptr;
  decltype(&::hb_map_get) map_get = nullptr;
};

// HarfBuzz's subsetter (libharfbuzz-subset), loaded when the first typeset
// document is finished.
struct HarfBuzzSubsetApi {
  decltype(&::hb_subset_input_create_or_fail) input_create_or_fail = nullptr;
  decltype(&::hb_subset_input_destroy) input_destroy = nullptr;
  decltype(&::hb_subset_input_set) input_set = nullptr;
  decltype(&::hb_subset_plan_create_or_fail) plan_create_or_fail = nullptr;
  decltype(&::hb_subset_plan_destroy) plan_destroy = nullptr;
  decltype(&::hb_subset_plan_execute_or_fail) plan_execute_or_fail = nullptr;
  decltype(&::hb_subset_plan_old_to_new_glyph_mapping) plan_old_to_new_glyph_mapping = nullptr;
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
        Resolve(library, "hb_blob_get_data", api.blob_get_data) &&
        Resolve(library, "hb_face_create", api.face_create) &&
        Resolve(library, "hb_face_destroy", api.face_destroy) &&
        Resolve(library, "hb_face_get_glyph_count", api.face_get_glyph_count) &&
        Resolve(library, "hb_face_get_upem", api.face_get_upem) &&
        Resolve(library, "hb_face_reference_blob", api.face_reference_blob) &&
        Resolve(library, "hb_face_reference_table", api.face_reference_table) &&
        Resolve(library, "hb_font_create", api.font_create) &&
        Resolve(library, "hb_font_set_scale", api.font_set_scale) &&
        Resolve(library, "hb_font_get_nominal_glyph", api.font_get_nominal_glyph) &&
        Resolve(library, "hb_font_get_h_extents", api.font_get_h_extents) &&
        Resolve(library, "hb_font_get_glyph_h_advance", api.font_get_glyph_h_advance) &&
        Resolve(library, "hb_font_get_glyph_extents", api.font_get_glyph_extents) &&
        Resolve(library, "hb_font_get_glyph_name", api.font_get_glyph_name) &&
        Resolve(library, "hb_buffer_create", api.buffer_create) &&
        Resolve(library, "hb_buffer_destroy", api.buffer_destroy) &&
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
        Resolve(library, "hb_unicode_script", api.unicode_script) &&
        Resolve(library, "hb_ot_name_get_utf8", api.ot_name_get_utf8) &&
        Resolve(library, "hb_ot_metrics_get_position", api.ot_metrics_get_position) &&
        Resolve(library, "hb_style_get_value", api.style_get_value) &&
        Resolve(library, "hb_set_add", api.set_add) && Resolve(library, "hb_map_get", api.map_get);
    if (!all) return std::nullopt;
    return api;
  }();
  return loaded ? &*loaded : nullptr;
}

// The subsetter, or null when it cannot be loaded (the fonts are then
// embedded whole).
const HarfBuzzSubsetApi* LoadHarfBuzzSubset() {
  static const std::optional<HarfBuzzSubsetApi> loaded = []() -> std::optional<HarfBuzzSubsetApi> {
    void* library = dlopen("libharfbuzz-subset.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return std::nullopt;
    HarfBuzzSubsetApi api;
    const bool all = Resolve(library, "hb_subset_input_create_or_fail", api.input_create_or_fail) &&
                     Resolve(library, "hb_subset_input_destroy", api.input_destroy) &&
                     Resolve(library, "hb_subset_input_set", api.input_set) &&
                     Resolve(library, "hb_subset_plan_create_or_fail", api.plan_create_or_fail) &&
                     Resolve(library, "hb_subset_plan_destroy", api.plan_destroy) &&
                     Resolve(library, "hb_subset_plan_execute_or_fail", api.plan_execute_or_fail) &&
                     Resolve(library, "hb_subset_plan_old_to_new_glyph_mapping",
                             api.plan_old_to_new_glyph_mapping);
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

// A glyph of a shaped run: its place from the run's left end on its
// baseline (y downwards), at the reference size, and the text it stands
// for (empty for the second and later glyphs of one cluster).
struct ShapedGlyph {
  uint32_t id = 0;
  double x = 0;
  double y = 0;
  std::string text;
};

// The glyphs of a run that one face draws, and the run's text they stand
// for (a character no face has is drawn as U+FFFD, and stands for itself).
struct Segment {
  size_t face = 0;
  std::vector<ShapedGlyph> glyphs;
  std::string text;
};

// A run of text shaped once, measured and drawn from then on as it is.
struct ShapedRun {
  TextMetrics metrics;  // at the reference size
  std::vector<Segment> segments;
};

// One face: HarfBuzz's font of it at the reference size for shaping, and
// one at its own units for the PDF's widths and boxes.
struct Face {
  hb_face_t* face = nullptr;
  hb_font_t* font = nullptr;   // at the reference size
  hb_font_t* units = nullptr;  // in font units
  int ascender = 0;            // above the baseline, in 1/1024 pt at the reference size
  int descender = 0;           // below the baseline, likewise
  unsigned per_em = 1000;
  bool cff = false;             // PostScript outlines (else TrueType)
  float italic_angle = 0;       // degrees
  std::string postscript_name;  // "TeXGyreTermes-Regular"
};

// The faces and the shaping buffer every document is measured and drawn
// with, made once for the whole run. Each face is read once, by HarfBuzz,
// which measures, shapes and subsets it.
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
    const TextMetrics& at_reference = Shaped(role, text).metrics;
    const double scale = size / kReferenceSize;
    return TextMetrics{at_reference.width * scale, at_reference.ascent * scale,
                       at_reference.descent * scale};
  }

  // `text` as its glyphs, shaped at kReferenceSize.
  ShapedRun Shape(TextRole role, std::string_view text) const { return Shaped(role, text); }

  const HarfBuzzApi& hb() const { return *hb_; }
  const Face& face(size_t index) const { return faces_[index]; }

  // Every run is shaped at one size and scaled to the size it is set in
  // (outlines are not hinted, so they scale exactly): one HarfBuzz font per
  // face, however many sizes a page uses.
  static constexpr double kReferenceSize = 10;

 private:
  // HarfBuzz's positions at the reference size are whole numbers of these
  // units of a point, 1/1024, rounded once for each glyph: widths and
  // places are exact sums of them.
  static constexpr int kUnitsPerPoint = 1024;
  // The glyph HarfBuzz gives characters that show nothing (joiners, soft
  // hyphens): never drawn.
  static constexpr hb_codepoint_t kInvisibleGlyph = 0xFFFFFFFFu;

  // The characters of a script run on one face: [begin, end) and the face's
  // place in the role's order of faces.
  struct Item {
    size_t begin = 0;
    size_t end = 0;
    size_t choice = 0;
  };
  static constexpr size_t kNoChoice = SIZE_MAX;

  bool HasGlyph(size_t face, hb_codepoint_t code) const {
    hb_codepoint_t glyph = 0;
    return faces_[face].font != nullptr &&
           hb_->font_get_nominal_glyph(faces_[face].font, code, &glyph);
  }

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
      if (HasGlyph(order[choice], code)) return choice;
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

  // Whether a face of `order` has a glyph for `code`.
  bool AnyHas(const std::vector<size_t>& order, hb_codepoint_t code) const {
    return std::any_of(order.begin(), order.end(),
                       [&](size_t face) { return HasGlyph(face, code); });
  }

  // What shaping needs of its own, so that documents are made on many
  // threads at once without a lock: the buffer HarfBuzz shapes in and the
  // runs shaped so far (up to kMostRuns of them, see Shaped). The faces are
  // shared: HarfBuzz's fonts may be used from any thread.
  struct ShapingCache {
    const HarfBuzzApi* hb = nullptr;
    hb_buffer_t* buffer = nullptr;
    std::map<std::pair<TextRole, std::string>, ShapedRun> runs;
    ShapingCache() = default;
    ShapingCache(const ShapingCache&) = delete;
    ShapingCache& operator=(const ShapingCache&) = delete;
    ~ShapingCache() {
      if (buffer != nullptr) hb->buffer_destroy(buffer);
    }
  };
  static constexpr size_t kMostRuns = 2048;
  static constexpr size_t kKeptRuns = 512;

 public:
  // While a document is made, its thread shapes in a cache taken from a
  // pool for the document's time, so that there are as many caches as
  // documents made at once (not as threads that ever made one), each kept
  // warm for the next document. A thread that measures outside a document
  // has a cache of its own.
  class Lease {
   public:
    explicit Lease(const TypesetFonts& fonts) : fonts_(fonts), previous_(leased_) {
      {
        const std::lock_guard<std::mutex> lock(fonts_.pool_mutex_);
        if (!fonts_.pool_.empty()) {
          cache_ = std::move(fonts_.pool_.back());
          fonts_.pool_.pop_back();
        }
      }
      if (cache_ == nullptr) cache_ = std::make_unique<ShapingCache>();
      leased_ = cache_.get();
    }
    ~Lease() {
      if (leased_ == cache_.get()) leased_ = previous_;
      // A cache a large document filled goes back empty: what stays warm
      // for the next document is a small sheet's worth, not a thousand's.
      if (cache_->runs.size() > kKeptRuns) cache_->runs.clear();
      const std::lock_guard<std::mutex> lock(fonts_.pool_mutex_);
      fonts_.pool_.push_back(std::move(cache_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

   private:
    const TypesetFonts& fonts_;
    std::unique_ptr<ShapingCache> cache_;
    ShapingCache* previous_;
  };

 private:
  // The cache leased on this thread, if any.
  static inline thread_local ShapingCache* leased_ = nullptr;

  ShapingCache& Cache() const {
    thread_local ShapingCache own;
    ShapingCache& cache = leased_ != nullptr ? *leased_ : own;
    if (cache.buffer == nullptr) {
      cache.hb = hb_;
      cache.buffer = hb_->buffer_create();
    }
    return cache;
  }

  const ShapedRun& Shaped(TextRole role, std::string_view original) const {
    ShapingCache& cache = Cache();
    std::map<std::pair<TextRole, std::string>, ShapedRun>& runs = cache.runs;
    hb_buffer_t* const buffer = cache.buffer;
    auto key = std::make_pair(role, std::string(original));
    const auto found = runs.find(key);
    if (found != runs.end()) return found->second;
    // Bounded, so that a file of a thousand sheets (each with numbers of
    // its own) needs no more memory than one: when full it starts again,
    // and the few runs every sheet repeats are shaped anew (the same glyphs).
    if (runs.size() >= kMostRuns) runs.clear();
    const std::vector<size_t>& order = orders_[static_cast<size_t>(role)];
    // A character no face has is shaped as the replacement character,
    // character for character, so that each still stands for its own.
    const std::vector<Character> given = Characters(original);
    std::string text;
    bool replaced = false;
    for (const Character& c : given) {
      if (!TakesNeighbourFace(c.code) && !AnyHas(order, c.code)) {
        AppendUtf8(kReplacementCharacter, text);
        replaced = true;
      } else {
        text.append(original.substr(c.offset, c.length));
      }
    }
    const std::vector<Character> characters = replaced ? Characters(text) : given;
    const auto original_text = [&](size_t begin, size_t end) {
      if (begin >= end) return std::string();
      const uint32_t from = given[begin].offset;
      return std::string(
          original.substr(from, given[end - 1].offset + given[end - 1].length - from));
    };
    // The character whose bytes begin at `offset` of the shaped text.
    const auto character_at = [&](uint32_t offset) {
      const auto at =
          std::lower_bound(characters.begin(), characters.end(), offset,
                           [](const Character& c, uint32_t value) { return c.offset < value; });
      return static_cast<size_t>(at - characters.begin());
    };
    std::vector<ScriptRun> script_runs = ScriptRuns(*hb_, characters);
    ShapedRun run;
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
        hb_->buffer_clear_contents(buffer);
        hb_->buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_->buffer_set_script(buffer, script_run.script);
        hb_->buffer_set_language(buffer, language_);
        hb_->buffer_set_flags(
            buffer, static_cast<hb_buffer_flags_t>(HB_BUFFER_FLAG_BOT | HB_BUFFER_FLAG_EOT));
        hb_->buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
        hb_->buffer_set_invisible_glyph(buffer, kInvisibleGlyph);
        // The whole text as context, the item's characters to shape.
        hb_->buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), begin,
                             static_cast<int>(end - begin));
        hb_->shape(face.font, buffer, nullptr, 0);
        unsigned int count = 0;
        const hb_glyph_info_t* infos = hb_->buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_->buffer_get_glyph_positions(buffer, &count);
        Segment segment;
        segment.face = order[item.choice];
        segment.text = original_text(item.begin, item.end);
        for (unsigned int i = 0; i < count; ++i) {
          // A glyph stands for the characters of its cluster, up to the
          // next cluster; the later glyphs of a cluster for nothing.
          std::string stands_for;
          if (i == 0 || infos[i].cluster != infos[i - 1].cluster) {
            size_t last = item.end;
            for (unsigned int j = i + 1; j < count; ++j) {
              if (infos[j].cluster > infos[i].cluster) {
                last = character_at(infos[j].cluster);
                break;
              }
            }
            stands_for = original_text(character_at(infos[i].cluster), last);
          }
          // No glyph (.notdef) and invisible ones take their room but are
          // not drawn.
          if (infos[i].codepoint != 0 && infos[i].codepoint != kInvisibleGlyph) {
            segment.glyphs.push_back(ShapedGlyph{
                infos[i].codepoint, (width + positions[i].x_offset) / double{kUnitsPerPoint},
                -positions[i].y_offset / double{kUnitsPerPoint}, std::move(stands_for)});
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
    return runs.emplace(std::move(key), std::move(run)).first->second;
  }

  TypesetFonts() = default;

  // The face's name `id` (family, PostScript name), empty when it has none.
  std::string Name(hb_face_t* face, hb_ot_name_id_t id) const {
    char name[256] = {};
    unsigned size = sizeof name;
    hb_->ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, &size, name);
    return name;
  }

  // The face's family: its typographic family name where it has one.
  std::string FamilyName(hb_face_t* face) const {
    const std::string typographic = Name(face, HB_OT_NAME_ID_TYPOGRAPHIC_FAMILY);
    return typographic.empty() ? Name(face, HB_OT_NAME_ID_FONT_FAMILY) : typographic;
  }

  // Opens `file` as face `index`, or says why not. `family`: the family the
  // file must hold, if any.
  bool LoadFace(size_t index, const std::string& file, const char* family, std::string& error) {
    hb_blob_t* blob = hb_->blob_create_from_file_or_fail(file.c_str());
    if (blob == nullptr) {
      error = "cannot load the font " + file;
      return false;
    }
    hb_face_t* hb_face = hb_->face_create(blob, 0);
    hb_->blob_destroy(blob);  // the face holds it
    if (hb_->face_get_glyph_count(hb_face) == 0 ||
        (family != nullptr && FamilyName(hb_face) != family)) {
      hb_->face_destroy(hb_face);
      error = "the font " + file + " cannot be used" +
              (family != nullptr ? std::string(" (it should be ") + family + ")" : "");
      return false;
    }
    Face& face = faces_[index];
    face.face = hb_face;
    face.font = hb_->font_create(hb_face);
    const int scale = static_cast<int>(kReferenceSize) * kUnitsPerPoint;
    hb_->font_set_scale(face.font, scale, scale);
    hb_font_extents_t extents{};
    hb_->font_get_h_extents(face.font, &extents);
    face.ascender = extents.ascender;
    face.descender = -extents.descender;
    face.units = hb_->font_create(hb_face);  // in font units
    face.per_em = hb_->face_get_upem(hb_face);
    hb_blob_t* cff = hb_->face_reference_table(hb_face, HB_TAG('C', 'F', 'F', ' '));
    unsigned cff_length = 0;
    hb_->blob_get_data(cff, &cff_length);
    hb_->blob_destroy(cff);
    face.cff = cff_length > 0;
    face.italic_angle = hb_->style_get_value(face.units, HB_STYLE_TAG_SLANT_ANGLE);
    face.postscript_name = Name(hb_face, HB_OT_NAME_ID_POSTSCRIPT_NAME);
    if (face.postscript_name.empty()) face.postscript_name = "Face" + std::to_string(index);
    return true;
  }

  bool Load(const std::vector<std::string>& files, std::string& error) {
    hb_ = LoadHarfBuzz();
    if (hb_ == nullptr) {
      error = "cannot load HarfBuzz (Debian: libharfbuzz0b)";
      return false;
    }
    const std::array<const char*, 4> families = {kTextFamily, kTextFamily, kTextFamily,
                                                 kMathFamily};
    for (size_t i = 0; i < files.size() && i < families.size(); ++i) {
      if (!LoadFace(i, files[i], families[i], error)) return false;
    }
    std::vector<size_t> fallbacks;
    for (size_t i = 0; i < kFallbackFonts.size(); ++i) {
      std::string ignored;
      const size_t index = kFirstFallbackFace + i;
      if (Readable(kFallbackFonts[i]) && LoadFace(index, kFallbackFonts[i], nullptr, ignored)) {
        fallbacks.push_back(index);
      }
    }
    // The faces each role looks in, in turn, for a character: its own,
    // then the fallback faces, then the math face (for the math role, the
    // regular text face; the three text faces have the same characters, so
    // one stands for all).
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
      order.insert(order.end(), fallbacks.begin(), fallbacks.end());
      order.push_back(own == kMathFace ? kRegularFace : kMathFace);
    }
    unicode_ = hb_->unicode_funcs_get_default();
    // English whatever the locale and the sheets' language: the measures
    // are shared by every sheet, the sheets' languages need none of the
    // faces' forms for a language (Turkish, Romanian, ...), and those are
    // not wanted in their mathematics.
    language_ = hb_->language_from_string("en", -1);
    return true;
  }

  const HarfBuzzApi* hb_ = nullptr;
  std::array<Face, kMostFaces> faces_{};
  std::array<std::vector<size_t>, 5> orders_;  // by TextRole: indexes into faces_
  hb_unicode_funcs_t* unicode_ = nullptr;
  hb_language_t language_ = nullptr;
  mutable std::mutex pool_mutex_;
  mutable std::vector<std::unique_ptr<ShapingCache>> pool_;
};

// A PDF name of any glyph name: characters outside the regular ones
// written as #xx.
std::string PdfName(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "/";
  for (unsigned char c : name) {
    const bool regular =
        c > 0x20 && c < 0x7F &&
        std::string_view("#()<>[]{}/%").find(static_cast<char>(c)) == std::string_view::npos;
    if (regular) {
      out += static_cast<char>(c);
    } else {
      out += '#';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// UTF-8 text as the hexadecimal digits of its UTF-16 code units.
std::string Utf16Hex(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const Utf8Char c = DecodeUtf8(utf8).value_or(Utf8Char{0xFFFD, 1});
    utf8.remove_prefix(c.length);
    if (c.code_point >= 0x10000) {
      AppendHex4(out, 0xD800 + ((c.code_point - 0x10000) >> 10));
      AppendHex4(out, 0xDC00 + ((c.code_point - 0x10000) & 0x3FF));
    } else {
      AppendHex4(out, c.code_point);
    }
  }
  return out;
}

// A ToUnicode map of codes `bytes` wide, code k + 1 for texts[k].
std::string ToUnicodeMap(const std::vector<std::string>& texts, int bytes) {
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n";
  cmap += bytes == 1 ? "<00> <FF>\n" : "<0000> <FFFF>\n";
  cmap += "endcodespacerange\n";
  std::vector<size_t> mapped;
  for (size_t k = 0; k < texts.size(); ++k) {
    if (!texts[k].empty()) mapped.push_back(k);
  }
  for (size_t from = 0; from < mapped.size(); from += 100) {
    const size_t to = std::min(mapped.size(), from + 100);
    cmap += std::to_string(to - from) + " beginbfchar\n";
    for (size_t i = from; i < to; ++i) {
      std::string code;
      AppendHex4(code, static_cast<unsigned>(mapped[i] + 1));
      cmap +=
          "<" + (bytes == 1 ? code.substr(2) : code) + "> <" + Utf16Hex(texts[mapped[i]]) + ">\n";
    }
    cmap += "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return cmap;
}

// The PDF fonts a document draws the glyphs of its faces with. A face of
// PostScript outlines is shown through simple fonts of up to 255 glyphs
// each (codes 1 to 255, each glyph by its name), a TrueType face through
// one font of two-byte codes. Codes are given in the order the glyphs are
// first drawn, each standing for the text its glyph stood for then; each
// face used is subset with HarfBuzz when the document is finished, its
// glyphs keeping their names (or mapped to their new numbers).
class DocumentFonts {
 public:
  DocumentFonts(PdfObjects& objects, const TypesetFonts& fonts)
      : objects_(objects), fonts_(fonts) {}

  struct Code {
    int font = 0;
    unsigned code = 0;
    bool stands_for_text = true;  // the code stands for the text given
  };

  Code CodeFor(size_t face, uint32_t glyph, const std::string& text) {
    Use& use = uses_[face];
    const auto found = use.codes.find(glyph);
    if (found != use.codes.end()) {
      const Code& code = found->second;
      return Code{code.font, code.code,
                  fonts_list_[static_cast<size_t>(code.font)].texts[code.code - 1] == text};
    }
    const bool simple = fonts_.face(face).cff;
    const size_t most = simple ? 255 : 65535;
    if (use.fonts.empty() ||
        fonts_list_[static_cast<size_t>(use.fonts.back())].glyphs.size() >= most) {
      use.fonts.push_back(static_cast<int>(fonts_list_.size()));
      fonts_list_.push_back(Font{face, objects_.NewObject(), {}, {}});
    }
    Font& font = fonts_list_[static_cast<size_t>(use.fonts.back())];
    font.glyphs.push_back(glyph);
    font.texts.push_back(text);
    const Code code{use.fonts.back(), static_cast<unsigned>(font.glyphs.size()), true};
    use.codes.emplace(glyph, code);
    return code;
  }

  bool two_bytes(int font) const {
    return !fonts_.face(fonts_list_[static_cast<size_t>(font)].face).cff;
  }
  int object(int font) const { return fonts_list_[static_cast<size_t>(font)].object; }
  // A code's advance, in thousandths of the font size.
  double Width(int font, unsigned code) const {
    const Font& f = fonts_list_[static_cast<size_t>(font)];
    const Face& face = fonts_.face(f.face);
    return 1000.0 * fonts_.hb().font_get_glyph_h_advance(face.units, f.glyphs[code - 1]) /
           face.per_em;
  }

  // Writes every font, with its face's subset.
  void Write() {
    for (size_t face = 0; face < uses_.size(); ++face) {
      if (!uses_[face].fonts.empty()) WriteFace(face);
    }
  }

 private:
  struct Font {
    size_t face = 0;
    int object = 0;
    std::vector<uint32_t> glyphs;  // code k + 1's glyph is glyphs[k]
    std::vector<std::string> texts;
  };
  struct Use {
    std::unordered_map<uint32_t, Code> codes;  // by glyph
    std::vector<int> fonts;
  };
  // A face's font program as embedded: the subset's bytes (for PostScript
  // outlines, its CFF table) and each glyph's number in it.
  struct Program {
    std::string bytes;
    std::unordered_map<uint32_t, uint32_t> glyph;
  };

  Program Subset(const Face& face, const std::vector<uint32_t>& glyphs) const {
    const HarfBuzzApi& hb = fonts_.hb();
    const auto bytes_of = [&hb](hb_blob_t* blob) {
      unsigned length = 0;
      const char* data = hb.blob_get_data(blob, &length);
      std::string bytes(data != nullptr ? data : "", data != nullptr ? length : 0);
      hb.blob_destroy(blob);
      return bytes;
    };
    const auto program_of = [&](hb_face_t* of) {
      return face.cff ? bytes_of(hb.face_reference_table(of, HB_TAG('C', 'F', 'F', ' ')))
                      : bytes_of(hb.face_reference_blob(of));
    };
    Program program;
    const HarfBuzzSubsetApi* subset = LoadHarfBuzzSubset();
    hb_subset_input_t* input = subset != nullptr ? subset->input_create_or_fail() : nullptr;
    if (input != nullptr) {
      hb_set_t* retained = subset->input_set(input, HB_SUBSET_SETS_GLYPH_INDEX);
      hb.set_add(retained, 0);
      for (uint32_t glyph : glyphs) hb.set_add(retained, glyph);
      // A PDF places every glyph itself: the layout tables are not needed.
      hb_set_t* dropped = subset->input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
      for (hb_tag_t tag :
           {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
            HB_TAG('M', 'A', 'T', 'H'), HB_TAG('k', 'e', 'r', 'n'), HB_TAG('B', 'A', 'S', 'E'),
            HB_TAG('J', 'S', 'T', 'F')}) {
        hb.set_add(dropped, tag);
      }
      hb_subset_plan_t* plan = subset->plan_create_or_fail(face.face, input);
      if (plan != nullptr) {
        const hb_map_t* map = subset->plan_old_to_new_glyph_mapping(plan);
        for (uint32_t glyph : glyphs) program.glyph[glyph] = hb.map_get(map, glyph);
        hb_face_t* made = subset->plan_execute_or_fail(plan);
        if (made != nullptr) {
          program.bytes = program_of(made);
          hb.face_destroy(made);
        }
        subset->plan_destroy(plan);
      }
      subset->input_destroy(input);
    }
    if (program.bytes.empty()) {
      // No subsetter: the whole face.
      program.bytes = program_of(face.face);
      for (uint32_t glyph : glyphs) program.glyph[glyph] = glyph;
    }
    return program;
  }

  void WriteFace(size_t index) {
    const HarfBuzzApi& hb = fonts_.hb();
    const Face& face = fonts_.face(index);
    std::vector<uint32_t> glyphs;
    for (int font : uses_[index].fonts) {
      const std::vector<uint32_t>& of = fonts_list_[static_cast<size_t>(font)].glyphs;
      glyphs.insert(glyphs.end(), of.begin(), of.end());
    }
    const Program program = Subset(face, glyphs);
    const double per_em = face.per_em;
    const auto thousandths = [per_em](double units) { return 1000.0 * units / per_em; };

    // A name tag for the subset, the same for the same glyphs.
    uint64_t hash = 1469598103934665603ull ^ index;
    for (uint32_t glyph : glyphs) hash = (hash ^ glyph) * 1099511628211ull;
    std::string name;
    for (int k = 0; k < 6; ++k, hash /= 26) name += static_cast<char>('A' + hash % 26);
    name += "+" + face.postscript_name;

    int x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    for (uint32_t glyph : glyphs) {
      hb_glyph_extents_t e{};
      if (!hb.font_get_glyph_extents(face.units, glyph, &e)) continue;
      x_min = std::min(x_min, e.x_bearing);
      x_max = std::max(x_max, e.x_bearing + e.width);
      y_max = std::max(y_max, e.y_bearing);
      y_min = std::min(y_min, e.y_bearing + e.height);
    }
    hb_font_extents_t extents{};
    hb.font_get_h_extents(face.units, &extents);
    hb_position_t cap_height = extents.ascender;
    hb.ot_metrics_get_position(face.units, HB_OT_METRICS_TAG_CAP_HEIGHT, &cap_height);

    const int file = objects_.NewObject();
    const int descriptor = objects_.NewObject();
    std::string body = "<< /Type /FontDescriptor /FontName " + PdfName(name) + " /Flags " +
                       std::to_string(face.italic_angle != 0 ? 4 + 64 : 4) + " /FontBBox [";
    for (int value : {x_min, y_min, x_max, y_max}) {
      AppendPdfNumber(body, thousandths(value), 0);
      body += ' ';
    }
    body.back() = ']';
    body += " /ItalicAngle ";
    AppendPdfNumber(body, face.italic_angle, 1);
    body += " /Ascent ";
    AppendPdfNumber(body, thousandths(extents.ascender), 0);
    body += " /Descent ";
    AppendPdfNumber(body, thousandths(extents.descender), 0);
    body += " /CapHeight ";
    AppendPdfNumber(body, thousandths(cap_height), 0);
    body += " /StemV 80 ";
    body += face.cff ? "/FontFile3 " : "/FontFile2 ";
    body += PdfReference(file) + " >>";
    objects_.WriteObject(descriptor, body);
    objects_.WriteStream(file, program.bytes,
                         face.cff ? std::string(" /Subtype /Type1C")
                                  : " /Length1 " + std::to_string(program.bytes.size()));

    for (int font_index : uses_[index].fonts) {
      const Font& font = fonts_list_[static_cast<size_t>(font_index)];
      const int to_unicode = objects_.NewObject();
      objects_.WriteStream(to_unicode, ToUnicodeMap(font.texts, face.cff ? 1 : 2));
      std::string widths;
      for (unsigned code = 1; code <= font.glyphs.size(); ++code) {
        AppendPdfNumber(widths, Width(font_index, code), 3);
        widths += ' ';
      }
      if (!widths.empty()) widths.pop_back();
      if (face.cff) {
        std::string differences;
        for (uint32_t glyph : font.glyphs) {
          char glyph_name[128] = {};
          if (!hb.font_get_glyph_name(face.units, glyph, glyph_name, sizeof glyph_name)) {
            std::snprintf(glyph_name, sizeof glyph_name, "g%u", glyph);
          }
          differences += PdfName(glyph_name) + " ";
        }
        objects_.WriteObject(
            font.object, "<< /Type /Font /Subtype /Type1 /BaseFont " + PdfName(name) +
                             " /FirstChar 1 /LastChar " + std::to_string(font.glyphs.size()) +
                             " /Widths [" + widths +
                             "] /Encoding << /Type /Encoding /Differences [1 " + differences +
                             "] >> /FontDescriptor " + PdfReference(descriptor) + " /ToUnicode " +
                             PdfReference(to_unicode) + " >>");
        continue;
      }
      const int cid_font = objects_.NewObject();
      const int cid_to_gid = objects_.NewObject();
      std::string map(2, '\0');  // CID 0: the missing glyph
      for (uint32_t glyph : font.glyphs) {
        const auto found = program.glyph.find(glyph);
        const uint32_t in_subset = found != program.glyph.end() ? found->second : 0;
        map += static_cast<char>((in_subset >> 8) & 0xFF);
        map += static_cast<char>(in_subset & 0xFF);
      }
      objects_.WriteStream(cid_to_gid, map);
      objects_.WriteObject(
          font.object, "<< /Type /Font /Subtype /Type0 /BaseFont " + PdfName(name) +
                           " /Encoding /Identity-H /DescendantFonts [" + PdfReference(cid_font) +
                           "] /ToUnicode " + PdfReference(to_unicode) + " >>");
      objects_.WriteObject(
          cid_font, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + PdfName(name) +
                        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 "
                        ">> /FontDescriptor " +
                        PdfReference(descriptor) + " /W [1 [" + widths + "]] /CIDToGIDMap " +
                        PdfReference(cid_to_gid) + " >>");
    }
  }

  PdfObjects& objects_;
  const TypesetFonts& fonts_;
  std::array<Use, kMostFaces> uses_;
  std::vector<Font> fonts_list_;
};

// Appends the PDF operators of a coordinate pair: x, and y measured up from
// the foot of a page `height` tall.
void AppendPoint(std::string& out, double x, double y, double height) {
  AppendPdfNumber(out, x);
  out += ' ';
  AppendPdfNumber(out, height - y);
  out += ' ';
}

// A drawn shape (a brace, a root sign, tall parentheses, a figure's
// strokes and points), stroked with round ends and joins in its grey.
void AppendShape(std::string& out, const PlacedShape& shape, double height) {
  out += "q\n";
  AppendPdfNumber(out, shape.line);
  out += " w 1 J 1 j\n";
  if (shape.grey != 0) {
    AppendPdfNumber(out, shape.grey);
    out += " g ";
    AppendPdfNumber(out, shape.grey);
    out += " G\n";
  }
  const double x = shape.x;
  const double y = shape.y;
  const double w = shape.width;
  const double h = shape.height;
  const auto move = [&](double px, double py) {
    AppendPoint(out, px, py, height);
    out += "m\n";
  };
  const auto line = [&](double px, double py) {
    AppendPoint(out, px, py, height);
    out += "l\n";
  };
  const auto curve = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
    AppendPoint(out, x1, y1, height);
    AppendPoint(out, x2, y2, height);
    AppendPoint(out, x3, y3, height);
    out += "c\n";
  };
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
      move(right, top);
      curve(stem, top, stem, top, stem, top + r);
      line(stem, middle - r);
      curve(stem, middle, stem, middle, tip, middle);
      curve(stem, middle, stem, middle, stem, middle + r);
      line(stem, bottom - r);
      curve(stem, bottom, stem, bottom, right, bottom);
      break;
    }
    case PlacedShape::Type::kRadicalSign:
      // A short rising stroke, a long fall to the foot, the climb to the bar.
      move(x, y + h * 0.62);
      line(x + w * 0.2, y + h * 0.52);
      line(x + w * 0.5, y + h - shape.line / 2);
      line(x + w, y + shape.line / 2);
      break;
    case PlacedShape::Type::kSegment:
    case PlacedShape::Type::kArrow: {
      out += "0 J\n";
      const double length = std::hypot(w, h);
      // An arrowhead as long as three line widths and at least 5 pt, the
      // stroke ending where the head begins.
      const double head = shape.type == PlacedShape::Type::kArrow && length > 0
                              ? std::min(length, std::max(5.0, 3 * shape.line))
                              : 0;
      const double ux = length > 0 ? w / length : 0;
      const double uy = length > 0 ? h / length : 0;
      move(x, y);
      line(x + w - ux * head * 0.9, y + h - uy * head * 0.9);
      out += "S\n";
      if (head > 0) {
        const double half = head * 0.45;
        move(x + w, y + h);
        line(x + w - ux * head - uy * half, y + h - uy * head + ux * half);
        line(x + w - ux * head + uy * half, y + h - uy * head - ux * half);
        out += "h f\n";
      }
      out += "Q\n";
      return;
    }
    case PlacedShape::Type::kDisc:
    case PlacedShape::Type::kRing: {
      // A circle as four Bézier quarters (the control points 0.5523 of the
      // radius along the tangents), filled grey (a disc) or white (a ring)
      // and stroked.
      const double r = std::min(w, h) / 2 - shape.line / 2;
      const double cx = x + w / 2;
      const double cy = y + h / 2;
      const double k = 0.5523 * r;
      move(cx + r, cy);
      curve(cx + r, cy + k, cx + k, cy + r, cx, cy + r);
      curve(cx - k, cy + r, cx - r, cy + k, cx - r, cy);
      curve(cx - r, cy - k, cx - k, cy - r, cx, cy - r);
      curve(cx + k, cy - r, cx + r, cy - k, cx + r, cy);
      if (shape.type == PlacedShape::Type::kRing) out += "1 g\n";
      out += "h B\nQ\n";
      return;
    }
    case PlacedShape::Type::kOpenParenthesis:
    case PlacedShape::Type::kCloseParenthesis: {
      // A curve bowed away from the body, its ends near the body's side.
      const bool open = shape.type == PlacedShape::Type::kOpenParenthesis;
      const double outer = open ? x + w * 0.2 : x + w * 0.8;
      const double inner = open ? x + w * 0.85 : x + w * 0.15;
      move(inner, y + shape.line / 2);
      curve(outer, y + h * 0.2, outer, y + h * 0.8, inner, y + h - shape.line / 2);
      break;
    }
    case PlacedShape::Type::kOpenBracket:
    case PlacedShape::Type::kCloseBracket: {
      const bool open = shape.type == PlacedShape::Type::kOpenBracket;
      const double stem = open ? x + w * 0.3 : x + w * 0.7;
      const double end = open ? x + w * 0.85 : x + w * 0.15;
      move(end, y + shape.line / 2);
      line(stem, y + shape.line / 2);
      line(stem, y + h - shape.line / 2);
      line(end, y + h - shape.line / 2);
      break;
    }
    case PlacedShape::Type::kBar:
      move(x + w / 2, y);
      line(x + w / 2, y + h);
      break;
  }
  out += "S\nQ\n";
}

std::string_view OpenArtifact(int artifact) {
  switch (artifact) {
    case kHeaderArtifact:
      return "/Artifact <</Type /Pagination /Subtype /Header>> BDC\n";
    case kFooterArtifact:
      return "/Artifact <</Type /Pagination /Subtype /Footer>> BDC\n";
    default:
      return "/Artifact <</Type /Layout>> BDC\n";
  }
}

// The typeset document, written directly as a tagged PDF: each document
// of a sheet planned, its pages written out as soon as they are drawn, its
// structure when it ends; the fonts, subset, at the end.
class TaggedTypesetWriter final : public TypesetPdfWriter {
 public:
  TaggedTypesetWriter(PdfSink sink, const PdfInfo& info, const TypesetFonts& fonts)
      : lease_(fonts),
        objects_(std::move(sink)),
        structure_(objects_),
        document_fonts_(objects_, fonts),
        info_(info),
        fonts_(fonts),
        size_(SizeOf(info.paper)) {
    pages_object_ = objects_.NewObject();
  }

  bool AddDocument(const SheetModel& sheet, SheetDocument document) override {
    return AddPlanned(PlanSheetDocument(sheet, document, info_.paper, fonts_, info_.key_steps,
                                        info_.large_print ? kLargePrint : kRegularPrint));
  }

  bool AddSheet(const SheetModel& sheet) override {
    const PlannedSheet planned = PlanSheet(sheet, info_.paper, fonts_, info_.key_steps,
                                           info_.large_print ? kLargePrint : kRegularPrint);
    return AddPlanned(planned.worksheet) && AddPlanned(planned.key);
  }

  size_t pages() const override { return pages_.size(); }

  bool Finish() override {
    if (finished_) return !objects_.failed();
    finished_ = true;
    // A PDF needs a page.
    if (pages_.empty()) WritePage(PlannedPage(), {});
    document_fonts_.Write();
    objects_.BeginObject(pages_object_);
    objects_.Emit("<< /Type /Pages /Kids [");
    for (int page : pages_) objects_.Emit(PdfReference(page) + " ");
    objects_.Emit("] /Count " + std::to_string(pages_.size()) + " >>");
    objects_.EndObject();
    return FinishTaggedPdf(objects_, structure_, pages_object_, info_);
  }

 private:
  bool AddPlanned(const PlannedDocument& planned) {
    if (objects_.failed()) return false;
    // The document is a part of its own: its elements are numbered from 0
    // as the plan numbers them.
    for (const DocumentTag& tag : planned.tags) structure_.Add(tag);
    for (const PlannedPage& page : planned.pages) {
      WritePage(page, planned.tags);
      if (objects_.failed()) return false;
    }
    structure_.EndPart();
    return !objects_.failed();
  }

  // The marks of one element or decoration, in the page's order.
  struct Group {
    std::vector<const PlacedRule*> rules;
    std::vector<const PlacedShape*> shapes;
    std::vector<const PlacedText*> texts;
  };

  void WritePage(const PlannedPage& page, const std::vector<DocumentTag>& tags) {
    const int contents = objects_.NewObject();
    const int page_object = objects_.NewObject();
    structure_.BeginPage(page_object);
    std::map<int, Group> groups;
    for (const PlacedRule& rule : page.rules) groups[rule.tag].rules.push_back(&rule);
    for (const PlacedShape& shape : page.shapes) groups[shape.tag].shapes.push_back(&shape);
    for (const PlacedText& text : page.texts) groups[text.tag].texts.push_back(&text);
    std::string content;
    content.reserve(16 * 1024);
    used_fonts_.clear();
    // The elements in reading order, then the decoration.
    std::vector<int> order;
    for (const auto& [tag, group] : groups) {
      if (tag >= 0 && static_cast<size_t>(tag) < tags.size()) order.push_back(tag);
    }
    for (const auto& [tag, group] : groups) {
      if (tag < 0 || static_cast<size_t>(tag) >= tags.size()) order.push_back(tag);
    }
    for (int tag : order) {
      const Group& group = groups[tag];
      const bool element = tag >= 0 && static_cast<size_t>(tag) < tags.size();
      // A formula reads as its linear text (a marked span's ActualText), not
      // as its glyphs one by one.
      bool spanned = false;
      if (element) {
        content += "/";
        content += structure_.RoleOf(tag);
        content += " <</MCID " + std::to_string(structure_.Mark(tag)) + ">> BDC\n";
        const DocumentTag& of = tags[static_cast<size_t>(tag)];
        if (!of.actual_text.empty()) {
          content += "/Span <</ActualText " + PdfTextString(of.actual_text) + ">> BDC\n";
          spanned = true;
        }
      } else {
        content += OpenArtifact(tag);
      }
      // Each rule a closed path of its four corners.
      for (const PlacedRule* rule : group.rules) {
        const double left = rule->x;
        const double right = rule->x + rule->width;
        const double top = rule->y;
        const double bottom = rule->y + rule->height;
        AppendPoint(content, left, top, size_.height);
        content += "m ";
        AppendPoint(content, right, top, size_.height);
        content += "l ";
        AppendPoint(content, right, bottom, size_.height);
        content += "l ";
        AppendPoint(content, left, bottom, size_.height);
        content += "l h\n";
      }
      if (group.rules.size() == 1) {
        // Readers snap a path of one rectangle to whole pixels (poppler,
        // Acrobat) but not a path of several: a lone rule gets an empty
        // second part, so that every rule is drawn as the pages always
        // were, all in paths of many parts.
        AppendPoint(content, group.rules[0]->x, group.rules[0]->y, size_.height);
        content += "m ";
        AppendPoint(content, group.rules[0]->x, group.rules[0]->y, size_.height);
        content += "l h\n";
      }
      if (!group.rules.empty()) content += "f\n";
      for (const PlacedShape* shape : group.shapes) AppendShape(content, *shape, size_.height);
      for (const PlacedText* text : group.texts) AppendText(content, *text, spanned);
      if (spanned) content += "EMC\n";
      content += "EMC\n";
    }
    objects_.WriteStream(contents, content);
    std::string body = "<< /Type /Page /Parent " + PdfReference(pages_object_) + " /MediaBox [0 0 ";
    AppendPdfNumber(body, size_.width);
    body += ' ';
    AppendPdfNumber(body, size_.height);
    body += "] /Resources << /Font <<";
    for (int font : used_fonts_) {
      body += " /F" + std::to_string(font) + " " + PdfReference(document_fonts_.object(font));
    }
    body += " >> >> /Contents " + PdfReference(contents) + structure_.PageEntries() + " >>";
    objects_.WriteObject(page_object, body);
    pages_.push_back(page_object);
  }

  // A run of text: each segment in its face's fonts, every glyph placed
  // where HarfBuzz put it. A segment whose codes do not stand for its text
  // (a ligature of two characters, a character drawn as U+FFFD) is marked
  // with its text as ActualText, unless it is within a span that has one.
  void AppendText(std::string& content, const PlacedText& text, bool spanned) {
    const ShapedRun run = fonts_.Shape(text.role, text.text);
    const double scale = text.size / TypesetFonts::kReferenceSize;
    for (const Segment& segment : run.segments) {
      codes_.clear();
      bool stands_for_text = true;
      std::string glyph_text;
      for (const ShapedGlyph& glyph : segment.glyphs) {
        codes_.push_back(document_fonts_.CodeFor(segment.face, glyph.id, glyph.text));
        stands_for_text = stands_for_text && codes_.back().stands_for_text;
        glyph_text += glyph.text;
      }
      const bool span = !spanned && (!stands_for_text || glyph_text != segment.text);
      if (span) content += "/Span <</ActualText " + PdfTextString(segment.text) + ">> BDC\n";
      content += "BT\n";
      int font = -1;
      double pen_x = 0;
      double pen_y = 0;
      bool hex_open = false;
      for (size_t i = 0; i < segment.glyphs.size(); ++i) {
        const ShapedGlyph& glyph = segment.glyphs[i];
        const DocumentFonts::Code& code = codes_[i];
        const double x = text.x + glyph.x * scale;
        const double y = size_.height - (text.baseline + glyph.y * scale);
        const auto close_hex = [&] {
          if (hex_open) content += '>';
          hex_open = false;
        };
        if (code.font != font || std::abs(y - pen_y) > 1e-6) {
          close_hex();
          if (font >= 0) content += "]TJ\n";
          if (code.font != font) {
            font = code.font;
            used_fonts_.insert(font);
            content += "/F" + std::to_string(font) + " ";
            AppendPdfNumber(content, text.size);
            content += " Tf\n";
          }
          content += "1 0 0 1 ";
          AppendPdfNumber(content, x);
          content += ' ';
          AppendPdfNumber(content, y);
          content += " Tm\n[";
        } else {
          // Kerning and marks: the move from where the last glyph left
          // the pen, in thousandths of the size, against the text's way.
          const double move = (pen_x - x) * 1000 / text.size;
          if (std::abs(move) > 0.05) {
            close_hex();
            AppendPdfNumber(content, move, 2);
          }
        }
        if (!hex_open) content += '<';
        hex_open = true;
        std::string digits;
        AppendHex4(digits, code.code);
        content += document_fonts_.two_bytes(font) ? digits : digits.substr(2);
        pen_x = x + document_fonts_.Width(font, code.code) * text.size / 1000;
        pen_y = y;
      }
      if (hex_open) content += '>';
      if (font >= 0) content += "]TJ\n";
      content += "ET\n";
      if (span) content += "EMC\n";
    }
  }

  // The fonts' shaping cache for this document's time, on its thread.
  TypesetFonts::Lease lease_;
  PdfObjects objects_;
  PdfStructure structure_;
  DocumentFonts document_fonts_;
  PdfInfo info_;
  const TypesetFonts& fonts_;
  PaperSize size_;
  int pages_object_ = 0;
  std::vector<int> pages_;
  std::set<int> used_fonts_;  // on the page being written
  std::vector<DocumentFonts::Code> codes_;
  bool finished_ = false;
};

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

std::unique_ptr<TypesetPdfWriter> StartTypesetPdfWriter(PdfSink sink, const PdfInfo& info,
                                                        std::string& error) {
  const TypesetFonts* fonts = TypesetFonts::Get(error);
  if (fonts == nullptr) return nullptr;
  return std::make_unique<TaggedTypesetWriter>(std::move(sink), info, *fonts);
}

}  // namespace vordane
