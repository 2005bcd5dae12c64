// Makes the page font's data at build time, so that the program reads no
// font file at run time:
//
//   make_page_font unicodes OUT.txt
//     the code points of the CP437 glyphs, for hb-subset --unicodes-file;
//   make_page_font source SUBSET.ttf OUT.cc
//     from the subset hb-subset made of DejaVu Sans Mono: the font file
//     (as it is, and deflated for a PDF), the glyph and advance of every
//     CP437 code, the font's metrics and PostScript name, and the PDF
//     streams that map codes to glyphs and to characters, as the source of
//     EmbeddedPageFont (platform/pdf/page_font_data.h).
//
// The font is read through HarfBuzz's public interface only.
#include <hb-ot.h>
#include <hb.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "services/cp437.h"

namespace vordane {
namespace {

int Fail(const std::string& reason) {
  std::fprintf(stderr, "make_page_font: %s\n", reason.c_str());
  return 1;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out.flush());
}

int WriteUnicodes(const std::string& path) {
  std::set<char32_t> points;
  for (int code = 1; code < 256; ++code) points.insert(Cp437ToUnicode(static_cast<uint8_t>(code)));
  points.insert(U'?');
  std::string list;
  char hex[16];
  for (char32_t point : points) {
    std::snprintf(hex, sizeof hex, "%s%X", list.empty() ? "" : ",", static_cast<unsigned>(point));
    list += hex;
  }
  return WriteFile(path, list + "\n") ? 0 : Fail("cannot write " + path);
}

std::string Deflated(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    return {};
  }
  packed.resize(size);
  return packed;
}

std::string Hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
  return text;
}

// A C++ string literal of any bytes, in lines of a readable length.
std::string Literal(const std::string& bytes) {
  std::string out = "\n    \"";
  size_t line = 0;
  for (unsigned char c : bytes) {
    char octal[8];
    std::snprintf(octal, sizeof octal, "\\%03o", c);
    out += octal;
    if (++line == 20) {
      out += "\"\n    \"";
      line = 0;
    }
  }
  return out + "\"";
}

int WriteSource(const std::string& font_path, const std::string& out_path) {
  std::ifstream in(font_path, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.empty()) return Fail("cannot read " + font_path);
  hb_blob_t* blob = hb_blob_create(file.data(), static_cast<unsigned>(file.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  const unsigned per_em = hb_face_get_upem(face);
  const unsigned glyph_count = hb_face_get_glyph_count(face);
  if (per_em == 0 || glyph_count < 2) return Fail(font_path + " is not a font");

  hb_codepoint_t question = 0;
  if (!hb_font_get_nominal_glyph(font, U'?', &question)) return Fail("the font has no \"?\"");
  std::vector<unsigned> glyphs(256), advances(256);
  std::string missing;
  for (int code = 0; code < 256; ++code) {
    const char32_t point = Cp437ToUnicode(static_cast<uint8_t>(code));
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(font, point, &glyph)) {
      glyph = question;
      missing += " " + Hex4(static_cast<unsigned>(point));
    }
    glyphs[static_cast<size_t>(code)] = glyph;
    advances[static_cast<size_t>(code)] =
        static_cast<unsigned>(hb_font_get_glyph_h_advance(font, glyph));
  }
  hb_codepoint_t zero = 0;
  if (!hb_font_get_nominal_glyph(font, U'0', &zero)) return Fail("the font has no digit zero");
  const int column = hb_font_get_glyph_h_advance(font, zero);

  // The box around every glyph, and the vertical metrics.
  int x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  for (hb_codepoint_t glyph = 0; glyph < glyph_count; ++glyph) {
    hb_glyph_extents_t e{};
    if (!hb_font_get_glyph_extents(font, glyph, &e) || e.width == 0) continue;
    x_min = std::min(x_min, e.x_bearing);
    x_max = std::max(x_max, e.x_bearing + e.width);
    y_max = std::max(y_max, e.y_bearing);
    y_min = std::min(y_min, e.y_bearing + e.height);
  }
  hb_position_t ascent = 0, descent = 0, cap_height = 0;
  hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &ascent);
  hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &descent);
  if (!hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_CAP_HEIGHT, &cap_height)) {
    cap_height = ascent;
  }
  char name[128] = {};
  unsigned name_size = sizeof name;
  hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &name_size, name);
  if (name[0] == '\0') return Fail("the font has no PostScript name");

  // A PDF's name tag for the subset, the same for the same file.
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : file) hash = (hash ^ c) * 1099511628211ull;
  std::string tag;
  for (int k = 0; k < 6; ++k, hash /= 26) tag += static_cast<char>('A' + hash % 26);

  // Codes are two bytes in the text (Identity-H), each a CID: the CID's
  // glyph, and its character.
  std::string cid_to_gid;
  for (unsigned glyph : glyphs) {
    cid_to_gid += static_cast<char>(glyph >> 8);
    cid_to_gid += static_cast<char>(glyph & 0xFF);
  }
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  for (int from = 1; from < 256; from += 100) {
    const int to = std::min(256, from + 100);
    cmap += std::to_string(to - from) + " beginbfchar\n";
    for (int code = from; code < to; ++code) {
      cmap += "<" + Hex4(static_cast<unsigned>(code)) + "> <" +
              Hex4(static_cast<unsigned>(Cp437ToUnicode(static_cast<uint8_t>(code)))) + ">\n";
    }
    cmap += "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";

  std::ostringstream out;
  out << "// Made at build time by src/tools/make_page_font.cc from " << font_path << ".\n"
      << "// Do not edit.\n#include \"platform/pdf/page_font_data.h\"\n\nnamespace vordane {\n"
      << "namespace {\n\n";
  const auto bytes = [&out](const char* name_of, const std::string& data) {
    out << "constexpr char " << name_of << "[] =" << Literal(data) << ";\n\n";
  };
  bytes("kFontFile", file);
  bytes("kFontFileDeflated", Deflated(file));
  bytes("kCidToGidDeflated", Deflated(cid_to_gid));
  bytes("kToUnicodeDeflated", Deflated(cmap));
  out << "}  // namespace\n\nconst PageFontData& EmbeddedPageFont() {\n"
      << "  static const PageFontData data{\n"
      << "      .postscript_name = \"" << name << "\",\n"
      << "      .subset_tag = \"" << tag << "\",\n"
      << "      .font_file = {kFontFile, sizeof kFontFile - 1},\n"
      << "      .font_file_deflated = {kFontFileDeflated, sizeof kFontFileDeflated - 1},\n"
      << "      .cid_to_gid_deflated = {kCidToGidDeflated, sizeof kCidToGidDeflated - 1},\n"
      << "      .to_unicode_deflated = {kToUnicodeDeflated, sizeof kToUnicodeDeflated - 1},\n"
      << "      .units_per_em = " << per_em << ",\n"
      << "      .column = " << column << ",\n"
      << "      .box = {" << x_min << ", " << y_min << ", " << x_max << ", " << y_max << "},\n"
      << "      .ascent = " << ascent << ",\n"
      << "      .descent = " << descent << ",\n"
      << "      .cap_height = " << cap_height << ",\n"
      << "      .glyphs = {";
  for (int code = 0; code < 256; ++code)
    out << (code % 16 == 0 ? "\n          " : " ") << glyphs[static_cast<size_t>(code)] << ",";
  out << "},\n      .advances = {";
  for (int code = 0; code < 256; ++code)
    out << (code % 16 == 0 ? "\n          " : " ") << advances[static_cast<size_t>(code)] << ",";
  out << "},\n  };\n  return data;\n}\n\n}  // namespace vordane\n";
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  if (!missing.empty()) {
    std::fprintf(stderr, "make_page_font: drawn as \"?\", the font lacks:%s\n", missing.c_str());
  }
  return WriteFile(out_path, out.str()) ? 0 : Fail("cannot write " + out_path);
}

}  // namespace
}  // namespace vordane

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "unicodes") return vordane::WriteUnicodes(args[1]);
  if (args.size() == 3 && args[0] == "source") return vordane::WriteSource(args[1], args[2]);
  std::fprintf(stderr, "usage: make_page_font unicodes OUT.txt | source SUBSET.ttf OUT.cc\n");
  return 2;
}
