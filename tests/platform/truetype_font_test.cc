// The font subsets the classic PDF embeds, read back by FreeType: every
// glyph kept is the original outline, composite glyphs bring their parts,
// and the subset's own map finds each character.
#include "platform/truetype_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/page_font.h"

namespace vordane {
namespace {

// The check here does not end the test, because GoogleTest's ASSERT macros cannot be used in a
// function that returns a value. On failure the reason is reported and the caller gets an empty
// path.
std::string FontPath() {
  std::string error;
  const std::string path = FindPageFontFile(error);
  EXPECT_FALSE(path.empty()) << error;
  return path;
}

// Stream buffer iterators copy the bytes raw, without skipping white space. A file that cannot be
// opened gives an empty string.
std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A glyph's outline and advance as FreeType reads them, in font units.
struct Outline {
  std::vector<FT_Vector> points;
  std::vector<short> contour_ends;
  std::vector<char> tags;
  FT_Pos advance = 0;
  // FT_Vector is a plain C struct without an equality operator, so points are compared by
  // coordinate. The sizes are compared first, which keeps the index within both vectors.
  bool operator==(const Outline& other) const {
    if (points.size() != other.points.size() || advance != other.advance) return false;
    for (size_t k = 0; k < points.size(); ++k) {
      if (points[k].x != other.points[k].x || points[k].y != other.points[k].y) return false;
    }
    return contour_ends == other.contour_ends && tags == other.tags;
  }
};

// Owns a FreeType library and one face read from memory. FreeType does not copy the buffer it is
// given, so the bytes are kept in a member for as long as the face lives, and a caller may pass a
// temporary string.
class FreeTypeFace {
 public:
  explicit FreeTypeFace(const std::string& bytes) : bytes_(bytes) {
    EXPECT_EQ(FT_Init_FreeType(&library_), 0);
    error_ = FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                                static_cast<FT_Long>(bytes_.size()), 0, &face_);
  }
  ~FreeTypeFace() {
    // The face belongs to the library and has to go first; it is null when the font was refused.
    if (face_ != nullptr) FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  bool ok() const { return error_ == 0; }
  FT_Face face() const { return face_; }

  // Unscaled loading gives coordinates and advance in font units, so no size need be set. Each
  // load overwrites the face's single glyph slot, hence the copies into the vectors.
  Outline Glyph(FT_UInt glyph) const {
    Outline outline;
    EXPECT_EQ(FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0) << glyph;
    const FT_Outline& o = face_->glyph->outline;
    outline.points.assign(o.points, o.points + o.n_points);
    outline.contour_ends.assign(o.contours, o.contours + o.n_contours);
    outline.tags.assign(o.tags, o.tags + o.n_points);
    outline.advance = face_->glyph->advance.x;
    return outline;
  }

 private:
  std::string bytes_;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  FT_Error error_ = 0;
};

TEST(TrueTypeFontTest, ASubsetKeepsEveryOutlineAndItsCompositesParts) {
  std::string error;
  const auto font = TrueTypeFont::Load(FontPath(), error);
  ASSERT_NE(font, nullptr) << error;
  // Digits, letters, the square, accented letters (composites in DejaVu),
  // box drawing, a PC picture.
  const std::u32string characters = U"0x=-/AZaz\u00B2\u00E9\u00C7\u00F1\u2550\u263A\u2580";
  // Glyph 0, shown for missing characters, keeps its place at the front. The characters therefore
  // get numbers from 1 on: "0" is glyph 1 of the subset and "x" is glyph 2.
  std::vector<uint16_t> glyphs = {0};
  std::vector<TrueTypeFont::MappedCharacter> mapped;
  for (char32_t c : characters) {
    const uint16_t glyph = font->GlyphFor(c);
    ASSERT_NE(glyph, 0) << static_cast<uint32_t>(c);
    // The size before the push is the index this glyph is about to get, so the two pushes must
    // stay in this order.
    mapped.push_back({c, static_cast<uint16_t>(glyphs.size())});
    glyphs.push_back(glyph);
  }
  // Subset appends to the list it is given, so the request is copied first for the comparison
  // below.
  const std::vector<uint16_t> asked = glyphs;
  const std::string subset = font->Subset(glyphs, mapped);
  // The parts of composite glyphs come after the glyphs asked for.
  EXPECT_GT(glyphs.size(), asked.size()) << "no composite glyph among the characters";
  EXPECT_TRUE(std::equal(asked.begin(), asked.end(), glyphs.begin()));

  const FreeTypeFace original(FileBytes(FontPath()));
  const FreeTypeFace small(subset);
  ASSERT_TRUE(original.ok());
  ASSERT_TRUE(small.ok()) << "FreeType refused the subset";
  EXPECT_EQ(small.face()->num_glyphs, static_cast<FT_Long>(glyphs.size()));
  EXPECT_EQ(small.face()->units_per_EM, original.face()->units_per_EM);
  for (size_t k = 0; k < glyphs.size(); ++k) {
    // After the call, entry k of the list names the original glyph behind subset glyph k,
    // including the appended parts.
    EXPECT_EQ(small.Glyph(static_cast<FT_UInt>(k)), original.Glyph(glyphs[k])) << "glyph " << k;
  }
  for (const auto& [c, glyph] : mapped) {
    EXPECT_EQ(FT_Get_Char_Index(small.face(), c), glyph) << static_cast<uint32_t>(c);
  }

  // The subset reads back as a font of its own.
  const auto again = TrueTypeFont::FromBytes(subset, "subset", error);
  ASSERT_NE(again, nullptr) << error;
  EXPECT_EQ(again->glyph_count(), static_cast<int>(glyphs.size()));
  EXPECT_EQ(again->postscript_name(), font->postscript_name());
  EXPECT_EQ(again->GlyphFor(U'x'), mapped[1].glyph);
}

TEST(TrueTypeFontTest, WhatIsNoTrueTypeFontIsRefusedWithItsReason) {
  const std::string whole = FileBytes(FontPath());
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // The header takes 12 bytes and each table record 16, so the fourth case keeps 12 + 16 * 20 =
  // 332 bytes, enough for 20 records but not for the outlines. An empty reason marks a case where
  // either a font or a refusal is accepted.
  const Case cases[] = {
      {"empty", "", "is not a TrueType font"},
      {"text", "not a font at all, just words", "is not a TrueType font"},
      {"header only", whole.substr(0, 12), "has no TrueType outlines"},
      {"directory only", whole.substr(0, 12 + 16 * 20), "has no TrueType outlines"},
      {"first half", whole.substr(0, whole.size() / 2), ""},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto font = TrueTypeFont::FromBytes(c.bytes, "F", error);
    if (c.reason[0] == '\0') {
      // Cut tables are left out or refused; nothing is read past the end.
      if (font != nullptr) {
        std::vector<uint16_t> glyphs = {0, font->GlyphFor(U'A')};
        EXPECT_FALSE(font->Subset(glyphs, {}).empty()) << c.name;
      }
      continue;
    }
    EXPECT_EQ(font, nullptr) << c.name;
    EXPECT_EQ(error, std::string("the font F ") + c.reason) << c.name;
  }
  std::string error;
  // A path that cannot be read has a message of its own, naming the path instead of the label that
  // FromBytes takes.
  EXPECT_EQ(TrueTypeFont::Load("/nonexistent/font.ttf", error), nullptr);
  EXPECT_EQ(error, "cannot load the font /nonexistent/font.ttf");
}

}  // namespace
}  // namespace vordane
